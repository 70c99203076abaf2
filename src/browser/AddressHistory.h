// The history of the address bar: the folders visited, most recent first, at most
// kMaxEntries, kept in the profile between runs together with the current text.
#pragma once
#include <functional>
#include <vector>

#include <wx/string.h>

namespace velmora {

class Profile;

class AddressHistory {
public:
    static constexpr int kMaxEntries = 20;

    // Puts the trimmed text first and drops an older entry with the same text (case
    // ignored) and the entries beyond the maximum; returns 0, or -1 for a blank text.
    int AddToHistory(const wxString& text);

    // Reads the entries named prefix0, prefix1, ... (up to the first empty one) from the
    // section; with `saveCurrentText` also the current text, stored under the key, or
    // "Last" without key and prefix, or the prefix itself. Returns that text. Without a
    // section or prefix nothing is read and nothing will be saved.
    wxString LoadHistory(const Profile& profile, const wxString& section, const wxString& prefix,
                         bool saveCurrentText, const wxString& currentTextKey = wxString());
    // Writes the entries that `keep` accepts (existing paths, the computer's name) as
    // prefix0, prefix1, ..., deletes the older values that follow, and writes the first
    // kept entry as the current text. Nothing before a LoadHistory.
    void SaveHistory(Profile& profile, const std::function<bool(const wxString&)>& keep) const;

    const std::vector<wxString>& Entries() const { return entries_; }
    // The first entry that begins with the text, ignoring case; -1 when none.
    int FindPrefix(const wxString& text) const;
    // The entry equal to the text, ignoring case; -1 when none.
    int FindExact(const wxString& text) const;

private:
    wxString CurrentTextName() const;

    std::vector<wxString> entries_;
    wxString section_;
    wxString prefix_;
    wxString currentTextKey_;
    bool saveCurrentText_ = false;
};

}  // namespace velmora
