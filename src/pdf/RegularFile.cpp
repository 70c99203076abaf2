/*
 * Opens a path for reading only when it names a regular file, and keeps the descriptor, the file's
 * identity or the reason it failed. RegularFile owns the descriptor until release hands it over;
 * missing and reason read the stored errno or the not-regular flag. IdentityOf gives the same
 * identity (device, inode, size, modification time) for a descriptor or a path, so a path can be
 * compared with a file opened earlier.
 */
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

FileIdentity IdentityFrom(const struct stat& info)
{
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
            static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
            static_cast<long long>(info.st_mtim.tv_nsec)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(int fd)
{
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return std::nullopt;
    return IdentityFrom(info);
}

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityFrom(info);
}

RegularFile::RegularFile(const std::string& path)
{
    // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer or a device; it
    // is cleared again once the file is known to be a regular file.
    int fd;
    do {
        // Retried while a signal interrupts it. On failure the errno is kept in error_.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error_ = errno;
        ::close(fd);
        return;
    }
    // A FIFO or device is closed again, and error_ stays 0; reason reports it through notRegular_.
    if (!S_ISREG(info.st_mode)) {
        notRegular_ = true;
        ::close(fd);
        return;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // The flags are written back only when O_NONBLOCK is set. A failure here closes the file and
    // keeps errno, just like a failed open.
    if (flags < 0 || ((flags & O_NONBLOCK) && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
        error_ = errno;
        ::close(fd);
        return;
    }
    fd_ = fd;
    identity_ = IdentityFrom(info);
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The moved-from object keeps its error state but holds -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), identity_(other.identity_), error_(other.error_), notRegular_(other.notRegular_)
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        // The descriptor held until now is closed before the other one is taken, so it does not
        // leak.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        identity_ = other.identity_;
        error_ = other.error_;
        notRegular_ = other.notRegular_;
    }
    return *this;
}

int RegularFile::release()
{
    // After this the destructor does not close the descriptor, and the caller owns it.
    return std::exchange(fd_, -1);
}

bool RegularFile::missing() const
{
    return error_ == ENOENT;
}

std::string RegularFile::reason() const
{
    if (notRegular_)
        return "not a regular file";
    // With no error recorded, for example for a file that opened, this falls back to the text for
    // EBADF.
    return std::strerror(error_ ? error_ : EBADF);
}

}  // namespace velmora::pdf
