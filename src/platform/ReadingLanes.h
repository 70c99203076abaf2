// The threads that every reading beside the window runs on, shared by the whole
// program and bounded, so that readings stuck on mounts that do not answer, however
// many such mounts, can neither hold up the readings of other mounts nor make threads
// without end:
//
//  - at most `perPlace` jobs of one place (the folder or file a job reads) run at once
//    and at most `perMount` of one mount; `shared` lanes are shared by all mounts, and
//    besides them each mount may hold `ownPerMount` lanes of its own while there are
//    fewer than `most` threads in all. A mount with no job running may always start
//    one, past `most` too: readings stuck on any number of mounts fill the shared lanes
//    and their own, and every other mount still starts a job at once, so the threads
//    are never more than `most` and one for each mount besides. No clock decides what
//    runs, only the jobs starting and ending. A job that reads no place counts as
//    one of a mount of its own. A job waits in its queue until it has room, while the
//    jobs behind it that have room go ahead;
//  - a job's mount is the one its place really lies on: its symbolic links are followed
//    on a lane (each look at the disk on the lanes of the mount it touches), the window
//    only reads the table of mounts in memory (MountTable), which may be empty at first;
//    the room a job leaves when it moves to another mount goes at once to the jobs
//    waiting for it;
//  - a thread runs a job and then the next that has room, and ends when none has: an
//    idle program keeps no thread here;
//  - a thread that cannot be made (the session's task limit) fails its job with a
//    message naming its place; the program goes on;
//  - whatever a job throws fails that job alone (`broke`), and its thread goes on to
//    the next job: nothing a reading meets ends the program;
//  - the threads run nicer than the window's thread, which a busy machine then serves
//    first;
//  - the lanes say which wanted jobs wait on a folder that does not answer (NotAnswering):
//    a job running that has not been heard from (Heard: it looked whether it is still
//    wanted) for `quiet`, or one waiting for room on a mount whose every running job has
//    been quiet that long. This is only told to the person; it never decides what runs.
//
// Nothing here is ever waited for: a job stuck in a call that does not return keeps
// its thread and its room until it does.
#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/MountTable.h"

namespace velmora {

class ReadingLanes {
public:
    struct Limits {
        int perPlace = 2;
        int perMount = 6;
        int shared = 16;
        int ownPerMount = 2;
        int most = 64;
        // How long a job may go unheard from before its folder counts as not answering:
        // longer than a look at a slow but answering share takes.
        std::chrono::milliseconds quiet{2000};
    };
    // The mount holding a place by its text; the default asks the kernel's table of
    // mounts (a copy in memory).
    using MountOf = std::function<std::string(const std::string& place)>;

    struct Job {
        // The path the job reads (native form); empty for one that reads no place.
        std::string place;
        // Whose job it is and its number there (Forget).
        const void* owner = nullptr;
        unsigned id = 0;
        std::function<void()> run;
        // Called instead of `run` when no thread could be made for it, with why.
        std::function<void(const std::string& why)> failed;
        // Called on the job's lane when `run` threw, with what it threw.
        std::function<void(const std::string& why)> broke;
        // Whether someone waits for its answer (NotAnswering names only such jobs); a
        // look made in the background is not.
        bool waitedFor = true;
    };

    explicit ReadingLanes(Limits limits, MountOf mountOf = {});
    // The program's lanes; never destroyed, since a stuck job may outlive everything.
    static ReadingLanes& Program();
    ReadingLanes(const ReadingLanes&) = delete;
    ReadingLanes& operator=(const ReadingLanes&) = delete;

    void Add(Job job);
    // The queued jobs of that owner (only that one of its jobs, unless `id` is 0) never
    // run; those running go on.
    void Forget(const void* owner, unsigned id = 0);
    // The threads running jobs now.
    int Threads() const;
    // The job running on the calling thread is still going (it looked whether it is
    // wanted between its steps); nothing on a thread that runs no job.
    static void Heard();
    // The places of the jobs still wanted (not forgotten) that wait on a folder that does
    // not answer, the one added last first.
    std::vector<std::string> NotAnswering() const;

private:
    struct Queued {
        // Where the job's place really lies as far as its links were followed, and
        // whether they all were; its mount.
        std::string real;
        bool followed = false;
        std::string mount;
        Job job;
        std::chrono::steady_clock::time_point added;
    };
    // A job on a lane as NotAnswering sees it; its thread owns it.
    struct Running {
        const Queued* current = nullptr;
        std::atomic<std::chrono::steady_clock::rep> heard{0};
        bool forgotten = false;
    };
    // Under the lock: the job on this thread's `running` is counted as begun, or as ended.
    void Begin(Running& running);
    void End(Running& running);
    bool HasRoom(const Queued& queued) const;
    void Count(const Queued& queued, int step);
    // Starts a thread for each queued job with room; returns those that got none, with why.
    std::vector<std::pair<Job, std::string>> StartThoseWithRoom();
    // Moves the running job to that place and mount; false when they have no room, and
    // the job then waits for it in the queue.
    bool MoveTo(Queued& current, std::string real, std::string mount);
    // Follows the job's links, each look at the disk on the lanes of the mount it
    // touches; false when the job was moved to a mount without room.
    bool FollowLinks(Queued& current);
    // Under the lock: the next queued job with room, taken off the queue and counted.
    bool TakeNext(Queued& current);
    // Runs the job; what it throws goes to its `broke`.
    static void Run(Job& job);
    void Work(Queued first);

    const Limits limits_;
    MountOf mountOf_;
    MountTable mounts_;
    mutable std::mutex mutex_;
    std::deque<Queued> queue_;
    std::map<std::string, int> placeBusy_;
    std::map<std::string, int> mountBusy_;
    int busy_ = 0;
    std::set<Running*> running_;
};

}  // namespace velmora
