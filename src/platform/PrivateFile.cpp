#include "platform/PrivateFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pdf/pdf.h"

namespace velmora {
namespace {

std::string Native(const wxString& path)
{
    return std::string(path.utf8_str());
}

[[noreturn]] void Fail(const char* what, const wxString& path, int error)
{
    throw PrivateFileError(std::string(what) + " \"" + Native(path) + "\": " + std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};

void WriteAll(int fd, const std::string& bytes, const wxString& path)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot write", path, errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0)
        Fail("Cannot write", path, errno);
}

wxString FolderOf(const wxString& path)
{
    int slash = path.Find('/', true);
    return slash <= 0 ? wxString("/") : path.Left(slash);
}

}  // namespace

void MakePrivateFolder(const wxString& folder);

namespace {

// A complete, synced file with mode 0600 (mkostemp's mode) in the target's folder;
// returns its name. Nothing is left behind on failure.
std::string WriteTemporaryBeside(const wxString& path, const std::string& bytes,
                                 MissingFolder missingFolder = MissingFolder::Create)
{
    if (missingFolder == MissingFolder::Create)
        MakePrivateFolder(FolderOf(path));
    std::string temp = Native(path) + ".XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        Fail("Cannot write", path, errno);
    try {
        WriteAll(fd.get(), bytes, path);
        if (::close(fd.release()) != 0)
            Fail("Cannot write", path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    return temp;
}

}  // namespace

ReadOutcome ReadPrivateFile(const wxString& path, std::string* bytes)
{
    pdf::RegularFile file(Native(path));
    if (file.missing())
        return ReadOutcome::Missing;
    if (!file.ok())
        throw PrivateFileError("Cannot read \"" + Native(path) + "\": " + file.reason());
    Descriptor fd(file.release());
    std::string result;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read", path, errno);
        }
        if (n == 0)
            break;
        result.append(buffer, static_cast<size_t>(n));
    }
    *bytes = std::move(result);
    return ReadOutcome::Read;
}

void MakePrivateFolder(const wxString& folder)
{
    std::string native = Native(folder);
    struct stat info {};
    if (native.empty() || ::stat(native.c_str(), &info) == 0) {
        if (!native.empty() && !S_ISDIR(info.st_mode))
            Fail("Cannot make the folder", folder, ENOTDIR);
        return;
    }
    MakePrivateFolder(FolderOf(folder));
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST)
        Fail("Cannot make the folder", folder, errno);
}

void WritePrivateFile(const wxString& path, const std::string& bytes, MissingFolder missingFolder)
{
    std::string temp = WriteTemporaryBeside(path, bytes, missingFolder);
    if (::rename(temp.c_str(), Native(path).c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail("Cannot write", path, error);
    }
}

bool CreatePrivateFileExclusive(const wxString& path, const std::string& bytes)
{
    // Linked into place from a complete temporary file, so no reader ever sees the
    // file half-written and only one of two racing creators wins.
    std::string temp = WriteTemporaryBeside(path, bytes);
    int linked = ::link(temp.c_str(), Native(path).c_str());
    int error = errno;
    ::unlink(temp.c_str());
    if (linked == 0)
        return true;
    if (error != EEXIST)
        Fail("Cannot write", path, error);
    return false;
}

}  // namespace velmora
