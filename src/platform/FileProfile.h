// The user's profile kept in a text file (wxFileConfig's format): registry-style
// sections become groups ("Settings\\GeneralSettings" -> [Settings/GeneralSettings]),
// every value is text. The file is written only by Flush, atomically and readable by
// the owner only.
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
#include <string>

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

private:
    void Load();

    wxString path_;
    wxString loadProblem_;
    mutable std::mutex mutex_;  // wxFileConfig keeps a current path even for reads
    std::unique_ptr<wxFileConfig> config_;
    bool writable_ = true;     // false when an existing file could not be read
    bool dirty_ = false;
    std::string damagedOriginal_;  // the damaged file's bytes, until kept beside it
};

// Entry names may hold "/", which the file format reads as a group separator: it is
// stored as "%2F" (and "%" as "%25").
wxString EncodeProfileEntryName(const wxString& entry);
wxString DecodeProfileEntryName(const wxString& stored);

}  // namespace velmora
