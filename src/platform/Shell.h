// The desktop's file services: what a file manager knows about a file (type name and
// icon), opening a file with its default application, the trash, the mounted file
// systems and their free space, and the user's special folders.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

namespace velmora {

// One place of the "computer" folder: the root, the home folder, a removable or a
// network mount.
struct MountInfo {
    wxString displayName;   // "File System", "Home", "USB Stick"
    wxString rootPath;      // "/", "/home/me", "/media/me/USB Stick"
    wxString typeName;      // "Local Disk", "Removable Disk", "Network Drive", "Folder"
    wxString iconName;      // a themed icon name ("drive-harddisk")
    std::uint64_t freeBytes = 0;   // available to the user; 0 when unknown
    std::uint64_t totalBytes = 0;  // 0 when unknown
};

enum class SpecialFolder { Desktop, Home, Config, Data };

enum class TrashOutcome {
    Trashed,
    NoTrash,  // the file system has no trash: the caller may ask before deleting for good
    Failed,
};

class Shell {
public:
    virtual ~Shell() = default;

    // The type name a file manager shows ("PDF document", "Folder").
    virtual wxString GetTypeName(const wxString& path) const = 0;
    // The first themed icon name for the file's type ("application-pdf").
    virtual wxString GetIconName(const wxString& path) const = 0;

    struct ListedType {
        wxString typeName;
        wxString iconName;
    };
    // Both of a listed entry whose kind (file or folder) its list already knows, without
    // asking the file system again: a list looks up many thousands at a time.
    virtual ListedType GetListedType(const wxString& path, bool isFolder) const
    {
        (void)isFolder;
        return {GetTypeName(path), GetIconName(path)};
    }

    // Opens the file with the user's default application for its type; false with
    // *error (naming the file) when that cannot be done.
    virtual bool OpenWithDefaultApplication(const wxString& path, wxString* error) = 0;
    virtual TrashOutcome MoveToTrash(const wxString& path, wxString* error) = 0;

    // The mounts with their space: ListMounts, each asked by ReadMountSpace.
    std::vector<MountInfo> GetMounts() const
    {
        std::vector<MountInfo> mounts = ListMounts();
        for (MountInfo& mount : mounts)
            ReadMountSpace(mount);
        return mounts;
    }
    // The mounts from the system's table alone, none of them asked anything: their
    // space is unknown (0).
    virtual std::vector<MountInfo> ListMounts() const = 0;
    // Asks the mount for its free and total bytes; false when that cannot be asked. A
    // mount that stopped answering holds this call.
    virtual bool ReadMountSpace(MountInfo& mount) const = 0;
    // The bytes the user may still write on the file system holding the folder;
    // nullopt when that cannot be asked (the folder does not exist, ...).
    virtual std::optional<std::uint64_t> GetFreeBytes(const wxString& folder) const = 0;
    // The mount point holding the path (the "drive" named in messages): the path
    // itself when it is a mount point, "/" at worst.
    virtual wxString GetMountPoint(const wxString& path) const = 0;

    virtual wxString GetSpecialFolder(SpecialFolder folder) const = 0;
};

}  // namespace velmora
