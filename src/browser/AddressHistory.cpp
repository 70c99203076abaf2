/*
 * Keeps the address bar's recent entries in memory, newest first, and mirrors them to the profile
 * as numbered values in one section. LoadHistory must run first: it records the section, the
 * prefix and the current-text settings that SaveHistory and CurrentTextName rely on. SaveHistory
 * does nothing while no section is set.
 */
#include "browser/AddressHistory.h"

#include "platform/Profile.h"

namespace velmora {

namespace {
// Values deleted after the kept entries, at most up to this number.
constexpr int kLastDeletedNumber = 999;

wxString NumberedName(const wxString& prefix, int n)
{
    // Example: the prefix "Dir" and 3 give "Dir3".
    return wxString::Format("%s%d", prefix, n);
}
}  // namespace

int AddressHistory::AddToHistory(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return -1;
    // The new text goes first, and the search from index 1 then removes at most one older entry
    // equal to it, case ignored. For example, [A, B] plus "b " becomes [b, A, B] and then [b, A].
    entries_.insert(entries_.begin(), trimmed);
    for (size_t i = 1; i < entries_.size(); ++i) {
        if (entries_[i].CmpNoCase(trimmed) == 0) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // The oldest entries beyond kMaxEntries are cut off.
    if (entries_.size() > static_cast<size_t>(kMaxEntries))
        entries_.resize(kMaxEntries);
    return 0;
}

wxString AddressHistory::CurrentTextName() const
{
    if (!currentTextKey_.empty())
        return currentTextKey_;
    return prefix_.empty() ? wxString("Last") : prefix_;
}

wxString AddressHistory::LoadHistory(const Profile& profile, const wxString& section, const wxString& prefix,
                                     bool saveCurrentText, const wxString& currentTextKey)
{
    // The entries are cleared even when the section or prefix is empty and nothing is read.
    entries_.clear();
    if (section.empty() || prefix.empty())
        return wxString();
    section_ = section;
    prefix_ = prefix;
    currentTextKey_ = currentTextKey;
    saveCurrentText_ = saveCurrentText;
    for (int i = 0; i < kMaxEntries; ++i) {
        const wxString entry = profile.GetProfileString(section_, NumberedName(prefix_, i));
        // Reading stops at the first empty value, so a gap in the numbering ends the list.
        if (entry.empty())
            break;
        entries_.push_back(entry);
    }
    if (!saveCurrentText_)
        return wxString();
    return profile.GetProfileString(section_, CurrentTextName());
}

void AddressHistory::SaveHistory(Profile& profile, const std::function<bool(const wxString&)>& keep) const
{
    if (section_.empty())
        return;
    int written = 0;
    wxString first;
    const size_t last = std::min(entries_.size(), static_cast<size_t>(kMaxEntries + 1));
    for (size_t i = 0; i < last; ++i) {
        if (!keep(entries_[i]))
            continue;
        if (written == 0)
            first = entries_[i];
        // Kept entries are renumbered from 0 without gaps, because LoadHistory stops at the first
        // missing number. For example, [x, y, z] with y rejected writes prefix0 = x and prefix1 =
        // z.
        profile.WriteProfileString(section_, NumberedName(prefix_, written++), entries_[i]);
    }
    // Older values after the last one written go, up to the first that is already gone.
    for (int n = written; n <= kLastDeletedNumber; ++n) {
        const wxString name = NumberedName(prefix_, n);
        if (!profile.HasEntry(section_, name))
            break;
        profile.DeleteEntry(section_, name);
    }
    if (saveCurrentText_)
        profile.WriteProfileString(section_, CurrentTextName(), first);
}

int AddressHistory::FindPrefix(const wxString& text) const
{
    const wxString lowered = text.Lower();
    for (size_t i = 0; i < entries_.size(); ++i) {
        // An empty text matches the first entry, since every string starts with the empty string.
        if (entries_[i].Lower().StartsWith(lowered))
            return static_cast<int>(i);
    }
    return -1;
}

int AddressHistory::FindExact(const wxString& text) const
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].CmpNoCase(text) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace velmora
