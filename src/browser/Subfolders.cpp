/*
 * Lists the subfolders of one folder with opendir and readdir. It keeps directories, follows links
 * only for entries whose type the listing leaves open, skips dot names unless asked for, and asks
 * wanted at fixed intervals so a dropped reading can stop early. The result is sorted by
 * CompareNames.
 */
#include "browser/Subfolders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include <wx/strconv.h>

#include "browser/BrowserPaths.h"
#include "filelists/FileListItem.h"
#include "filelists/NameOrder.h"
#include "platform/ReadingsBesideWindow.h"

namespace velmora {

SubfolderList ReadSubfolders(const wxString& folder, bool withHidden, const std::function<bool()>& wanted)
{
    SubfolderList list;
    wxString prefix = folder;
    AddTrailingSlash(prefix);
    const wxCharBuffer native = prefix.mb_str(*wxConvFileName);
    // A path that cannot be converted to the file-name encoding comes back as unreadable.
    if (!native.data() || prefix.empty())
        return list;
    DIR* dir = ::opendir(native.data());
    if (!dir)
        return list;
    // Once the folder is opened it counts as readable, even if it turns out to have no subfolders.
    list.readable = true;
    const int dirFd = ::dirfd(dir);
    for (size_t looked = 0;; ++looked) {
        // The first check happens before any entry is read, then once every kEntriesBetweenLooks
        // entries.
        if (looked % ReadingsBesideWindow::kEntriesBetweenLooks == 0 && !wanted())
            break;
        const dirent* found = ::readdir(dir);
        if (!found)
            break;
        const char* name = found->d_name;
        // Skips ".", "..", empty names, and any name starting with a dot unless withHidden is set.
        if (name[0] == '\0' || (name[0] == '.' && (!withHidden || name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))))
            continue;
        bool isFolder = found->d_type == DT_DIR;
        if (found->d_type == DT_LNK || found->d_type == DT_UNKNOWN) {
            struct stat info {};
            // With flags of 0, fstatat follows the link relative to the open folder, so a link to
            // a folder counts as a folder.
            isFolder = ::fstatat(dirFd, name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
        if (!isFolder)
            continue;
        const wxString wideName(name, *wxConvFileName);
        if (wideName.empty())
            continue;  // not representable in the file-name encoding
        // Only the shown name is cut to kNameChars; the path keeps the full name.
        list.folders.push_back({wideName.Left(FileListItem::kNameChars), prefix + wideName, name[0] == '.'});
    }
    ::closedir(dir);
    // Sorting happens even after a stop; such a list is not used.
    std::sort(list.folders.begin(), list.folders.end(),
              [](const Subfolder& a, const Subfolder& b) { return CompareNames(a.name, b.name) < 0; });
    return list;
}

}  // namespace velmora
