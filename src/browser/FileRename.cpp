/*
 * Renames a path within its own folder using renameat2 with RENAME_NOREPLACE, so an existing
 * target makes the call fail rather than be overwritten. The result is mapped to one of three
 * outcomes.
 */
#include "browser/FileRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include <wx/strconv.h>

#include "browser/BrowserPaths.h"

namespace velmora {

RenameOutcome RenameInFolder(const wxString& oldPath, const wxString& newName)
{
    // A name that could leave the folder, name the folder itself or cut the native string short is
    // refused before any system call.
    if (newName.empty() || newName == "." || newName == ".." || newName.find('/') != wxString::npos ||
        newName.find(wxUniChar(0)) != wxString::npos)
        return RenameOutcome::Failed;
    wxString newPath = ParentFolder(oldPath);
    AddTrailingSlash(newPath);
    newPath += newName;
    const wxCharBuffer from = oldPath.mb_str(*wxConvFileName);
    const wxCharBuffer to = newPath.mb_str(*wxConvFileName);
    if (!from.data() || !to.data())
        return RenameOutcome::Failed;
    if (::renameat2(AT_FDCWD, from.data(), AT_FDCWD, to.data(), RENAME_NOREPLACE) == 0)
        return RenameOutcome::Renamed;
    // errno is read right after the failed call. A missing source, or a path part that is not a
    // folder, counts as NotFound, and everything else counts as Failed.
    return errno == ENOENT || errno == ENOTDIR ? RenameOutcome::NotFound : RenameOutcome::Failed;
}

}  // namespace velmora
