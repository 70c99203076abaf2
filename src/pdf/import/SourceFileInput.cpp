#include "pdf/import/SourceFileInput.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "pdf/pdf.h"

namespace velmora::pdi {

namespace {

constexpr qpdf_offset_t kBufferSize = 64 * 1024;

// Added to once per access, not per read: qpdf makes millions of small reads.
std::atomic<unsigned long long> readBytesOfAllSources{0};

}  // namespace

// The sources that stay open while idle, the one read last at the back. A source is
// used by one thread at a time, but a source of another thread may close it here.
class SourceFileInput::IdleFiles {
public:
    // Takes the source out; false when it is not here (closed, or never parked).
    static bool take(SourceFileInput* input)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find(files_.begin(), files_.end(), input);
        if (it == files_.end()) return false;
        files_.erase(it);
        return true;
    }
    // Parks an open source, closing the one idle longest beyond the limit.
    static void park(SourceFileInput* input)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        files_.push_back(input);
        if (files_.size() > static_cast<std::size_t>(kIdleOpenFiles)) {
            files_.front()->closeFile();
            files_.erase(files_.begin());
        }
    }

private:
    static inline std::mutex mutex_;
    static inline std::vector<SourceFileInput*> files_;
};

SourceFileInput::Access::Access(SourceFileInput& input) : input_(input)
{
    input_.holdOpen();
}

SourceFileInput::Access::~Access()
{
    input_.release();
}

SourceFileInput::SourceFileInput(std::string path) : path_(std::move(path))
{
    last_offset = 0;
}

SourceFileInput::~SourceFileInput()
{
    countReadBytes();
    IdleFiles::take(this);
    closeFile();
}

void SourceFileInput::holdOpen()
{
    if (holds_ == 0) {
        // Open still from the last access, and the same file: its buffer is still good.
        if (IdleFiles::take(this) && stillTheFileOpen()) {
            ++holds_;
            return;
        }
        closeFile();
        openFile();
    }
    ++holds_;
}

void SourceFileInput::release()
{
    if (holds_ > 0 && --holds_ == 0) {
        countReadBytes();
        IdleFiles::park(this);
    }
}

void SourceFileInput::countReadBytes()
{
    readBytesOfAllSources += readBytes_ - countedBytes_;
    countedBytes_ = readBytes_;
}

unsigned long long SourceFileInput::allReadBytes()
{
    return readBytesOfAllSources.load();
}

bool SourceFileInput::stillTheFileOpen() const
{
    return first_ && pdf::IdentityOf(path_) == first_;
}

template <typename Error>
void SourceFileInput::fail(const Error& error)
{
    if (!failure_) failure_ = std::make_exception_ptr(error);
    throw error;
}

void SourceFileInput::throwIfStopped() const
{
    // qpdf takes a failed read for damage and may scan the whole file to repair it.
    if (stopped_) throw SourceReadingCancelled(path_);
}

void SourceFileInput::throwIfFailed() const
{
    if (failure_) std::rethrow_exception(failure_);
}

void SourceFileInput::openFile()
{
    pdf::RegularFile file(path_);
    if (!file.ok())
        fail(SourceFileError(path_, file.reason()));
    if (first_ && !(file.identity() == *first_)) {
        // Its bytes would be read at the places the first file had its objects.
        changed_ = true;
        fail(SourceChangedError(path_));
    }
    size_ = file.size();
    if (!first_)
        first_ = file.identity();
    fd_ = file.release();
}

void SourceFileInput::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // The file may change while it is closed: nothing read before is trusted after.
    buffer_.reset();
    otherBuffer_.reset();
    bufferCapacity_ = 0;
    bufferLength_ = 0;
    otherLength_ = 0;
}

