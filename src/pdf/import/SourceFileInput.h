// A qpdf input source over a file that holds no file descriptor while idle, but for
// the few read last.
//
// Like qpdf's ClosedFileInputSource, the file is opened for an access and closed again
// afterwards, unless the caller holds it open around a batch of work; so thousands of
// sources can stay open for import without using up the process's file limit. The few
// sources read last stay open (and keep what they buffered) for their next access, so
// that a run reading one source page by page opens it once; that next access checks by
// the file's name that it is still the same file, unchanged. Unlike qpdf's, the position
// is kept here and reads go through two buffers with pread, so qpdf's many small reads
// and position queries cost no system call each.
#pragma once
#include <qpdf/InputSource.hh>

#include "pdf/pdf.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora::pdi {

// The file cannot be opened or read; what() names it, reason() says only why.
class SourceFileError : public std::runtime_error {
public:
    SourceFileError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), reason_(reason)
    {
    }
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// The file is no longer the one first opened (another file under its name, or the same
// file rewritten, grown or cut short): nothing read from it now fits what was read before.
class SourceChangedError : public SourceFileError {
public:
    explicit SourceChangedError(const std::string& path) : SourceFileError(path, kReason) {}
    static constexpr const char* kReason = "the file changed while it was being read";
};

// The reading was stopped by the question the caller set (askWhileReading).
class SourceReadingCancelled : public SourceFileError {
public:
    explicit SourceReadingCancelled(const std::string& path) : SourceFileError(path, "the reading was cancelled") {}
};

class SourceFileInput : public InputSource {
public:
    explicit SourceFileInput(std::string path);
    ~SourceFileInput() override;
    SourceFileInput(const SourceFileInput&) = delete;
    SourceFileInput& operator=(const SourceFileInput&) = delete;

    // How many sources stay open while idle, the ones read last.
    static constexpr int kIdleOpenFiles = 4;

    // Keeps the file open from holdOpen() to the matching release(); calls nest.
    void holdOpen();
    void release();
    bool isHeld() const { return holds_ > 0; }
    bool isFileOpen() const { return fd_ >= 0; }
    // The file's size when it was last opened.
    qpdf_offset_t fileSize() const { return size_; }
    // True once the file was found, at a later opening, to be another file or changed
    // (its device, inode, size or modification time differ from the first opening's).
    bool changedSinceFirstOpen() const { return changed_; }
    // Rethrows the first failure of a read or of an opening (the file changed, or could
    // not be read), when there was one. qpdf takes some failures for damage it repairs
    // (an object it cannot read becomes null): what it made of the file since then is
    // not the file.
    void throwIfFailed() const;

    // Asked before each window of the file is read; true fails the read (and every read
    // after it) with SourceReadingCancelled. Empty: never asked.
    void askWhileReading(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }

    // The bytes read so far for parsing objects: all reads but those made while a
    // CopyingData lives. Reading objects, and the object streams holding them, costs
    // memory for as long as the parse is kept; stream data copied to an output does not.
    unsigned long long parsedBytes() const { return parsedBytes_; }
    // Every byte read so far by every source of the process (parsing and copying), as
    // far as the sources let their counts in: each does when it lets go of its file.
    static unsigned long long allReadBytes();
    // Reads made while one lives copy stream data; they can nest.
    class CopyingData {
    public:
        explicit CopyingData(SourceFileInput& input) : input_(input) { ++input_.copying_; }
        ~CopyingData() { --input_.copying_; }
        CopyingData(const CopyingData&) = delete;
        CopyingData& operator=(const CopyingData&) = delete;

    private:
        SourceFileInput& input_;
    };

    qpdf_offset_t findAndSkipNextEOL() override;
    std::string const& getName() const override;
    qpdf_offset_t tell() override;
    void seek(qpdf_offset_t offset, int whence) override;
    void rewind() override;
    size_t read(char* buffer, size_t length) override;
    void unreadCh(char ch) override;

private:
    // Holds the file open for one access, opening it first when it is closed.
    class Access {
    public:
        explicit Access(SourceFileInput& input);
        ~Access();

    private:
        SourceFileInput& input_;
    };

    class IdleFiles;

    void openFile();
    // Throws `error`, remembered as the failure unless one came before it.
    template <typename Error>
    [[noreturn]] void fail(const Error& error);
    void closeFile();
    // Whether the file by its name is still the one open, unchanged.
    bool stillTheFileOpen() const;
    bool fillBuffer();
    // Whether the buffer holds the byte at `offset`.
    bool buffered(qpdf_offset_t offset) const;

    std::string path_;
    int fd_ = -1;
    int holds_ = 0;
    qpdf_offset_t size_ = 0;
    std::optional<pdf::FileIdentity> first_;
    bool changed_ = false;
    std::exception_ptr failure_;
    std::function<bool()> cancelled_;
    // The question said yes: no read gives data any more.
    bool stopped_ = false;
    void throwIfStopped() const;
    qpdf_offset_t offset_ = 0;
    // The window read from last; the other holds the one before it. A page's objects
    // and its content often lie in two parts of the file far apart: one window would
    // be read anew for each of them, page after page.
    std::unique_ptr<char[]> buffer_;
    size_t bufferCapacity_ = 0;
    qpdf_offset_t bufferStart_ = 0;
    size_t bufferLength_ = 0;
    std::unique_ptr<char[]> otherBuffer_;
    qpdf_offset_t otherStart_ = 0;
    size_t otherLength_ = 0;
    unsigned long long parsedBytes_ = 0;
    // Every byte read, and how many of them went into allReadBytes().
    unsigned long long readBytes_ = 0;
    unsigned long long countedBytes_ = 0;
    void countReadBytes();
    int copying_ = 0;
};

}  // namespace velmora::pdi
