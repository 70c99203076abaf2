#include "platform/ReadingLanes.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

namespace velmora {

namespace {
// How old the copy of the mount table may be when a job starts.
constexpr std::chrono::seconds kMountTableAge{2};
// How much nicer than the window's thread the readings run.
constexpr int kNicerThanTheWindow = 5;

// A reading gives way to the window's thread (the process's first): on a busy machine
// keys, hover and paints are answered first, and the reading takes the time left.
// Linux keeps a nice value per thread, and raising one's own is always allowed.
void RunBelowTheWindow()
{
    errno = 0;
    const int window = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    if (errno != 0)
        return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), std::min(window + kNicerThanTheWindow, 19));
}
}  // namespace

ReadingLanes::ReadingLanes(Limits limits, MountOf mountOf) : limits_(limits), mountOf_(std::move(mountOf))
{
    if (!mountOf_)
        mountOf_ = [this](const std::string& place) { return mounts_.Holding(place); };
}

ReadingLanes& ReadingLanes::Program()
{
    static ReadingLanes* lanes = new ReadingLanes(Limits{});
    return *lanes;
}

bool ReadingLanes::HasRoom(const Queued& queued) const
{
    if (busy_ >= limits_.all)
        return false;
    if (queued.job.place.empty())
        return true;
    const auto place = placeBusy_.find(queued.job.place);
    if (place != placeBusy_.end() && place->second >= limits_.perPlace)
        return false;
    const auto mount = mountBusy_.find(queued.mount);
    return mount == mountBusy_.end() || mount->second < limits_.perMount;
}

void ReadingLanes::Count(const Queued& queued, int step)
{
    busy_ += step;
    if (queued.job.place.empty())
        return;
    if ((placeBusy_[queued.job.place] += step) == 0)
        placeBusy_.erase(queued.job.place);
    if ((mountBusy_[queued.mount] += step) == 0)
        mountBusy_.erase(queued.mount);
}

void ReadingLanes::Add(Job job)
{
    std::string mount = job.place.empty() ? std::string() : mountOf_(job.place);
    std::vector<std::pair<Job, std::string>> failed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({std::move(mount), std::move(job)});
        failed = StartThoseWithRoom();
    }
    for (auto& [failedJob, why] : failed)
        if (failedJob.failed)
            failedJob.failed(why);
}

std::vector<std::pair<ReadingLanes::Job, std::string>> ReadingLanes::StartThoseWithRoom()
{
    std::vector<std::pair<Job, std::string>> failed;
    for (auto queued = queue_.begin(); queued != queue_.end();) {
        if (!HasRoom(*queued)) {
            ++queued;
            continue;
        }
        // The thread holds its own job, and the lanes, which are never destroyed.
        auto taken = std::make_shared<Queued>(std::move(*queued));
        queued = queue_.erase(queued);
        Count(*taken, +1);
        try {
            std::thread([this, taken] {
                RunBelowTheWindow();
                Work(std::move(*taken));
            }).detach();
        } catch (const std::system_error& error) {
            Count(*taken, -1);
            failed.emplace_back(std::move(taken->job), error.what());
        }
    }
    return failed;
}

void ReadingLanes::Work(Queued first)
{
    Queued current = std::move(first);
    for (;;) {
        mounts_.Refresh(kMountTableAge);
        current.job.run();
        // What the job holds goes now, not under the lock nor with the next job.
        current.job.run = nullptr;
        current.job.failed = nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        Count(current, -1);
        auto next = queue_.begin();
        while (next != queue_.end() && !HasRoom(*next))
            ++next;
        if (next == queue_.end())
            return;
        current = std::move(*next);
        queue_.erase(next);
        Count(current, +1);
    }
}

void ReadingLanes::Forget(const void* owner, unsigned id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(queue_,
                  [&](const Queued& queued) { return queued.job.owner == owner && (id == 0 || queued.job.id == id); });
}

int ReadingLanes::Threads() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_;
}

}  // namespace velmora
