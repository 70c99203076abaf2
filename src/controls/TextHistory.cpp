/*
 * Keeps a most-recent-first text list in memory and moves it to and from a Profile. Load records
 * the section, the list name and the current-value settings. Save reuses them and does nothing
 * until a Load has succeeded. Add and Find compare texts without regard to case.
 */
#include "controls/TextHistory.h"

#include "platform/Profile.h"

#include <algorithm>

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
    // Inserting first and then deleting the first lower match moves a repeat to the top. Starting
    // from ["b", "A"], adding " a " gives ["a", "b", "A"] and then ["a", "b"].
    entries_.insert(entries_.begin(), trimmed);
    for (size_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].IsSameAs(trimmed, false)) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // Only the oldest entries are cut, at 20 by default.
    if (static_cast<int>(entries_.size()) > maxEntries_)
        entries_.resize(maxEntries_);
    return 0;
}

wxString TextHistory::CurrentValueName() const
{
    if (!currentValueName_.empty())
        return currentValueName_;
    // A successful Load always sets listName_, so "Last" answers only before one.
    return listName_.empty() ? wxString("Last") : listName_;
}

wxString TextHistory::Load(const Profile& profile, const wxString& section, const wxString& listName,
                           bool keepCurrent, const wxString& currentValueName)
{
    // Returning early leaves the entries and the earlier settings as they were.
    if (section.empty() || listName.empty())
        return {};
    entries_.clear();
    section_ = section;
    listName_ = listName;
    currentValueName_ = currentValueName;
    keepCurrent_ = keepCurrent;
    for (int i = 0; i < maxEntries_; ++i) {
        // The values read are named "<list>0", "<list>1" and so on. The first gap ends the list,
        // so later values are not read.
        wxString entry = profile.GetProfileString(section_, EntryName(i));
        if (entry.empty())
            break;
        entries_.push_back(entry);
    }
    return keepCurrent_ ? profile.GetProfileString(section_, CurrentValueName()) : wxString();
}

void TextHistory::Save(Profile& profile, const wxString& currentText) const
{
    if (!IsLoaded())
        return;
    const std::size_t count = std::min(entries_.size(), static_cast<std::size_t>(maxEntries_) + 1);
    // Another program's additions since the load stay: the profile merges the lists.
    profile.WriteTextList(section_, listName_, std::vector<wxString>(entries_.begin(), entries_.begin() + count),
                          maxEntries_);
    if (keepCurrent_)
        profile.WriteProfileString(section_, CurrentValueName(), currentText);
}

}  // namespace velmora
