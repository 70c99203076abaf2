// A most-recent-first list of texts the user confirmed, kept in the profile as numbered
// values ("<list name>0", "<list name>1", ...) beside the text last shown with it.
#pragma once
#include <functional>
#include <vector>

#include <wx/string.h>

namespace velmora {

class Profile;

class TextHistory {
public:
    static constexpr int kDefaultMaxEntries = 20;

    const std::vector<wxString>& Entries() const { return entries_; }

    // Puts the text (without blanks around it) at the top and removes a lower entry
    // equal to it without regard to case; 0, or -1 for a text that is empty trimmed.
    int Add(const wxString& text);
    // The entry equal to `text` without regard to case, or -1.
    int Find(const wxString& text) const;

    // Reads the list from `section` (stopping at the first empty or missing value) and,
    // with `keepCurrent`, returns the stored current text. A missing section or list
    // name changes nothing and returns the empty text.
    wxString Load(const Profile& profile, const wxString& section, const wxString& listName, bool keepCurrent,
                  const wxString& currentValueName = {});
    bool IsLoaded() const { return !section_.empty(); }
    // Writes the list and, with the keep flag of the last load, `currentText`; stored
    // entries beyond the list, up to the first missing one, are deleted (a profile that
    // other programs share keeps their additions: it merges the lists). Nothing is
    // written before a load.
    void Save(Profile& profile, const wxString& currentText) const;

    // The name of the value that keeps the current text.
    wxString CurrentValueName() const;
    wxString EntryName(int index) const { return wxString::Format("%s%d", listName_, index); }

private:
    std::vector<wxString> entries_;
    int maxEntries_ = kDefaultMaxEntries;
    wxString section_;
    wxString listName_;
    wxString currentValueName_;
    bool keepCurrent_ = true;
};

}  // namespace velmora
