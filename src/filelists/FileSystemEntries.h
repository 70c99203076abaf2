// What the lists read of the file system: the facts of one path and the files directly
// inside a folder.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "filelists/FileListItem.h"

namespace velmora {

// A record for the path with its name, size, folder attribute and modification time,
// or nothing when the path cannot be found. The path is kept whole.
std::optional<FileListItem> ReadFileEntry(const wxString& path);

// Records of the files directly inside the folder, sorted by name; subfolders (and
// symbolic links to folders, which are not followed), names beginning with "." and
// entries that vanish while the folder is read are left out. Empty when the folder
// cannot be read. `wanted` is asked between entries (every few dozen) and between the
// pieces of the sort: once it says no, the reading stops and gives nothing.
std::vector<FileListItem> ReadFolderFiles(const wxString& folder, const std::function<bool()>& wanted);

// The names of the real folders directly inside a folder, sorted by name; symbolic
// links to folders and names beginning with "." are left out. Empty when the folder
// cannot be read.
std::vector<wxString> ReadSubfolderNames(const wxString& folder);

// The folder part of a full path: everything before the last "/", "/" for a file at
// the root, empty for a path without a "/".
wxString FolderOfPath(const wxString& path);

}  // namespace velmora
