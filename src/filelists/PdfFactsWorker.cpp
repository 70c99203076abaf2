#include "filelists/PdfFactsWorker.h"

#include "filelists/PdfInfoSource.h"

namespace velmora {

PdfFactsWorker::PdfFactsWorker(PdfInfoSource& source, Deliver deliver)
    : source_(source), deliver_(std::move(deliver)), thread_([this] { Run(); })
{
}

PdfFactsWorker::~PdfFactsWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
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
    return queue_.empty() && !busy_;
}

void PdfFactsWorker::Run()
{
    std::vector<PdfFactsResult> results;
    unsigned generation = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        busy_ = true;
        while (!queue_.empty() && !stopping_) {
            Job job = std::move(queue_.front());
            queue_.pop_front();
            // A new generation starts a new delivery, so that each carries one.
            if (!results.empty() && job.generation != generation) {
                lock.unlock();
                deliver_(generation, std::exchange(results, {}));
                lock.lock();
            }
            generation = job.generation;
            lock.unlock();
            results.push_back({job.read.arrayIndex, source_.Read(job.read.path)});
            const bool full = results.size() >= kResultsPerDelivery;
            lock.lock();
            if (full || queue_.empty()) {
                lock.unlock();
                deliver_(generation, std::exchange(results, {}));
                lock.lock();
            }
        }
        busy_ = false;
    }
}

}  // namespace velmora
