// Reading and writing the user's private files (profile, key): whole-file reads that
// tell a missing file from an unreadable one, and writes that go to a temporary file
// in the same folder, readable by the owner only, renamed over the target when
// complete, so a crash or a full disk never leaves a half-written file behind.
#pragma once
#include <stdexcept>
#include <string>

#include <wx/string.h>

namespace velmora {

// A file that could not be read or written; what() names the file and the reason.
class PrivateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ReadOutcome { Read, Missing };

// Reads the whole file into *bytes; Missing when it does not exist. Throws
// PrivateFileError when it exists but cannot be read (or is not a regular file).
ReadOutcome ReadPrivateFile(const wxString& path, std::string* bytes);

// Makes the folder and its missing parents (new ones with mode 0700). Throws
// PrivateFileError on failure.
void MakePrivateFolder(const wxString& folder);

enum class MissingFolder { Create, Fail };

// Replaces the file's contents atomically with mode 0600, making its folder when
// missing (unless told to fail then). Throws PrivateFileError on failure; the old
// file is then left as it was.
void WritePrivateFile(const wxString& path, const std::string& bytes,
                      MissingFolder missingFolder = MissingFolder::Create);

// Creates the file with mode 0600 only if it does not exist yet, making its folder when
// missing (unless told to fail then); false when it already exists. Throws
// PrivateFileError on other failures.
bool CreatePrivateFileExclusive(const wxString& path, const std::string& bytes,
                                MissingFolder missingFolder = MissingFolder::Create);

}  // namespace velmora