bool SourceFileInput::fillBuffer()
{
    // The window before the last one becomes the last; the one read from until now
    // stays as the other.
    std::swap(buffer_, otherBuffer_);
    std::swap(bufferStart_, otherStart_);
    std::swap(bufferLength_, otherLength_);
    if (buffered(offset_))
        return true;
    if (cancelled_ && cancelled_()) {
        stopped_ = true;
        fail(SourceReadingCancelled(path_));
    }
    if (!buffer_) {
        // A small file fits whole; a large one is read a window at a time.
        bufferCapacity_ = static_cast<size_t>(std::clamp<qpdf_offset_t>(size_, 1, kBufferSize));
        buffer_.reset(new char[bufferCapacity_]);
    }
    ssize_t n;
    do {
        n = ::pread(fd_, buffer_.get(), bufferCapacity_, offset_);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        fail(SourceFileError(path_, std::strerror(errno)));
    // The file is held open, and may be rewritten in place meanwhile: then the bytes
    // read now are not those the objects read so far point to, and the file may end
    // before the size it had (qpdf's scans up to that end would read nothing forever).
    const auto expected = static_cast<ssize_t>(std::min<qpdf_offset_t>(bufferCapacity_, size_ - offset_));
    if (n < expected || pdf::IdentityOf(fd_) != first_) {
        changed_ = true;
        fail(SourceChangedError(path_));
    }
    bufferStart_ = offset_;
    bufferLength_ = static_cast<size_t>(n);
    return n > 0;
}

bool SourceFileInput::buffered(qpdf_offset_t offset) const
{
    return offset >= bufferStart_ && offset < bufferStart_ + static_cast<qpdf_offset_t>(bufferLength_);
}

size_t SourceFileInput::read(char* out, size_t length)
{
    throwIfStopped();
    last_offset = std::min(offset_, size_);
    // Most reads are a few bytes that lie in the buffer of a file held open: parsing
    // cross-reference tables and objects makes millions of them.
    if (holds_ > 0 && buffered(offset_) && length <= bufferLength_ - static_cast<size_t>(offset_ - bufferStart_)) {
        std::memcpy(out, buffer_.get() + (offset_ - bufferStart_), length);
        offset_ += static_cast<qpdf_offset_t>(length);
        readBytes_ += length;
        if (copying_ == 0) parsedBytes_ += length;
        return length;
    }
    Access access(*this);
    size_t done = 0;
    while (done < length && offset_ < size_) {
        if (!buffered(offset_) && !fillBuffer())
            break;
        const size_t at = static_cast<size_t>(offset_ - bufferStart_);
        const size_t n = std::min(length - done, bufferLength_ - at);
        std::memcpy(out + done, buffer_.get() + at, n);
        done += n;
        offset_ += static_cast<qpdf_offset_t>(n);
    }
    readBytes_ += done;
    if (copying_ == 0) parsedBytes_ += done;
    return done;
}

qpdf_offset_t SourceFileInput::findAndSkipNextEOL()
{
    // The offset of the next end of line; the position moves past every \r and \n
    // that follow one another there. Without one, the end of the file. The buffer is
    // searched in place, a window at a time.
    throwIfStopped();
    Access access(*this);
    const qpdf_offset_t start = offset_;
    qpdf_offset_t found = -1;
    auto endOfLine = [](char ch) { return ch == '\r' || ch == '\n'; };
    while (offset_ < size_) {
        if (!buffered(offset_) && !fillBuffer())
            break;
        const char* end = buffer_.get() + bufferLength_;
        const char* p = buffer_.get() + (offset_ - bufferStart_);
        if (found < 0) {
            p = std::find_if(p, end, endOfLine);
            if (p != end) found = bufferStart_ + (p - buffer_.get());
        }
        if (found >= 0) p = std::find_if_not(p, end, endOfLine);
        offset_ = bufferStart_ + (p - buffer_.get());
        if (p != end) break;
    }
    if (offset_ > start) {
        readBytes_ += static_cast<unsigned long long>(offset_ - start);
        if (copying_ == 0) parsedBytes_ += static_cast<unsigned long long>(offset_ - start);
    }
    if (found < 0) {
        offset_ = std::min(offset_, size_);
        return offset_;
    }
    return found;
}

std::string const& SourceFileInput::getName() const
{
    return path_;
}

qpdf_offset_t SourceFileInput::tell()
{
    return offset_;
}

void SourceFileInput::seek(qpdf_offset_t offset, int whence)
{
    qpdf_offset_t base = 0;
    if (whence == SEEK_CUR) {
        base = offset_;
    } else if (whence == SEEK_END) {
        Access access(*this);
        base = size_;
    }
    if (base + offset < 0)
        throw SourceFileError(path_, "seek before the start of the file");
    offset_ = base + offset;
}

void SourceFileInput::rewind()
{
    offset_ = 0;
}

void SourceFileInput::unreadCh(char)
{
    if (offset_ > 0)
        --offset_;
}

}  // namespace velmora::pdi
