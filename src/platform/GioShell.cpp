/*
 * Answers the shell's questions with GIO and POSIX calls. Content types come from the file name
 * alone (or from stat for folders), and their description and first themed icon name are what a
 * listing shows. Files are opened through the default application for their URI and trashed
 * through GIO. Mounts come from the Unix mount table behind fixed "File System" and "Home"
 * entries, space comes from statvfs, and the mount point comes from comparing device numbers up
 * the path. GetListedType alone keeps state: a per-type cache guarded by its mutex.
 */
#include "platform/GioShell.h"

#include "platform/XdgFolders.h"

#include <gio/gio.h>
#include <gio/gunixmounts.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace velmora {
namespace {

std::string FileNameBytes(const wxString& path)
{
    // The path in the local file-name encoding, as the native calls take it; FromFileNameBytes
    // converts the other way.
    return std::string(path.fn_str());
}

wxString FromFileNameBytes(const std::string& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

// Owners of GLib's allocations, so no early return leaks them.
struct GFreeDeleter { void operator()(void* p) const { g_free(p); } };
struct GObjectDeleter { void operator()(void* p) const { g_object_unref(p); } };
struct GErrorDeleter { void operator()(GError* e) const { g_error_free(e); } };
using GText = std::unique_ptr<char, GFreeDeleter>;
template <typename T>
using GRef = std::unique_ptr<T, GObjectDeleter>;
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

wxString Utf8Text(const char* text)
{
    return text ? wxString::FromUTF8(text) : wxString();
}

// The content-type database names folders in lower case and with a generic icon
// first; file managers show "Folder" with the folder icon.
constexpr const char* kFolderType = "inode/directory";

// The content type of a file by its name only, as file managers list folders: reading
// every file's first bytes would make large folders slow.
GText ContentTypeOfName(const std::string& native)
{
    // Only the last component is passed, with no data bytes, so the guess rests on the name alone:
    // "/a/b/report.pdf" is guessed from "report.pdf".
    std::string name = std::filesystem::path(native).filename().string();
    return GText(g_content_type_guess(name.c_str(), nullptr, 0, nullptr));
}

GText ContentType(const wxString& path)
{
    std::string native = FileNameBytes(path);
    // stat follows links, so a link to a folder is also typed as a folder.
    struct stat info {};
    if (::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return GText(g_strdup(kFolderType));
    return ContentTypeOfName(native);
}

wxString FirstThemedName(GIcon* icon)
{
    // Only themed icons have names; a null icon or a file icon gives empty text.
    if (icon == nullptr || !G_IS_THEMED_ICON(icon))
        return wxString();
    const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
    return names && names[0] ? Utf8Text(names[0]) : wxString();
}

bool IsNetworkFileSystem(const std::string& type)
{
    static const char* const kNetwork[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs",
                                           "fuse.sshfs", "davfs", "fuse.davfs", "afs", "ncpfs",
                                           "9p", "fuse.rclone", "glusterfs", "ceph"};
    // Names are compared exactly: "fuse.sshfs" matches, but "fuse.other" or "NFS" do not.
    return std::any_of(std::begin(kNetwork), std::end(kNetwork), [&](const char* t) { return type == t; });
}

MountInfo DescribeUnixMount(GUnixMountEntry* entry)
{
    MountInfo mount;
    // The mount path is read twice: once converted to a wxString for the result, and once as bytes
    // for the prefix tests below.
    mount.rootPath = FromFileNameBytes(g_unix_mount_get_mount_path(entry));
    GText name(g_unix_mount_guess_name(entry));
    mount.displayName = Utf8Text(name.get());
    std::string type = g_unix_mount_get_fs_type(entry);
    std::string path = g_unix_mount_get_mount_path(entry);
    // A mount counts as removable when GIO guesses it can be ejected or when it lies under /media/
    // or /run/media/; a network file system type takes precedence over removable.
    bool removable = g_unix_mount_guess_can_eject(entry) || path.starts_with("/media/")
                     || path.starts_with("/run/media/");
    mount.typeName = IsNetworkFileSystem(type) ? "Network Drive" : removable ? "Removable Disk" : "Local Disk";
    GRef<GIcon> icon(g_unix_mount_guess_icon(entry));
    mount.iconName = FirstThemedName(icon.get());
    return mount;
}

}  // namespace

wxString GioShell::GetTypeName(const wxString& path) const
{
    GText type = ContentType(path);
    // Folders skip the description database entirely and get the fixed name.
    if (g_strcmp0(type.get(), kFolderType) == 0)
        return "Folder";
    GText description(g_content_type_get_description(type.get()));
    return Utf8Text(description.get());
}

wxString GioShell::GetIconName(const wxString& path) const
{
    GText type = ContentType(path);
    if (g_strcmp0(type.get(), kFolderType) == 0)
        return "folder";
    GRef<GIcon> icon(g_content_type_get_icon(type.get()));
    return FirstThemedName(icon.get());
}

Shell::ListedType GioShell::GetListedType(const wxString& path, bool isFolder) const
{
    // The caller's isFolder is taken as given; nothing is looked up on disk for folders.
    if (isFolder)
        return {"Folder", "folder"};
    // Only the name decides the type: converting the whole path would cost more than
    // the guess.
    GText type = ContentTypeOfName(FileNameBytes(path.AfterLast('/')));
    // A failed guess is cached under the empty key.
    const std::string key = type ? type.get() : "";
    // A list asks for many thousands of files of a few types: each type's description
    // and icon are looked up once.
    std::lock_guard<std::mutex> lock(listedTypesMutex_);
    // The lock covers both the lookup and the first description and icon lookup, so the map is
    // never read while another thread inserts into it.
    auto known = listedTypes_.find(key);
    if (known != listedTypes_.end())
        return known->second;
    GText description(g_content_type_get_description(type.get()));
    GRef<GIcon> icon(g_content_type_get_icon(type.get()));
    // emplace gives the newly stored entry, and a copy of it is returned while the lock is still
    // held.
    return listedTypes_.emplace(key, ListedType{Utf8Text(description.get()), FirstThemedName(icon.get())}).first->second;
}

bool GioShell::OpenWithDefaultApplication(const wxString& path, wxString* error)
{
    struct stat info {};
    // Existence is checked first, so a missing file gets its own message instead of whatever the
    // launch would report.
    if (::stat(FileNameBytes(path).c_str(), &info) != 0) {
        if (error)
            *error = wxString::Format("\"%s\" cannot be opened: it does not exist.", path);
        return false;
    }
    GRef<GFile> file(g_file_new_for_path(FileNameBytes(path).c_str()));
    GText uri(g_file_get_uri(file.get()));
    GError* raw = nullptr;
    // The launch goes through the file's URI, and no launch context is passed.
    if (g_app_info_launch_default_for_uri(uri.get(), nullptr, &raw))
        return true;
    GErrorPtr failure(raw);
    // Without a place for the message, the cause is not worked out.
    if (!error)
        return false;
    // Most often no application is registered for the type: say so in plain words.
    GText type = ContentType(path);
    // FALSE asks for any default application for the type, whether or not it accepts URIs.
    GRef<GAppInfo> application(type ? g_app_info_get_default_for_type(type.get(), FALSE) : nullptr);
    // Only a known type with no default application gets the plain message naming the type's
    // description; every other failure passes on GIO's own message, or nothing when there is none.
    if (type && !application) {
        GText description(g_content_type_get_description(type.get()));
        *error = wxString::Format("\"%s\" cannot be opened: no application is set up to open %s files.", path,
                                  Utf8Text(description.get()));
    } else {
        *error = wxString::Format("\"%s\" cannot be opened: %s", path, Utf8Text(failure ? failure->message : ""));
    }
    return false;
}

TrashOutcome GioShell::MoveToTrash(const wxString& path, wxString* error)
{
    GRef<GFile> file(g_file_new_for_path(FileNameBytes(path).c_str()));
    GError* raw = nullptr;
    if (g_file_trash(file.get(), nullptr, &raw))
        return TrashOutcome::Trashed;
    GErrorPtr failure(raw);
    // A file system without a trash reports NOT_SUPPORTED, which is told apart from other failures
    // as NoTrash.
    bool noTrash = failure && g_error_matches(failure.get(), G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED);
    if (error)
        *error = wxString::Format("\"%s\" cannot be moved to the trash: %s", path,
                                  Utf8Text(failure ? failure->message : ""));
    return noTrash ? TrashOutcome::NoTrash : TrashOutcome::Failed;
}

std::vector<MountInfo> GioShell::ListMounts() const
{
    std::vector<MountInfo> mounts;
    // Root and home always come first, with zero space figures that ReadMountSpace fills in.
    mounts.push_back({"File System", "/", "Local Disk", "drive-harddisk", 0, 0});
    const wxString home = HomeFolder();
    // When home is the root itself, a second entry would repeat it.
    if (home != "/")
        mounts.push_back({"Home", home, "Folder", "user-home", 0, 0});

    // Every entry and the list itself belong to the caller: each entry is freed below whether or
    // not it is shown.
    GList* entries = g_unix_mounts_get(nullptr);
    for (GList* item = entries; item != nullptr; item = item->next) {
        auto* entry = static_cast<GUnixMountEntry*>(item->data);
        if (g_unix_mount_guess_should_display(entry)) {
            MountInfo mount = DescribeUnixMount(entry);
            // Mounts at the root or at home are already listed above, so they are skipped here to
            // appear only once.
            if (mount.rootPath != "/" && mount.rootPath != home)
                mounts.push_back(std::move(mount));
        }
        g_unix_mount_free(entry);
    }
    g_list_free(entries);
    return mounts;
}

bool GioShell::ReadMountSpace(MountInfo& mount) const
{
    struct statvfs info {};
    if (::statvfs(FileNameBytes(mount.rootPath).c_str(), &info) != 0)
        return false;
    // f_bavail counts the blocks available to unprivileged users, in units of f_frsize: 1000
    // blocks of 4096 bytes give 4096000 bytes.
    mount.freeBytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    mount.totalBytes = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
    return true;
}

std::optional<std::uint64_t> GioShell::GetFreeBytes(const wxString& folder) const
{
    struct statvfs info {};
    if (::statvfs(FileNameBytes(folder).c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

wxString GioShell::GetMountPoint(const wxString& path) const
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Makes the path absolute and removes "." and ".." as text, without following links; errors
    // are ignored.
    fs::path current = fs::absolute(fs::path(FileNameBytes(path)), ignored).lexically_normal();
    // A trailing slash leaves an empty file name: "/mnt/usb/" becomes "/mnt/usb".
    if (current.has_filename() == false && current != current.root_path())
        current = current.parent_path();
    struct stat info {};
    // A path still to be made: ask about the nearest folder that exists.
    while (::stat(current.c_str(), &info) != 0 && current != current.root_path())
        current = current.parent_path();
    // Climbs while the parent is on the same device as the starting folder (info is never
    // updated). With "/mnt/usb/docs" on a device mounted at "/mnt/usb", "docs" gives way to
    // "/mnt/usb", whose parent "/mnt" differs, so "/mnt/usb" is returned.
    for (;;) {
        if (current == current.root_path())
            return FromFileNameBytes(current.string());
        fs::path parent = current.parent_path();
        struct stat parentInfo {};
        if (::stat(parent.c_str(), &parentInfo) != 0 || parentInfo.st_dev != info.st_dev)
            return FromFileNameBytes(current.string());
        current = parent;
    }
}

wxString GioShell::GetSpecialFolder(SpecialFolder folder) const
{
    switch (folder) {
    case SpecialFolder::Desktop: {
        // No desktop folder of its own (or one that is missing): the home folder.
        const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
        struct stat info {};
        if (desktop != nullptr && ::stat(desktop, &info) == 0 && S_ISDIR(info.st_mode))
            return FromFileNameBytes(desktop);
        return HomeFolder();
    }
    case SpecialFolder::Home:
        return HomeFolder();
    // Config and Data come straight from the XDG folder helpers.
    case SpecialFolder::Config:
        return UserConfigFolder();
    case SpecialFolder::Data:
        return UserDataFolder();
    }
    // A value outside the listed cases gives the home folder.
    return HomeFolder();
}

}  // namespace velmora
