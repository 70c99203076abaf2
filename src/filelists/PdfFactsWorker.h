// Reads the PDF facts of newly added files on a worker thread, so that a list shows
// its new rows at once and fills their PDF columns as the facts arrive.
//
// The worker hands its results to `deliver` on the worker thread, in small batches; a
// window passes them on to its own thread (CallAfter) and stores them there. The
// generation given with each job comes back with its results, so that a list can drop
// the facts of records it has freed in the meantime.
#pragma once
#include <condition_variable>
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
};

class PdfFactsWorker {
public:
    using Deliver = std::function<void(unsigned generation, std::vector<PdfFactsResult> results)>;
    static constexpr size_t kResultsPerDelivery = 32;

    PdfFactsWorker(PdfInfoSource& source, Deliver deliver);
    // Stops after the file being read and waits for the thread.
    ~PdfFactsWorker();
    PdfFactsWorker(const PdfFactsWorker&) = delete;
    PdfFactsWorker& operator=(const PdfFactsWorker&) = delete;

    void Enqueue(unsigned generation, std::vector<PendingPdfRead> reads);
    // Forgets every job not yet started.
    void DropQueued();
    // True when no job is queued or being read.
    bool IsIdle() const;

private:
    struct Job {
        unsigned generation;
        PendingPdfRead read;
    };
    void Run();

    PdfInfoSource& source_;
    Deliver deliver_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace velmora
