#include "filelists/PdfFactsWorker.h"

#include <sys/stat.h>

#include <optional>

#include <wx/log.h>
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

struct PdfFactsWorker::Queue {
    struct Job {
        unsigned generation;
        PendingPdfRead read;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    // Results read and not yet delivered, of one generation; every reader adds to them,
    // so that a reader stuck in a file holds back no other file's facts.
    std::vector<PdfFactsResult> outbox;
    unsigned outboxGeneration = 0;
    std::chrono::steady_clock::time_point outboxSince;
    int readers = 0;  // started and not ended
    int busy = 0;     // reading a file
    int delivering = 0;
};

namespace {

using Ticket = ReadingsBesideWindow::Ticket;

// Hands the gathered results to the window's thread; called with the lock held, which
// it lets go of while handing them on.
template <typename Queue>
void Flush(Queue& queue, std::unique_lock<std::mutex>& lock, const Ticket& ticket,
           const PdfFactsWorker::Deliver& deliver)
{
    if (queue.outbox.empty())
        return;
    std::vector<PdfFactsResult> results = std::exchange(queue.outbox, {});
    const unsigned generation = queue.outboxGeneration;
    ++queue.delivering;
    lock.unlock();
    ticket.Deliver(
        [deliver, generation, results = std::move(results)]() mutable { deliver(generation, std::move(results)); });
    lock.lock();
    --queue.delivering;
}

// One reader: reads queued files until none is left (or it is no longer wanted), then
// hands on what it gathered and ends.
template <typename Queue>
void ReadQueued(const Ticket& ticket, Queue& queue, PdfInfoSource& source, const PdfFactsWorker::Deliver& deliver)
{
    std::unique_lock<std::mutex> lock(queue.mutex);
    for (;;) {
        if (!ticket.Wanted())
            break;
        if (queue.jobs.empty()) {
            if (queue.outbox.empty())
                break;
            // A reader with nothing to read hands on what the others gathered once it
            // has waited long enough.
            if (!queue.wake.wait_until(lock, queue.outboxSince + PdfFactsWorker::kDeliveryDelay,
                                       [&] { return !queue.jobs.empty(); }))
                Flush(queue, lock, ticket, deliver);
            continue;
        }
        auto job = std::move(queue.jobs.front());
        queue.jobs.pop_front();
        ++queue.busy;
        lock.unlock();
        PdfFactsResult result = PdfFactsWorker::ReadCurrent(source, job.read);
        lock.lock();
        --queue.busy;
        // Each delivery carries one generation.
        if (!queue.outbox.empty() && queue.outboxGeneration != job.generation)
            Flush(queue, lock, ticket, deliver);
        if (queue.outbox.empty())
            queue.outboxSince = std::chrono::steady_clock::now();
        queue.outboxGeneration = job.generation;
        queue.outbox.push_back(std::move(result));
        if (queue.outbox.size() >= PdfFactsWorker::kResultsPerDelivery || (queue.jobs.empty() && queue.busy == 0)
            || std::chrono::steady_clock::now() - queue.outboxSince >= PdfFactsWorker::kDeliveryDelay)
            Flush(queue, lock, ticket, deliver);
        else
            queue.wake.notify_all();  // a reader waiting to hand on times the delivery
    }
    --queue.readers;
}

}  // namespace

PdfFactsWorker::PdfFactsWorker(PdfInfoSource& source, ReadingsBesideWindow::Post post, Deliver deliver)
    : source_(source), deliver_(std::move(deliver)), queue_(std::make_shared<Queue>()), readers_(std::move(post))
{
}

void PdfFactsWorker::Enqueue(unsigned generation, std::vector<PendingPdfRead> reads)
{
    if (reads.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        for (PendingPdfRead& read : reads)
            queue_->jobs.push_back({generation, std::move(read)});
    }
    queue_->wake.notify_all();
    StartReaders();
}

void PdfFactsWorker::StartReaders()
{
    for (;;) {
        wxString place;
        {
            std::lock_guard<std::mutex> lock(queue_->mutex);
            if (queue_->readers >= kReaders || static_cast<size_t>(queue_->readers) >= queue_->jobs.size())
                return;
            ++queue_->readers;
            // The folder of the next file: the readers of one folder share its lane.
            place = queue_->jobs.front().read.path.BeforeLast('/').Clone();
        }
        readers_.Start(
            place,
            [queue = queue_, &source = source_, deliver = deliver_](const Ticket& ticket) {
                ReadQueued(ticket, *queue, source, deliver);
            },
            [queue = queue_](const wxString& message) {
                {
                    std::lock_guard<std::mutex> lock(queue->mutex);
                    --queue->readers;
                }
                wxLogError("%s", message);
            });
    }
}

void PdfFactsWorker::DropQueued()
{
    std::lock_guard<std::mutex> lock(queue_->mutex);
    queue_->jobs.clear();
}

bool PdfFactsWorker::IsIdle() const
{
    std::lock_guard<std::mutex> lock(queue_->mutex);
    return queue_->jobs.empty() && queue_->busy == 0 && queue_->outbox.empty() && queue_->delivering == 0;
}

}  // namespace velmora
