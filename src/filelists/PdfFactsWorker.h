// Reads the PDF facts of newly listed files beside the window's thread, so that a list
// shows its new rows at once and fills their PDF columns as the facts arrive.
//
// The worker hands its results to `deliver` on the window's thread, in small batches.
// The generation given with each job comes back with its results, so that a list can
// drop the facts of records it has freed in the meantime.
//
// Several readers share the queue, each a reading beside the window
// (ReadingsBesideWindow) that ends when the queue is empty: a file whose reading blocks
// (a hung network mount) holds up its own row only, and the worker, owned by its list,
// goes at once with it, never waiting for a reader. Only regular files are handed to the source: a FIFO, a
// device or a folder named like a PDF gets the unreadable facts without being opened.
// Each result names the version of the file it was read from (size and modification
// time); a file that changes while it is read is read again.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/PdfInfoRecord.h"
#include "filelists/FileItemStore.h"
#include "platform/ReadingsBesideWindow.h"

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

    // `source` outlives every reader (the program's). `post` hands work to the window's
    // thread, where `deliver` is called.
    PdfFactsWorker(PdfInfoSource& source, ReadingsBesideWindow::Post post, Deliver deliver);
    // Nothing more is delivered; readers stop after the file they read, never waited for.
    ~PdfFactsWorker() = default;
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
    struct Queue;
    // Starts another reader while there are fewer than kReaders and work waits.
    void StartReaders();

    PdfInfoSource& source_;
    Deliver deliver_;
    std::shared_ptr<Queue> queue_;
    ReadingsBesideWindow readers_;
};

}  // namespace velmora
