#include "pdf/document/AtomicOutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

std::string SystemError(int error)
{
    return std::strerror(error);
}

mode_t DefaultFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(const std::string& destination) : destination_(destination)
{
    namespace fs = std::filesystem;
    fs::path target(destination);
    std::error_code ec;
    if (target.filename().empty() || fs::is_directory(target, ec))
        throw PdfLibError(kCannotOpenOutput, "Cannot open '" + destination + "' for writing: it is a folder");
    if (fs::exists(target, ec) && access(destination.c_str(), W_OK) != 0)
        throw PdfLibError(kCannotOpenOutput,
                          "Cannot open '" + destination + "' for writing: " + SystemError(errno));
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0)
        throw PdfLibError(kCannotOpenOutput,
                          "Cannot open '" + destination + "' for writing: " + SystemError(errno));
    temporary_ = pattern;
}

AtomicOutputFile::~AtomicOutputFile()
{
    discard();
}

void AtomicOutputFile::discard()
{
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

void AtomicOutputFile::commit(const std::function<void(FILE*)>& write)
{
    if (fd_ < 0) throw PdfLibError(kCannotWriteOutput, "'" + destination_ + "' was already written");
    FILE* file = fdopen(fd_, "wb");
    if (!file) {
        int error = errno;
        discard();
        throw PdfLibError(kCannotWriteOutput, "Cannot write '" + destination_ + "': " + SystemError(error));
    }
    fd_ = -1;  // the stream owns the descriptor now
    try {
        write(file);
    } catch (const PdfLibError&) {
        fclose(file);
        discard();
        throw;
    } catch (const std::exception& e) {
        fclose(file);
        discard();
        throw PdfLibError(kCannotWriteOutput, "Cannot write '" + destination_ + "': " + e.what());
    }
    // The writer's own flush ignores most errors; the stream's error flag keeps them.
    int error = 0;
    if (fflush(file) != 0 || fsync(fileno(file)) != 0) error = errno;
    if (error == 0 && ferror(file)) error = EIO;
    fchmod(fileno(file), DefaultFileMode());
    if (fclose(file) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary_.c_str(), destination_.c_str()) != 0) error = errno;
    if (error != 0) {
        discard();
        throw PdfLibError(kCannotWriteOutput, "Cannot write '" + destination_ + "': " + SystemError(error));
    }
    temporary_.clear();
}

}  // namespace velmora::pdf
