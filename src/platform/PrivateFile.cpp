#include "platform/PrivateFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pdf/pdf.h"

namespace velmora {
namespace {

std::string Utf8Bytes(const wxString& path)
{
    return std::string(path.utf8_str());
}

[[noreturn]] void Fail(const char* what, const wxString& path, int error)
{
    throw PrivateFileError(std::string(what) + " \"" + Utf8Bytes(path) + "\": " + std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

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

wxString ContainingFolder(const wxString& path)
{
    int slash = path.Find('/', true);
    if (slash < 0)
        return ".";
    return slash == 0 ? wxString("/") : path.Left(slash);
}

}  // namespace

void MakePrivateFolder(const wxString& folder);

namespace {

// The bytes as a complete, synced file with mode 0600 (mkostemp's mode) in the target's
// folder, under a temporary name of the program's own that stays locked while the file
// is the caller's: a write killed half-way leaves a file the next write there removes.
// Nothing is left behind on failure or when the file goes without being placed.
pdf::OwnTemporary WriteBeside(const wxString& path, const std::string& bytes, MissingFolder missingFolder)
{
    if (missingFolder == MissingFolder::Create)
        MakePrivateFolder(ContainingFolder(path));
    pdf::OwnTemporary temp(Utf8Bytes(ContainingFolder(path)));
    if (!temp.ok())
        Fail("Cannot write", path, errno);
    WriteAll(temp.fd(), bytes, path);
    return temp;
}

}  // namespace

ReadOutcome ReadPrivateFile(const wxString& path, std::string* bytes)
{
    pdf::RegularFile file(Utf8Bytes(path));
    if (file.missing())
        return ReadOutcome::Missing;
    if (!file.ok())
        throw PrivateFileError("Cannot read \"" + Utf8Bytes(path) + "\": " + file.reason());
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
    std::string native = Utf8Bytes(folder);
    struct stat info {};
    if (native.empty() || ::stat(native.c_str(), &info) == 0) {
        if (!native.empty() && !S_ISDIR(info.st_mode))
            Fail("Cannot make the folder", folder, ENOTDIR);
        return;
    }
    MakePrivateFolder(ContainingFolder(folder));
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST)
        Fail("Cannot make the folder", folder, errno);
}

void WritePrivateFile(const wxString& path, const std::string& bytes, MissingFolder missingFolder)
{
    pdf::OwnTemporary temp = WriteBeside(path, bytes, missingFolder);
    if (!temp.placeAt(Utf8Bytes(path)))
        Fail("Cannot write", path, errno);
}

bool CreatePrivateFileExclusive(const wxString& path, const std::string& bytes, MissingFolder missingFolder)
{
    // Linked into place from a complete temporary file, so no reader ever sees the
    // file half-written and only one of two racing creators wins.
    pdf::OwnTemporary temp = WriteBeside(path, bytes, missingFolder);
    int linked = ::link(temp.path().c_str(), Utf8Bytes(path).c_str());
    int error = errno;
    if (linked == 0)
        return true;
    if (error != EEXIST)
        Fail("Cannot write", path, error);
    return false;
}

}  // namespace velmora
