#include "platform/ReadingLanes.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>
#include <thread>

#include "platform/LinkedPlace.h"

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
// As the kernel does, a path leading through more links than this is not followed on.
constexpr int kMostLinks = 40;

using Clock = std::chrono::steady_clock;
}  // namespace

// The job running on this thread, for Heard.
thread_local std::atomic<Clock::rep>* tHeard = nullptr;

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
    const auto mount = mountBusy_.find(queued.mount);
    const int mountBusy = mount == mountBusy_.end() ? 0 : mount->second;
    if (!queued.real.empty()) {
        const auto place = placeBusy_.find(queued.real);
        if (place != placeBusy_.end() && place->second >= limits_.perPlace)
            return false;
        if (mountBusy >= limits_.perMount)
            return false;
    }
    // A mount with nothing running may always start one, past `most` too: readings
    // stuck on other mounts, however many, hold up none of its own.
    if (mountBusy == 0)
        return true;
    if (busy_ >= limits_.most)
        return false;
    // The shared lanes, or one of the mount's own.
    return busy_ < limits_.shared || mountBusy < limits_.ownPerMount;
}

void ReadingLanes::Count(const Queued& queued, int step)
{
    busy_ += step;
    if ((mountBusy_[queued.mount] += step) == 0)
        mountBusy_.erase(queued.mount);
    if (queued.real.empty())
        return;
    if ((placeBusy_[queued.real] += step) == 0)
        placeBusy_.erase(queued.real);
}

void ReadingLanes::Add(Job job)
{
    // The mount by the place's text, from memory: its links are followed on a lane.
    Queued queued;
    queued.real = job.place;
    queued.mount = job.place.empty() ? std::string() : mountOf_(job.place);
    queued.followed = job.place.empty();
    queued.job = std::move(job);
    queued.added = Clock::now();
    std::vector<std::pair<Job, std::string>> failed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(queued));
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

bool ReadingLanes::MoveTo(Queued& current, std::string real, std::string mount)
{
    std::vector<std::pair<Job, std::string>> failed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (real == current.real && mount == current.mount)
            return true;
        // Counted where it now lies: it goes on here when that has room, else waits for
        // it first in the queue, and this thread takes the next job with room.
        Count(current, -1);
        current.real = std::move(real);
        current.mount = std::move(mount);
        if (!HasRoom(current)) {
            for (Running* running : running_)
                if (running->current == &current) {
                    End(*running);
                    break;
                }
            queue_.push_front(std::move(current));
            return false;
        }
        Count(current, +1);
        // The room it left on its former place and mount goes to the jobs waiting for it.
        failed = StartThoseWithRoom();
    }
    for (auto& [failedJob, why] : failed)
        if (failedJob.failed)
            failedJob.failed(why);
    return true;
}

bool ReadingLanes::FollowLinks(Queued& current)
{
    if (current.real.empty())
        return true;
    // Before any look at the disk: the mount the path's text lies on, by the table as it
    // is now (it may have been empty when the job was added).
    if (!MoveTo(current, current.real, mountOf_(current.real)))
        return false;
    for (int links = 0; !current.followed; ++links) {
        FollowedPath step = FollowFirstLink(current.real);
        current.followed = !step.linkFollowed || links + 1 >= kMostLinks;
        std::string mount = mountOf_(step.path);
        if (!MoveTo(current, std::move(step.path), std::move(mount)))
            return false;
    }
    return true;
}

bool ReadingLanes::TakeNext(Queued& current)
{
    auto next = queue_.begin();
    while (next != queue_.end() && !HasRoom(*next))
        ++next;
    if (next == queue_.end())
        return false;
    current = std::move(*next);
    queue_.erase(next);
    Count(current, +1);
    return true;
}

void ReadingLanes::Run(Job& job)
{
    std::string why;
    try {
        job.run();
        return;
    } catch (const std::exception& error) {
        why = error.what();
    } catch (...) {
        why = "an unknown error";
    }
    if (job.broke)
        job.broke(why);
}

void ReadingLanes::Begin(Running& running)
{
    running.heard = Clock::now().time_since_epoch().count();
    running.forgotten = false;
    running_.insert(&running);
}

void ReadingLanes::End(Running& running)
{
    running_.erase(&running);
}

void ReadingLanes::Heard()
{
    if (tHeard)
        tHeard->store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
}

void ReadingLanes::Work(Queued first)
{
    Queued current = std::move(first);
    Running running;
    running.current = &current;
    tHeard = &running.heard;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Begin(running);
    }
    for (;;) {
        mounts_.Refresh(kMountTableAge);
        // A job moved to a mount without room waits in the queue, counted nowhere.
        const bool ran = FollowLinks(current);
        if (ran) {
            Run(current.job);
            // What the job holds goes now, not under the lock nor with the next job.
            current.job.run = nullptr;
            current.job.failed = nullptr;
            current.job.broke = nullptr;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (ran) {
            Count(current, -1);
            End(running);
        }
        if (!TakeNext(current)) {
            tHeard = nullptr;
            return;
        }
        Begin(running);
    }
}

void ReadingLanes::Forget(const void* owner, unsigned id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto whose = [&](const Job& job) { return job.owner == owner && (id == 0 || job.id == id); };
    std::erase_if(queue_, [&](const Queued& queued) { return whose(queued.job); });
    for (Running* running : running_)
        if (whose(running->current->job))
            running->forgotten = true;
}

std::vector<std::string> ReadingLanes::NotAnswering() const
{
    const Clock::rep quietSince = (Clock::now() - limits_.quiet).time_since_epoch().count();
    std::lock_guard<std::mutex> lock(mutex_);
    // Whether any running job of each mount was heard from lately.
    std::map<std::string, bool> mountHeard;
    for (const Running* running : running_)
        mountHeard[running->current->mount] |= running->heard.load(std::memory_order_relaxed) > quietSince;
    std::vector<std::pair<Clock::time_point, std::string>> waiting;
    for (const Running* running : running_)
        if (!running->forgotten && running->current->job.waitedFor &&
            running->heard.load(std::memory_order_relaxed) <= quietSince && !running->current->job.place.empty())
            waiting.emplace_back(running->current->added, running->current->job.place);
    for (const Queued& queued : queue_) {
        const auto mount = mountHeard.find(queued.mount);
        if (mount != mountHeard.end() && !mount->second && queued.job.waitedFor && !queued.job.place.empty() &&
            queued.added.time_since_epoch().count() <= quietSince)
            waiting.emplace_back(queued.added, queued.job.place);
    }
    std::sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> places;
    for (auto& [added, place] : waiting)
        places.push_back(std::move(place));
    return places;
}

int ReadingLanes::Threads() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_;
}

}  // namespace velmora
