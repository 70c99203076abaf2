// The user's profile kept in a text file (wxFileConfig's format): registry-style
// sections become groups ("Settings\\GeneralSettings" -> [Settings/GeneralSettings]),
// every value is text. The file is written only by Flush, atomically and readable by
// the owner only.
//
// Several programs may use the file at once (a main window open while the file
// manager's "PDF settings" runs another). So the profile remembers what was changed
// through it: a value written with a text other than the one it held, a value deleted,
// a section deleted (which, with the values written into it afterwards, replaces the
// whole section). Flush takes the folder's lock, reads the file as it is on disk then,
// applies those changes only and writes the result; what another program saved
// meanwhile stays, unless this one changed the same value. A value this profile did
// not hold and only wrote as it read it (a default filled in) is added where the file
// has none, and never replaces one another program saved; one written otherwise (the
// user changed the default) replaces it. Text lists (histories) are merged: the texts
// added here first, then the file's. What this profile reads is what it loaded and
// changed itself, never another program's later values: those stay that program's.
//
// Loading never fails: a missing file gives an empty profile; a damaged file gives
// every line that could be read, and the file as it was is kept beside it (".damaged")
// before it is first overwritten; a file that exists but cannot be read gives an empty
// profile that refuses to overwrite it. LoadProblem() says what happened, for the user.
//
// Names are compared exactly (case-sensitive), and "$" in values is kept as it is.
#pragma once
#include <memory>
#include <mutex>
#include <map>
#include <string>
#include <vector>

#include "platform/Profile.h"

class wxFileConfig;

namespace velmora {

class FileProfile : public Profile {
public:
    explicit FileProfile(const wxString& path);
    ~FileProfile() override;
    FileProfile(const FileProfile&) = delete;
    FileProfile& operator=(const FileProfile&) = delete;

    const wxString& GetPath() const { return path_; }
    // Empty when the file loaded cleanly (or was missing); otherwise a message naming
    // the file and what was done about it.
    const wxString& LoadProblem() const { return loadProblem_; }

    bool ReadText(const wxString& section, const wxString& entry, wxString* text) const override;
    void WriteText(const wxString& section, const wxString& entry, const wxString& text) override;
    std::vector<wxString> Entries(const wxString& section) const override;
    std::vector<wxString> Subsections(const wxString& section) const override;
    void DeleteSection(const wxString& section) override;
    void DeleteEntry(const wxString& section, const wxString& entry) override;
    bool Flush(wxString* error = nullptr) override;
    // Why the last Flush failed, empty after one that succeeded: a caller that finds the
    // same failure again need not tell the user twice.
    const wxString& LastFlushFailure() const { return lastFlushFailure_; }
    void NoteAssumedText(const wxString& section, const wxString& entry, const wxString& assumed) const override;
    void WriteTextList(const wxString& section, const wxString& name, const std::vector<wxString>& entries,
                       int maxEntries) override;

private:
    struct ListChange {
        wxString group;
        wxString name;  // encoded as a key
        int maxEntries = 0;
        std::vector<wxString> added;  // texts this profile put into the list since its last flush
    };
    void WriteKey(const wxString& key, const wxString& text);
    bool FlushChanges(wxString* error);
    void MergeList(const ListChange& list, wxFileConfig& merged) const;

    void Load();
    bool HasChanges() const { return !changedKeys_.empty() || !replacedGroups_.empty() || !changedLists_.empty(); }
    // The file as it is on disk now with this profile's changes applied.
    std::unique_ptr<wxFileConfig> MergeIntoFileOnDisk();

    wxString path_;
    wxString loadProblem_;
    mutable std::mutex mutex_;  // wxFileConfig keeps a current path even for reads
    std::unique_ptr<wxFileConfig> config_;
    bool writable_ = true;     // false when an existing file could not be read
    // Changes not yet flushed: key paths written or deleted (true: a value this profile
    // did not hold and has only written since, which fills a gap but replaces nothing),
    // and group paths deleted as a whole (their contents now are what this profile
    // holds in them).
    std::map<wxString, bool> changedKeys_;
    std::vector<wxString> replacedGroups_;
    // What missing values were read as, by key path.
    mutable std::map<wxString, wxString> assumedTexts_;
    // Lists written since the last flush, by the key path of their name.
    std::map<wxString, ListChange> changedLists_;
    wxString lastFlushFailure_;
};

// Entry names may hold "/", which the file format reads as a group separator: it is
// stored as "%2F" (and "%" as "%25").
wxString EncodeProfileEntryName(const wxString& entry);
wxString DecodeProfileEntryName(const wxString& stored);

}  // namespace velmora
