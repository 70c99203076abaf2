#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "pdf/ErrorNumbers.h"
#include "pdf/document/AtomicOutputFile.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

thread_local OutputBatch* current = nullptr;

}  // namespace

OutputBatch::OutputBatch() : outer_(current)
{
    current = this;
}

OutputBatch::~OutputBatch()
{
    try {
        Finish();
    } catch (const std::exception&) {
        // Only a run left by an exception gets here with work left; that exception is
        // what it reports.
    }
    current = outer_;
}

OutputBatch* OutputBatch::Current()
{
    return current;
}

void OutputBatch::Add(const std::string& folder)
{
    // The parts of a run mostly go to one folder.
    for (const FileSystem& known : pending_)
        if (known.folder == folder) return;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) throw std::system_error(errno, std::generic_category());
    for (const FileSystem& known : pending_)
        if (known.device == static_cast<unsigned long long>(info.st_dev)) return;
    // Opened before the file takes its name: a write-back error of the file system from
    // now on is reported by the flush through this descriptor.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category());
    pending_.push_back({static_cast<unsigned long long>(info.st_dev), fd, folder});
}

const std::optional<unsigned>& OutputBatch::NewFileMode()
{
    if (!newFileModeRead_) {
        newFileMode_ = DefaultFileMode();
        newFileModeRead_ = true;
    }
    return newFileMode_;
}

std::size_t OutputBatch::NameLimit(const std::string& folder)
{
    for (const auto& [known, limit] : nameLimits_)
        if (known == folder) return limit;
    nameLimits_.emplace_back(folder, FileNameLimit(folder));
    return nameLimits_.back().second;
}

void OutputBatch::Finish()
{
    std::string failure;
    for (const FileSystem& fileSystem : pending_) {
        if (failure.empty() && Durability().syncFileSystem(fileSystem.fd) != 0)
            failure = "Cannot write the files made in '" + fileSystem.folder + "': " + std::strerror(errno);
        ::close(fileSystem.fd);
    }
    pending_.clear();
    if (!failure.empty()) throw PdfLibError(kCannotWriteOutput, failure);
}

}  // namespace velmora::pdf
