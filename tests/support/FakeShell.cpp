/*
 * The shell answers from the public tables: type names by extension, sizes and mount points from
 * mounts, free bytes and special folders. Opening and trashing record each path first, then fail
 * as openSucceeds and trashOutcome say. A message is written only when an error pointer is given.
 */
#include "support/FakeShell.h"

namespace velmora {

wxString FakeShell::GetTypeName(const wxString& path) const
{
    // An extension is taken only when the last path part has a dot: "/d/Report.PDF" gives "pdf",
    // and "/a.b/c" gives "", which finds "File" unless the table has "".
    wxString extension = path.AfterLast('/').Contains(".") ? path.AfterLast('.').Lower() : wxString();
    auto it = typeNames.find(extension);
    return it != typeNames.end() ? it->second : wxString("File");
}

wxString FakeShell::GetIconName(const wxString&) const
{
    return "text-x-generic";
}

bool FakeShell::OpenWithDefaultApplication(const wxString& path, wxString* error)
{
    opened.push_back(path);
    if (!openSucceeds && error)
        *error = wxString::Format("\"%s\" cannot be opened.", path);
    return openSucceeds;
}

TrashOutcome FakeShell::MoveToTrash(const wxString& path, wxString* error)
{
    trashed.push_back(path);
    if (trashOutcome != TrashOutcome::Trashed && error)
        *error = wxString::Format("\"%s\" cannot be moved to the trash.", path);
    return trashOutcome;
}

std::optional<std::uint64_t> FakeShell::GetFreeBytes(const wxString&) const
{
    return freeBytes;
}

bool FakeShell::ReadMountSpace(MountInfo& mount) const
{
    for (const MountInfo& known : mounts)
        if (known.rootPath == mount.rootPath) {
            mount.freeBytes = known.freeBytes;
            mount.totalBytes = known.totalBytes;
            return true;
        }
    return false;
}

wxString FakeShell::GetMountPoint(const wxString& path) const
{
    wxString best = "/";
    for (const MountInfo& mount : mounts) {
        const wxString& root = mount.rootPath;
        // The root "/mnt" holds "/mnt" and "/mnt/x" but not "/mnt2". The longest holding root
        // wins, and "/" is the answer when none holds.
        bool holds = path == root || path.StartsWith(root.EndsWith("/") ? root : root + "/");
        if (holds && root.length() > best.length())
            best = root;
    }
    return best;
}

wxString FakeShell::GetSpecialFolder(SpecialFolder folder) const
{
    auto it = specialFolders.find(folder);
    // A folder missing from the table is answered with "/home/test".
    return it != specialFolders.end() ? it->second : wxString("/home/test");
}

}  // namespace velmora
