// Renaming a file or folder in place. A rename never replaces an existing file.
#pragma once
#include <wx/string.h>

namespace velmora {

enum class RenameOutcome {
    Renamed,
    NotFound,   // the old path (or its folder) is gone
    Failed,     // the name is taken, not allowed, or the file system refused
};

// Renames `oldPath` to `newName` in the same folder; a name with "/" or NUL, "." or
// ".." is refused.
RenameOutcome RenameInFolder(const wxString& oldPath, const wxString& newName);

}  // namespace velmora
