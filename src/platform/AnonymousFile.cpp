/*
 * Puts the given bytes into a file that can be opened by name. It first tries an anonymous memory
 * file reached through its /proc/self/fd name. Where that name cannot be opened, it uses a
 * mkostemp file in the temporary folder, and the destructor unlinks that file. All input and
 * output use pwrite and pread at explicit offsets, so the descriptor's file position never
 * matters.
 */
#include "platform/AnonymousFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PrivateFile.h"

namespace velmora {
namespace {

[[noreturn]] void FailTemporary(const char* what, int error)
{
    throw PrivateFileError(std::string(what) + ": " + std::strerror(error));
}

void WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // Each write starts at offset `done`, so a short write resumes where it stopped; EINTR
        // retries the same call.
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FailTemporary("Cannot write a temporary file", errno);
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace

AnonymousFile::AnonymousFile(const std::string& bytes)
{
    fd_ = ::memfd_create("velmora", MFD_CLOEXEC);
    if (fd_ >= 0) {
        path_ = "/proc/self/fd/" + std::to_string(fd_);
        // Without a usable /proc name the memory file is useless to a by-name reader, so it is
        // closed and the named fallback runs.
        if (::access(path_.c_str(), R_OK | W_OK) != 0) {  // no /proc: a named file instead
            ::close(fd_);
            fd_ = -1;
        }
    }
    if (fd_ < 0) {
        std::error_code ignored;
        std::filesystem::path folder = std::filesystem::temp_directory_path(ignored);
        // An empty result (temp_directory_path failed) falls back to /tmp; mkostemp fills in the
        // X's in path_ itself.
        path_ = ((folder.empty() ? std::filesystem::path("/tmp") : folder) / "velmora-XXXXXX").string();
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);  // mode 0600
        if (fd_ < 0)
            FailTemporary("Cannot make a temporary file", errno);
        unlinkPath_ = true;
    }
    try {
        WriteAll(fd_, bytes);
    } catch (...) {
        if (unlinkPath_)
            ::unlink(path_.c_str());
        ::close(fd_);
        throw;
    }
}

AnonymousFile::~AnonymousFile()
{
    if (unlinkPath_)
        ::unlink(path_.c_str());
    ::close(fd_);
}

std::string AnonymousFile::ReadAll() const
{
    std::string bytes;
    char buffer[65536];
    // Reads 64 KiB at a time from offset 0 until pread returns 0.
    for (off_t offset = 0;;) {
        ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FailTemporary("Cannot read a temporary file", errno);
        }
        if (n == 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
        offset += n;
    }
}

}  // namespace velmora
