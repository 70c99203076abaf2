#include "filelists/PdfFactsWorker.h"

#include <sys/stat.h>

#include <optional>

#include <wx/strconv.h>

#include "engine/PdfInfoReader.h"
#include "engine/PdfInfoSource.h"

namespace velmora {

namespace {

// A file changing under every reading is given up on after this many.
constexpr int kReadAttempts = 3;

struct FileVersion {
    bool regular = false;
    std::int64_t size = 0;
    std::int64_t lastWriteTime = 0;
    bool operator==(const FileVersion&) const = default;
};

// The version of the file the path names now (links followed); none when it is gone.
std::optional<FileVersion> VersionOf(const wxString& path)
{
    const wxCharBuffer native = path.mb_str(*wxConvFileName);
    struct stat info {};
    if (!native.data() || ::stat(native.data(), &info) != 0)
        return std::nullopt;
    return FileVersion{S_ISREG(info.st_mode), static_cast<std::int64_t>(info.st_size),
                       static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

}  // namespace

PdfFactsResult PdfFactsWorker::ReadCurrent(PdfInfoSource& source, const PendingPdfRead& read)
{
    PdfFactsResult result{read.arrayIndex, UnreadablePdfInfo(), read.size, read.lastWriteTime};
    std::optional<FileVersion> before = VersionOf(read.path);
    for (int attempt = 0; attempt < kReadAttempts && before; ++attempt) {
        result.size = before->size;
        result.lastWriteTime = before->lastWriteTime;
        if (!before->regular) {
            // Opening a FIFO or a device as a PDF could wait for ever.
            result.info = UnreadablePdfInfo();
            return result;
        }
        result.info = source.Read(read.path);
        std::optional<FileVersion> after = VersionOf(read.path);
        if (after == before)
            return result;
        before = after;  // replaced or rewritten while read: its new version is read
    }
    result.info = UnreadablePdfInfo();
    return result;
}

PdfFactsWorker::PdfFactsWorker(PdfInfoSource& source, Deliver deliver)
    : source_(source), deliver_(std::move(deliver))
{
    for (int reader = 0; reader < kReaders; ++reader)
        readers_.emplace_back([this] { Run(); });
}

PdfFactsWorker::~PdfFactsWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& reader : readers_)
        reader.join();
}

void PdfFactsWorker::Enqueue(unsigned generation, std::vector<PendingPdfRead> reads)
{
    if (reads.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (PendingPdfRead& read : reads)
            queue_.push_back({generation, std::move(read)});
    }
    wake_.notify_all();
}

void PdfFactsWorker::DropQueued()
{
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

bool PdfFactsWorker::IsIdle() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && busy_ == 0 && outbox_.empty() && delivering_ == 0;
}

void PdfFactsWorker::Flush(std::unique_lock<std::mutex>& lock)
{
    if (outbox_.empty())
        return;
    std::vector<PdfFactsResult> results = std::exchange(outbox_, {});
    const unsigned generation = outboxGeneration_;
    ++delivering_;
    lock.unlock();
    deliver_(generation, std::move(results));
    lock.lock();
    --delivering_;
}

void PdfFactsWorker::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // A reader with nothing to read hands on what the others gathered once it has
        // waited long enough.
        if (outbox_.empty())
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        else if (!wake_.wait_until(lock, outboxSince_ + kDeliveryDelay,
                                   [this] { return stopping_ || !queue_.empty(); }))
            Flush(lock);
        if (stopping_)
            return;
        if (queue_.empty())
            continue;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        PdfFactsResult result = ReadCurrent(source_, job.read);
        lock.lock();
        --busy_;
        if (stopping_)
            return;
        // Each delivery carries one generation.
        if (!outbox_.empty() && outboxGeneration_ != job.generation)
            Flush(lock);
        if (outbox_.empty())
            outboxSince_ = std::chrono::steady_clock::now();
        outboxGeneration_ = job.generation;
        outbox_.push_back(std::move(result));
        if (outbox_.size() >= kResultsPerDelivery || (queue_.empty() && busy_ == 0) ||
            std::chrono::steady_clock::now() - outboxSince_ >= kDeliveryDelay)
            Flush(lock);
        else
            wake_.notify_all();  // an idle reader times the delivery
    }
}

}  // namespace velmora
