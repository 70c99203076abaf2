#include "controls/TextHistory.h"

#include "platform/Profile.h"

namespace velmora {

int TextHistory::Find(const wxString& text) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].IsSameAs(text, false))
            return static_cast<int>(i);
    return -1;
}

int TextHistory::Add(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return -1;
    entries_.insert(entries_.begin(), trimmed);
    for (size_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].IsSameAs(trimmed, false)) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (static_cast<int>(entries_.size()) > maxEntries_)
        entries_.resize(maxEntries_);
    return 0;
}

wxString TextHistory::CurrentValueName() const
{
    if (!currentValueName_.empty())
        return currentValueName_;
    return listName_.empty() ? wxString("Last") : listName_;
}

wxString TextHistory::Load(const Profile& profile, const wxString& section, const wxString& listName,
                           bool keepCurrent, const wxString& currentValueName)
{
    if (section.empty() || listName.empty())
        return {};
    entries_.clear();
    section_ = section;
    listName_ = listName;
    currentValueName_ = currentValueName;
    keepCurrent_ = keepCurrent;
    for (int i = 0; i < maxEntries_; ++i) {
        wxString entry = profile.GetProfileString(section_, EntryName(i));
        if (entry.empty())
            break;
        entries_.push_back(entry);
    }
    return keepCurrent_ ? profile.GetProfileString(section_, CurrentValueName()) : wxString();
}

void TextHistory::ClearFrom(Profile& profile, int index) const
{
    for (int i = index; i <= kMaxStoredIndex; ++i) {
        if (!profile.HasEntry(section_, EntryName(i)))
            break;
        profile.DeleteEntry(section_, EntryName(i));
    }
}

void TextHistory::Save(Profile& profile, const wxString& currentText) const
{
    if (!IsLoaded())
        return;
    const int count = std::min(static_cast<int>(entries_.size()), maxEntries_ + 1);
    for (int i = 0; i < count; ++i)
        profile.WriteProfileString(section_, EntryName(i), entries_[i]);
    ClearFrom(profile, count);
    if (keepCurrent_)
        profile.WriteProfileString(section_, CurrentValueName(), currentText);
}

}  // namespace velmora
