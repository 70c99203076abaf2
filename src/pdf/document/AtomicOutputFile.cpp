#include "pdf/document/AtomicOutputFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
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
    // Few system calls, and no larger: the allocator gives a block over 128 KiB a span of
    // its own, and a split writing thousands of outputs one after another left one behind
    // for each until the allocator's delay handed it back.
    static constexpr size_t kBufferSize = 128 << 10;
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

}  // namespace

// Setting the umask to read it would, for a moment, change it for every thread. Read
// with plain calls: outputs made outside a batch ask once per file.
std::optional<unsigned> DefaultFileMode()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char text[8192];
    size_t used = 0;
    for (ssize_t n; used < sizeof text - 1 && (n = ::read(fd, text + used, sizeof text - 1 - used)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    text[used] = '\0';
    const char* line = std::strstr(text, "\nUmask:");
    if (!line) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long mask = std::strtoul(line + 7, &end, 8);
    if (end == line + 7 || errno != 0) return std::nullopt;
    return 0666 & ~static_cast<mode_t>(mask);
}

std::size_t FileNameLimit(const std::string& folder)
{
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

namespace {

// A replaced file keeps its permissions and, where the user may set it, its group; a new
// file follows the umask (`newFileMode`).
void TakeModeOf(int fd, const std::string& destination, const std::optional<unsigned>& newFileMode)
{
    struct stat old {};
    if (!destination.empty() && ::lstat(destination.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (old.st_gid != ::getegid()) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        if (::fchmod(fd, old.st_mode & 0777) != 0) throw std::system_error(errno, std::generic_category());
        return;
    }
    if (newFileMode) ::fchmod(fd, static_cast<mode_t>(*newFileMode));
}

bool FolderMissing(const std::string& destination)
{
    const std::filesystem::path folder = std::filesystem::path(destination).parent_path();
    struct stat info {};
    return ::stat(folder.empty() ? "." : folder.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::filesystem::path FolderOf(const std::string& destination)
{
    const std::filesystem::path folder = std::filesystem::path(destination).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Without a name where the file system makes such a file, else named.
OwnTemporary CreateTemporary(const std::string& folder)
{
    OwnTemporary file = OwnTemporary::unnamed(folder);
    if (file.ok()) return file;
    return OwnTemporary(folder);
}

}  // namespace

DurabilityCalls& Durability()
{
    static DurabilityCalls calls{::fsync, ::syncfs};
    return calls;
}

// The data on its way to the destination. Where the file system allows it the file has
// no name until it is complete (O_TMPFILE), so a run that is killed leaves nothing
// behind; elsewhere it is a uniquely named hidden file beside the destination, removed
// unless renamed.
class AtomicOutputFile::Temporary {
public:
    explicit Temporary(const std::string& destination)
        : folder_(FolderOf(destination)), file_(CreateTemporary(folder_.string()))
    {
        if (!file_.ok())
            throw PdfLibError(kCannotOpenOutput, "Cannot open '" + destination + "' for writing: " + SystemError(errno));
        pipeline_ = std::make_unique<DescriptorPipeline>(file_.fd(), destination);
    }

    Pipeline& stream() { return *pipeline_; }
    // A name the finished data can be read by.
    std::string path() const
    {
        return file_.path().empty() ? "/proc/self/fd/" + std::to_string(file_.fd()) : file_.path();
    }

    // Writes what is buffered and gives it the mode it is to have: that of the file it
    // replaces, when `replacing`.
    void complete(const std::string& destination, bool replacing)
    {
        pipeline_->finish();
        // A file made without a name has had the mode of a new file since it was made.
        if (!replacing && file_.path().empty()) return;
        OutputBatch* batch = OutputBatch::Current();
        TakeModeOf(file_.fd(), replacing ? destination : std::string(),
                   batch ? batch->NewFileMode() : DefaultFileMode());
    }

    // Renames the file over the destination, its data durable first; a file that takes
    // a new name leaves that to the batch, when one is given.
    void renameTo(const std::string& destination, OutputBatch* batch)
    {
        if (batch && ::access(destination.c_str(), F_OK) != 0 && takeNewName(destination, batch) == Placed::Yes)
            return;
        // A name of its own first (a link cannot replace a file), renamed over the
        // destination at once.
        if (!file_.giveName()) throw std::system_error(errno, std::generic_category());
        if (Durability().syncFile(file_.fd()) != 0) throw std::system_error(errno, std::generic_category());
        if (!file_.placeAt(destination)) throw std::system_error(errno, std::generic_category());
    }

    // Gives the file the destination's name only where no file has it: true when
    // placed, false (nothing changed) when a file has the name. Where the file system
    // can neither link nor rename without replacing, the name is checked just before a
    // plain rename: the best that file system allows.
    bool placeIfFree(const std::string& destination, OutputBatch* batch)
    {
        switch (takeNewName(destination, batch)) {
        case Placed::Yes: return true;
        case Placed::Occupied: return false;
        case Placed::Refused: break;
        }
        if (::access(destination.c_str(), F_OK) == 0 || errno != ENOENT) return false;
        if (!file_.placeAt(destination)) throw std::system_error(errno, std::generic_category());
        return true;
    }

private:
    enum class Placed { Yes, Occupied, Refused };

    // Takes the destination's name only where no file has it, its data made durable
    // first unless the batch does that. Occupied or Refused (nothing changed) where a
    // file has the name or the file system cannot link or rename so.
    Placed takeNewName(const std::string& destination, OutputBatch* batch)
    {
        bool batched = false;
        if (batch) {
            try {
                batch->Add(folder_.string());
                batched = true;
            } catch (const std::exception&) {
                // made durable on its own instead
            }
        }
        if (!batched && Durability().syncFile(file_.fd()) != 0) throw std::system_error(errno, std::generic_category());
        switch (file_.placeAtNew(destination)) {
        case OwnTemporary::NewName::Taken: return Placed::Yes;
        case OwnTemporary::NewName::Occupied: return Placed::Occupied;
        case OwnTemporary::NewName::Refused: return Placed::Refused;
        case OwnTemporary::NewName::Failed: break;
        }
        throw std::system_error(errno, std::generic_category());
    }

    std::filesystem::path folder_;
    OwnTemporary file_;
    std::unique_ptr<DescriptorPipeline> pipeline_;
};

void AtomicOutputFile::placeKeepingOtherFiles(OutputBatch* batch)
{
    std::string target = destination_;
    while (!temporary_->placeIfFree(target, batch)) {
        const PlacingAnswer answer = nameTaken_(target);
        // The same name again without replacing could only be refused again.
        if (answer.destination.empty() || (answer.destination == target && !answer.replace))
            throw PdfLibError(kOutputNotPlaced, "'" + target + "' was not written: another file has its name");
        target = answer.destination;
        if (answer.replace) {
            temporary_->renameTo(target, batch);
            break;
        }
    }
    destination_ = target;
}

AtomicOutputFile::AtomicOutputFile(const std::string& destination) : destination_(destination)
{
    namespace fs = std::filesystem;
    fs::path target(destination);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (target.filename().empty() || fs::is_directory(status))
        throw PdfLibError(kCannotOpenOutput, "Cannot open '" + destination + "' for writing: it is a folder");
    const fs::path folder = FolderOf(destination);
    OutputBatch* batch = OutputBatch::Current();
    if (target.filename().string().size() > (batch ? batch->NameLimit(folder.string()) : FileNameLimit(folder.string())))
        throw PdfLibError(kOutputNameTooLong, "Cannot write '" + destination + "': its name is too long");
    if (fs::exists(status) && access(destination.c_str(), W_OK) != 0)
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
        const bool replacing = !nameTaken_;
        temporary_->complete(destination_, replacing);
        if (rewrite) {
            auto second = std::make_unique<Temporary>(destination_);
            rewrite(temporary_->path(), second->stream());
            second->complete(destination_, replacing);
            temporary_ = std::move(second);
        }
        if (replacing)
            temporary_->renameTo(destination_, OutputBatch::Current());
        else
            placeKeepingOtherFiles(OutputBatch::Current());
    } catch (const PdfLibError&) {
        discard();
        throw;
    } catch (const std::exception& e) {
        discard();
        // A folder removed while the file was written is no full disk.
        if (FolderMissing(destination_))
            throw PdfLibError(kOutputFolderMissing, "Cannot write '" + destination_ + "': its folder does not exist");
        throw PdfLibError(kCannotWriteOutput, "Cannot write '" + destination_ + "': " + e.what());
    }
    temporary_.reset();
}

}  // namespace velmora::pdf
