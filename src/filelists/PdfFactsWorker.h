// Reads the PDF facts of newly listed files beside the window's thread, so that a list
// shows its new rows at once and fills their PDF columns as the facts arrive.
//
// The worker hands its results to `deliver` on a reading thread, in small batches; a
// window passes them on to its own thread (UiCaller) and stores them there. The
// generation given with each job comes back with its results, so that a list can drop
// the facts of records it has freed in the meantime.
//
// Several readers share the queue: a file whose reading blocks (a hung network mount)
// holds up its own row only. Only regular files are handed to the source: a FIFO, a
// device or a folder named like a PDF gets the unreadable facts without being opened.
// Each result names the version of the file it was read from (size and modification
// time); a file that changes while it is read is read again.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/PdfInfoRecord.h"
#include "filelists/FileItemStore.h"

namespace velmora {

class PdfInfoSource;

struct PdfFactsResult {
    int arrayIndex;
    PdfInfoRecord info;
    // The version of the file the facts belong to; a record showing another version
    // takes these along with the facts.
    std::int64_t size = 0;
    std::int64_t lastWriteTime = 0;
};

class PdfFactsWorker {
public:
    using Deliver = std::function<void(unsigned generation, std::vector<PdfFactsResult> results)>;
    static constexpr size_t kResultsPerDelivery = 32;
    static constexpr int kReaders = 3;
    // Results wait at most this long for more to join them.
    static constexpr std::chrono::milliseconds kDeliveryDelay{30};

    PdfFactsWorker(PdfInfoSource& source, Deliver deliver);
    // Stops after the files being read and waits for the readers.
    ~PdfFactsWorker();
    PdfFactsWorker(const PdfFactsWorker&) = delete;
    PdfFactsWorker& operator=(const PdfFactsWorker&) = delete;

    void Enqueue(unsigned generation, std::vector<PendingPdfRead> reads);
    // Forgets every job not yet started.
    void DropQueued();
    // True when no job is queued or being read.
    bool IsIdle() const;

    // The facts of one file as it is now, read on the calling thread.
    static PdfFactsResult ReadCurrent(PdfInfoSource& source, const PendingPdfRead& read);

private:
    struct Job {
        unsigned generation;
        PendingPdfRead read;
    };
    void Run();
    // Hands the gathered results on; called with the lock held, which it lets go of
    // while delivering.
    void Flush(std::unique_lock<std::mutex>& lock);

    PdfInfoSource& source_;
    Deliver deliver_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    // Results read and not yet delivered, of one generation; every reader adds to them,
    // so that a reader stuck in a file holds back no other file's facts.
    std::vector<PdfFactsResult> outbox_;
    unsigned outboxGeneration_ = 0;
    std::chrono::steady_clock::time_point outboxSince_;
    int busy_ = 0;
    int delivering_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> readers_;
};

}  // namespace velmora
