#include "pdf/document/AtomicOutputFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include <qpdf/Pipeline.hh>

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

std::string SystemError(int error)
{
    return std::strerror(error);
}

// Writes to the file descriptor through a buffer: qpdf writes a document in many small
// pieces (a token, a number), which unbuffered would cost a system call each; large
// pieces such as image data go straight through. Starts the disk writing of each
// finished 16 MB while the rest is produced, so the closing fsync has little left to
// wait for.
class DescriptorPipeline : public Pipeline {
public:
    explicit DescriptorPipeline(int fd)
        : Pipeline("output file", nullptr), fd_(fd), buffer_(new unsigned char[kBufferSize])
    {
    }

    void write(unsigned char const* data, size_t length) override
    {
        if (used_ + length > kBufferSize) flush();
        if (length >= kBufferSize) {
            writeAll(data, length);
        } else {
            std::memcpy(buffer_.get() + used_, data, length);
            used_ += length;
        }
    }

    // qpdf may also call this from a destructor while a write failure unwinds, so a
    // failure here is kept for throwIfFailed() instead of thrown.
    void finish() override
    {
        try {
            flush();
        } catch (const std::system_error& e) {
            failure_ = e.code();
        }
    }

    void throwIfFailed() const
    {
        if (failure_) throw std::system_error(failure_);
    }

private:
    static constexpr size_t kBufferSize = 256 << 10;
    static constexpr off_t kWritebackStep = 16 << 20;

    void flush()
    {
        size_t used = used_;
        used_ = 0;
        writeAll(buffer_.get(), used);
    }

    void writeAll(unsigned char const* data, size_t length)
    {
        while (length > 0) {
            ssize_t n = ::write(fd_, data, length);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw std::system_error(n < 0 ? errno : EIO, std::generic_category());
            data += n;
            length -= static_cast<size_t>(n);
            written_ += n;
        }
        if (written_ - flushed_ >= kWritebackStep) {
            sync_file_range(fd_, flushed_, written_ - flushed_, SYNC_FILE_RANGE_WRITE);
            flushed_ = written_;
        }
    }

    int fd_;
    std::unique_ptr<unsigned char[]> buffer_;
    size_t used_ = 0;
    std::error_code failure_;
    off_t written_ = 0, flushed_ = 0;
};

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
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (folder / hidden).string();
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

void AtomicOutputFile::commit(const std::function<void(Pipeline&)>& write)
{
    if (fd_ < 0) throw PdfLibError(kCannotWriteOutput, "'" + destination_ + "' was already written");
    try {
        DescriptorPipeline out(fd_);
        write(out);
        out.finish();
        out.throwIfFailed();
        if (fsync(fd_) != 0) throw std::system_error(errno, std::generic_category());
        fchmod(fd_, DefaultFileMode());
        int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) throw std::system_error(errno, std::generic_category());
        if (rename(temporary_.c_str(), destination_.c_str()) != 0)
            throw std::system_error(errno, std::generic_category());
    } catch (const PdfLibError&) {
        discard();
        throw;
    } catch (const std::exception& e) {
        discard();
        throw PdfLibError(kCannotWriteOutput, "Cannot write '" + destination_ + "': " + e.what());
    }
    temporary_.clear();
}

}  // namespace velmora::pdf
