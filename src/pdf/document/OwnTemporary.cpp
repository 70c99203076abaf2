// The program's temporary files: named by a fixed prefix, locked while in use, and
// removed by a later run only when their lock shows their writer is gone.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "pdf/document/OwnTemporary.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

constexpr std::string_view kPrefix = ".velmora-tmp-";
constexpr std::size_t kRandomLength = 6;  // as mkstemp's XXXXXX
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks a descriptor as a temporary file is locked; false when the file system has no
// locks (its leftovers are then never removed).
bool LockOwnTemporary(int fd)
{
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Opens a candidate for its lock without following a link, blocking on a FIFO or
// taking a terminal; a file the owner may only write is opened for writing (nothing is
// written).
int OpenForLock(int folderFd, const char* name)
{
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(folderFd, name, O_RDONLY | flags);
    if (fd < 0 && errno == EACCES) fd = ::openat(folderFd, name, O_WRONLY | flags);
    return fd;
}

// Removes the file when it is this user's regular file whose lock nobody holds. The
// name is checked to still be that file while the lock is held: no writer changes a
// name of this form without holding its lock, so the file unlinked is the one found
// abandoned.
void RemoveIfAbandoned(int folderFd, const char* name)
{
    // Nothing but a regular file of this user is even opened (a device may act on an open).
    struct stat found {};
    if (::fstatat(folderFd, name, &found, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(found.st_mode) ||
        found.st_uid != ::geteuid())
        return;
    const int fd = OpenForLock(folderFd, name);
    if (fd < 0) return;
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        opened.st_nlink == 1 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
        ::unlinkat(folderFd, name, 0);
    ::close(fd);
}

}  // namespace

bool IsOwnTemporaryName(std::string_view name)
{
    return name.size() == kPrefix.size() + kRandomLength && name.substr(0, kPrefix.size()) == kPrefix &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kPrefix.size()), name.end(),
                       [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

namespace {

void RemoveAbandonedTemporaries(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> swept;
    const std::string where = folder.empty() ? "." : folder;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!swept.insert(where).second) return;
    }
    const int folderFd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    const int listed = ::dup(folderFd);
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!listing) {
        if (listed >= 0) ::close(listed);
        ::close(folderFd);
        return;
    }
    std::set<std::string> candidates;
    while (const dirent* entry = ::readdir(listing))
        if (IsOwnTemporaryName(entry->d_name)) candidates.insert(entry->d_name);
    ::closedir(listing);
    for (const std::string& name : candidates) RemoveIfAbandoned(folderFd, name.c_str());
    ::close(folderFd);
}

// Creates and locks a new named temporary file in `folder`, after removing the
// abandoned ones there. Its descriptor with *path set, or -1 with errno.
int CreateNamed(const std::string& folder, std::string* path)
{
    RemoveAbandonedTemporaries(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = Join(folder, std::string(kPrefix) + std::string(kRandomLength, 'X'));
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        // Until the lock is held a sweep may take the file for abandoned and remove it:
        // then the name is gone or another file's, and a new one is made.
        if (!LockOwnTemporary(fd) && errno != ENOLCK && errno != EOPNOTSUPP && errno != EINVAL) {
            const int error = errno;
            ::unlink(name.c_str());
            ::close(fd);
            errno = error;
            return -1;
        }
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && SameFile(opened, named)) {
            *path = std::move(name);
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Gives the locked file `fd`, which has no name yet, a temporary name in `folder`. 0,
// or -1 with errno.
int NameUnnamed(int fd, const std::string& folder, std::string* path)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[kRandomLength];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
        std::string name(kPrefix);
        for (unsigned char byte : random) name += kLetters[byte % kLetters.size()];
        name = Join(folder, name);
        // A link never replaces a name, so the one made is this locked file's only.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            *path = std::move(name);
            return 0;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

OwnTemporary::OwnTemporary(const std::string& folder) : folder_(folder)
{
    fd_ = CreateNamed(folder, &path_);
}

OwnTemporary::OwnTemporary(int fd, std::string folder, std::string path)
    : fd_(fd), folder_(std::move(folder)), path_(std::move(path))
{
}

OwnTemporary OwnTemporary::unnamed(const std::string& folder)
{
    RemoveAbandonedTemporaries(folder);
    // Unlocked until it takes a temporary name (giveName): without one no sweep can
    // find it, and one placed straight under its destination's name never needs it.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    return OwnTemporary(fd, folder, std::string());
}

OwnTemporary::~OwnTemporary()
{
    remove();
}

OwnTemporary::OwnTemporary(OwnTemporary&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_(std::move(other.folder_)), path_(std::exchange(other.path_, {}))
{
}

OwnTemporary& OwnTemporary::operator=(OwnTemporary&& other) noexcept
{
    if (this != &other) {
        remove();
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::move(other.folder_);
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void OwnTemporary::remove() noexcept
{
    const int error = errno;
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    errno = error;
}

bool OwnTemporary::giveName()
{
    if (!path_.empty()) return true;
    // Locked before it has a name (a file system without locks has no sweep either).
    (void)LockOwnTemporary(fd_);
    return NameUnnamed(fd_, folder_, &path_) == 0;
}

bool OwnTemporary::placeAt(const std::string& destination)
{
    if (!ok()) {
        errno = EBADF;
        return false;
    }
    if (!giveName()) {
        remove();
        return false;
    }
    const int lock = ::dup(fd_);
    const int fd = std::exchange(fd_, -1);
    const bool placed = lock >= 0 && ::close(fd) == 0 && ::rename(path_.c_str(), destination.c_str()) == 0;
    const int error = errno;
    // On failure the name goes while the file is still locked: by the second
    // descriptor, or by the first where none could be made.
    if (!placed) ::unlink(path_.c_str());
    path_.clear();
    ::close(lock >= 0 ? lock : fd);
    errno = error;
    return placed;
}

OwnTemporary::NewName OwnTemporary::placeAtNew(const std::string& destination)
{
    if (!ok()) {
        errno = EBADF;
        return NewName::Failed;
    }
    bool placed = false;
    if (path_.empty()) {
        // Without a name yet: linked straight under the destination's; where the file
        // system links no unnamed file, named first and placed as a named one.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        placed = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, destination.c_str(), AT_SYMLINK_FOLLOW) == 0;
        if (!placed && errno == EEXIST) return NewName::Occupied;
        if (!placed && !giveName()) return NewName::Failed;
    }
    if (!placed && ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return NewName::Occupied;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return NewName::Failed;
        // No rename that keeps an existing file here: a second link, then the
        // temporary name goes.
        if (::link(path_.c_str(), destination.c_str()) != 0) {
            if (errno == EEXIST) return NewName::Occupied;
            return errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS ? NewName::Refused : NewName::Failed;
        }
        ::unlink(path_.c_str());
    }
    path_.clear();
    if (::close(std::exchange(fd_, -1)) != 0) {
        const int error = errno;
        ::unlink(destination.c_str());  // the file just made: whole or not at all
        errno = error;
        return NewName::Failed;
    }
    return NewName::Taken;
}

}  // namespace velmora::pdf
