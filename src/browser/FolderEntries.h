// The entries directly inside one folder, as the browser lists and walks them:
// subfolders and files apart, each sorted by name, names beginning with "." left out
// (for the folder tree, hidden subfolders may be asked for).
#pragma once
#include <vector>

#include <wx/string.h>

#include "filelists/FileListItem.h"

namespace velmora {

struct FolderEntries {
    std::vector<FileListItem> folders;
    std::vector<FileListItem> files;
    // Subfolders reached through a symbolic link; a recursive walk does not enter them.
    std::vector<bool> folderIsLink;
    // Subfolders whose name begins with "." (only read when asked for).
    std::vector<bool> folderIsHidden;
    // False when the folder could not be read at all.
    bool readable = false;
};

FolderEntries ReadFolderEntries(const wxString& folder, bool withHiddenFolders = false);

}  // namespace velmora
