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

// Writes to the file descriptor through a buffer: a document comes in many small
// pieces (a token, a number), which unbuffered would cost a system call each; large
// pieces such as image data go straight through. Starts the disk writing of each
// finished 16 MB while the rest is produced, so the closing fsync has little left to
// wait for.
class DescriptorPipeline : public Pipeline {
public:
    DescriptorPipeline(int fd, std::string destination)
        : Pipeline("output file", nullptr), fd_(fd), destination_(std::move(destination)),
          buffer_(new unsigned char[kBufferSize])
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

    void finish() override { flush(); }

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
            if (n <= 0)
                throw PdfLibError(kCannotWriteOutput,
                                  "Cannot write '" + destination_ + "': " + SystemError(n < 0 ? errno : EIO));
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
    std::string destination_;
    std::unique_ptr<unsigned char[]> buffer_;
    size_t used_ = 0;
    off_t written_ = 0, flushed_ = 0;
};

mode_t DefaultFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// A uniquely named file beside the destination, removed unless renamed.
class AtomicOutputFile::Temporary {
public:
    explicit Temporary(const std::string& destination)
    {
        namespace fs = std::filesystem;
        fs::path target(destination);
        fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        std::string hidden = ".";
        hidden += target.filename().string();
        hidden += ".XXXXXX";
        std::string pattern = (folder / hidden).string();
        fd_ = mkstemp(pattern.data());
        if (fd_ < 0)
            throw PdfLibError(kCannotOpenOutput,
                              "Cannot open '" + destination + "' for writing: " + SystemError(errno));
        path_ = pattern;
        pipeline_ = std::make_unique<DescriptorPipeline>(fd_, destination);
    }

    ~Temporary()
    {
        if (fd_ >= 0) close(fd_);
        if (!path_.empty()) unlink(path_.c_str());
    }

    Pipeline& stream() { return *pipeline_; }
    const std::string& path() const { return path_; }

    // Writes what is buffered, makes it durable and closes the file.
    void complete()
    {
        pipeline_->finish();
        if (fsync(fd_) != 0) throw std::system_error(errno, std::generic_category());
        fchmod(fd_, DefaultFileMode());
        int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) throw std::system_error(errno, std::generic_category());
    }

    void renameTo(const std::string& destination)
    {
        if (rename(path_.c_str(), destination.c_str()) != 0) throw std::system_error(errno, std::generic_category());
        path_.clear();
    }

private:
    int fd_ = -1;
    std::string path_;
    std::unique_ptr<DescriptorPipeline> pipeline_;
};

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
    temporary_ = std::make_unique<Temporary>(destination);
}

AtomicOutputFile::~AtomicOutputFile() = default;

void AtomicOutputFile::discard()
{
    temporary_.reset();
}

Pipeline& AtomicOutputFile::stream()
{
    if (!temporary_) throw PdfLibError(kCannotWriteOutput, "'" + destination_ + "' was already written");
    return temporary_->stream();
}

void AtomicOutputFile::commit(const Rewrite& rewrite)
{
    if (!temporary_) throw PdfLibError(kCannotWriteOutput, "'" + destination_ + "' was already written");
    try {
        temporary_->complete();
        if (rewrite) {
            auto second = std::make_unique<Temporary>(destination_);
            rewrite(temporary_->path(), second->stream());
            second->complete();
            temporary_ = std::move(second);
        }
        temporary_->renameTo(destination_);
    } catch (const PdfLibError&) {
        discard();
        throw;
    } catch (const std::exception& e) {
        discard();
        throw PdfLibError(kCannotWriteOutput, "Cannot write '" + destination_ + "': " + e.what());
    }
    temporary_.reset();
}

}  // namespace velmora::pdf
