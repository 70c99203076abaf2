#include "platform/ReadingsBesideWindow.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TempDir.h"

namespace velmora {
namespace {

// The window's thread: work posted to it waits until the test runs it.
struct Window {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::function<void()>> queued;
    size_t posted = 0;

    ReadingsBesideWindow::Post Poster()
    {
        return [this](std::function<void()> work) {
            std::lock_guard<std::mutex> lock(mutex);
            queued.push_back(std::move(work));
            ++posted;
            changed.notify_all();
        };
    }
    bool WaitPosted(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return posted >= count; });
    }
    void RunQueued()
    {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard<std::mutex> lock(mutex);
            work.swap(queued);
        }
        for (std::function<void()>& one : work)
            one();
    }
    size_t Posted()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return posted;
    }
};

// A call that does not return until the gate opens; counts who came in.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int entered = 0;

    void Pass()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++entered;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool WaitEntered(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return entered >= count; });
    }
    int Entered()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entered;
    }
};

// The threads of this process now.
int TasksNow()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(tasks, std::filesystem::directory_iterator()));
}

bool WaitFor(const std::function<bool()>& done)
{
    for (int wait = 0; wait < 3000 && !done(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// The window's side of a reading: an answer is used on the window's thread only while
// its reading is wanted, even when it was dropped on its way there; dropping one
// reading leaves the others.
TEST(ReadingsBesideWindowTest, AnAnswerDroppedOnItsWayIsNotUsedAndOthersStillAre)
{
    Window window;
    std::vector<int> used;
    ReadingsBesideWindow readings(window.Poster());
    const unsigned first = readings.Start<int>(
        wxString(), [](const ReadingsBesideWindow::Ticket&) { return 1; }, [&](int answer) { used.push_back(answer); });
    readings.Start<int>(
        wxString(), [](const ReadingsBesideWindow::Ticket&) { return 2; }, [&](int answer) { used.push_back(answer); });
    ASSERT_TRUE(window.WaitPosted(2));
    EXPECT_TRUE(readings.AnyWanted());
    readings.Drop(first);  // its answer is already on its way
    window.RunQueued();
    EXPECT_EQ(used, (std::vector<int>{2}));
    EXPECT_FALSE(readings.AnyWanted());

    // Dropped before it answers: nothing is even posted.
    Gate gate;
    const unsigned stuck = readings.Start<int>(
        wxString(),
        [&gate](const ReadingsBesideWindow::Ticket&) {
            gate.Pass();
            return 3;
        },
        [&](int answer) { used.push_back(answer); });
    ASSERT_TRUE(gate.WaitEntered(1));
    readings.DropAll();
    EXPECT_FALSE(readings.IsWanted(stuck));
    gate.Open();
    ASSERT_TRUE(WaitFor([] { return ReadingLanes::Program().Threads() == 0; }));
    EXPECT_EQ(window.Posted(), 2u);
}

// Fifty readings stuck on one mount take no more threads than its lane allows, and
// hold up no reading of another mount; a reading asked to stop stops at its next step;
// once the owner goes, nothing more is delivered and no reading still waiting starts.
TEST(ReadingsBesideWindowTest, StuckReadingsKeepToTheirMountsLaneStopWhenDroppedAndDeliverNothingOnceTheOwnerGoes)
{
    // A mount is the path's first folder.
    ReadingLanes lanes({/*perPlace=*/2, /*perMount=*/3, /*shared=*/6},
                       [](const std::string& place) { return place.substr(0, place.find('/', 1)); });
    Window window;
    auto readings = std::make_unique<ReadingsBesideWindow>(window.Poster(), lanes);
    // A thread made and ended first: a sanitizer's runtime starts a thread of its own at
    // the process's first thread, which is no thread of the lanes.
    std::thread([] {}).join();
    const int tasksBefore = TasksNow();

    auto hung = std::make_shared<Gate>();
    std::atomic<int> hungUsed{0};
    for (int job = 0; job < 50; ++job)
        readings->Start<int>(
            wxString::Format("/hung/%d", job % 10),
            [hung](const ReadingsBesideWindow::Ticket&) {
                hung->Pass();
                return 0;
            },
            [&](int) { ++hungUsed; });
    ASSERT_TRUE(hung->WaitEntered(3));

    int fineUsed = 0;
    for (int job = 0; job < 20; ++job)
        readings->Start<int>(
            wxString::Format("/fine/%d", job % 2), [](const ReadingsBesideWindow::Ticket&) { return 1; }, [&](int one) { fineUsed += one; });
    ASSERT_TRUE(window.WaitPosted(20)) << "readings of another mount waited for the stuck one";
    window.RunQueued();
    EXPECT_EQ(fineUsed, 20);
    EXPECT_EQ(hung->Entered(), 3) << "more stuck readings than the mount's lane";
    ASSERT_TRUE(WaitFor([&] { return lanes.Threads() == 3; }));
    EXPECT_TRUE(WaitFor([&] { return TasksNow() - tasksBefore <= 3; })) << "threads left beyond the stuck readings";

    // A reading that steps until it is no longer wanted.
    std::atomic<int> steps{0};
    std::atomic<bool> stopped{false};
    const unsigned stepping = readings->Start(wxString(), [&](const ReadingsBesideWindow::Ticket& ticket) {
        while (ticket.Wanted())
            ++steps;
        stopped = true;
    });
    ASSERT_TRUE(WaitFor([&] { return steps > 0; }));
    readings->Drop(stepping);
    EXPECT_TRUE(WaitFor([&] { return stopped.load(); })) << "a dropped reading went on";

    // The owner goes while three readings are stuck and 47 wait: the stuck ones end
    // when let go, deliver nothing, and those waiting never start.
    const size_t postedBefore = window.Posted();
    readings.reset();
    hung->Open();
    ASSERT_TRUE(WaitFor([&] { return lanes.Threads() == 0; }));
    window.RunQueued();
    EXPECT_EQ(hungUsed.load(), 0);
    EXPECT_EQ(hung->Entered(), 3) << "a reading of an owner that went started";
    EXPECT_EQ(window.Posted(), postedBefore) << "a reading of an owner that went posted its answer";
}

// A reading that gets no thread (the task limit reached) says so on the window's thread:
// by default naming the place it would have read; readings that are the checks before
// a job name the job that could not start, and not the folder they would have looked at.
// The limit binds a process of a user other than root only, so a child of the test's
// runs as nobody under it and writes back what its failed readings said.
TEST(ReadingsBesideWindowTest, AReadingThatGetsNoThreadNamesTheCauseAndItsJob)
{
    const struct {
        const char* name;
        const char* job;  // "" for the default
        const char* says;
    } cases[] = {
        {"a folder's reading", "",
         "\"/srv/share/out\" could not be read: the system gives the program no more threads ("},
        {"the checks before a merge", "The merge could not start: the system gives the program no more threads (%s).",
         "The merge could not start: the system gives the program no more threads ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int said[2];
        ASSERT_EQ(pipe(said), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(said[0]);
            const rlimit none{1, 1};
            if ((geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) || setrlimit(RLIMIT_NPROC, &none) != 0)
                _exit(3);
            Window window;
            ReadingLanes lanes(ReadingLanes::Limits{});
            ReadingsBesideWindow readings(window.Poster(), lanes);
            if (*c.job)
                readings.SayNoThreadAs(c.job);
            std::string message = "(no message)";
            bool ran = false;
            readings.Start(
                "/srv/share/out", [&](const ReadingsBesideWindow::Ticket&) { ran = true; },
                [&](const wxString& text) { message = text.utf8_string(); });
            window.RunQueued();
            if (ran)
                message = "(the reading ran)";
            const ssize_t written = write(said[1], message.data(), message.size());
            _exit(written == static_cast<ssize_t>(message.size()) ? 0 : 4);
        }
        close(said[1]);
        std::string message;
        char buffer[512];
        for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, static_cast<size_t>(n));
        close(said[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(message.rfind(c.says, 0), 0u) << message;
        if (*c.job)
            EXPECT_EQ(message.find("/srv/share/out"), std::string::npos) << message;
    }
}

// Readings of `folders` folders on each of `mounts` mounts ("/hung<mount>/<folder>")
// that stay in the gate until it opens; they hold the gate, which a failed test leaves
// them in.
void StartStuckReadings(ReadingsBesideWindow& readings, const std::shared_ptr<Gate>& gate, int mounts, int folders)
{
    for (int mount = 0; mount < mounts; ++mount)
        for (int folder = 0; folder < folders; ++folder)
            readings.Start<int>(
                wxString::Format("/hung%d/%d", mount, folder),
                [gate](const ReadingsBesideWindow::Ticket&) {
                    gate->Pass();
                    return 0;
                },
                [](int) {});
}

// Readings stuck on ten mounts that do not answer, eight each: they fill the shared
// lanes and their mounts' own, the threads stay bounded, and the readings of a mount
// that answers all come. The window's thread has no table of mounts yet (as at the
// program's start), so every reading is first counted on "/" and moves to its mount on
// its lane: the room it leaves there goes to the readings waiting behind it.
TEST(ReadingsBesideWindowTest, ReadingsStuckOnTenMountsHoldUpNoReadingOfAnother)
{
    // A mount is the path's first folder, once the table is read beside the window.
    const std::thread::id windowThread = std::this_thread::get_id();
    ReadingLanes lanes(ReadingLanes::Limits{}, [windowThread](const std::string& place) {
        return std::this_thread::get_id() == windowThread ? std::string("/") : place.substr(0, place.find('/', 1));
    });
    Window window;
    ReadingsBesideWindow readings(window.Poster(), lanes);
    auto hung = std::make_shared<Gate>();
    StartStuckReadings(readings, hung, 10, 8);
    ASSERT_TRUE(hung->WaitEntered(16));

    int fineUsed = 0;
    for (int job = 0; job < 20; ++job)
        readings.Start<int>(
            wxString::Format("/fine/%d", job % 4), [](const ReadingsBesideWindow::Ticket&) { return 1; },
            [&](int one) { fineUsed += one; });
    ASSERT_TRUE(window.WaitPosted(20)) << "readings of a mount that answers waited for ten stuck mounts";
    window.RunQueued();
    EXPECT_EQ(fineUsed, 20);
    // The shared lanes, and at most the mount's own of each mount besides.
    const ReadingLanes::Limits limits;
    EXPECT_LE(hung->Entered(), limits.shared + 10 * limits.ownPerMount);
    EXPECT_LE(lanes.Threads(), limits.most);

    readings.DropAll();
    hung->Open();
    ASSERT_TRUE(WaitFor([&] { return lanes.Threads() == 0; }));
}

// Readings stuck on thirty or a hundred mounts that do not answer, three folders each,
// take more than all the lanes shared and own: a reading of a mount with nothing
// running still starts at once, and the threads stay bounded, one per mount past the
// most.
TEST(ReadingsBesideWindowTest, ReadingsStuckOnAnyNumberOfMountsLeaveAReadingOfAFreshMountStartingAtOnce)
{
    for (const int mounts : {30, 100}) {
        SCOPED_TRACE(std::to_string(mounts) + " mounts");
        ReadingLanes lanes(ReadingLanes::Limits{},
                           [](const std::string& place) { return place.substr(0, place.find('/', 1)); });
        Window window;
        ReadingsBesideWindow readings(window.Poster(), lanes);
        auto hung = std::make_shared<Gate>();
        StartStuckReadings(readings, hung, mounts, 3);
        const ReadingLanes::Limits limits;
        ASSERT_TRUE(hung->WaitEntered(limits.most)) << "the stuck readings did not take the lanes";

        bool freshUsed = false;
        readings.Start<int>(
            "/fresh/folder", [](const ReadingsBesideWindow::Ticket&) { return 1; }, [&](int) { freshUsed = true; });
        ASSERT_TRUE(window.WaitPosted(1)) << "a reading of a fresh mount waited for the stuck ones";
        window.RunQueued();
        EXPECT_TRUE(freshUsed);
        EXPECT_LE(lanes.Threads(), limits.most + mounts);

        readings.DropAll();
        hung->Open();
        ASSERT_TRUE(WaitFor([&] { return lanes.Threads() == 0; }));
    }
}

// The lanes name the readings still wanted that wait on a folder that does not answer,
// the one asked for last first: two stuck on their mount, and the one queued behind
// them there. Not named: a reading that keeps looking at its ticket (slow but going), a
// stuck one that was dropped, and a stuck look that nobody waits for.
TEST(ReadingsBesideWindowTest, TheLanesNameTheWantedReadingsWaitingOnAFolderThatDoesNotAnswer)
{
    ReadingLanes::Limits limits;
    limits.perMount = 2;
    limits.quiet = std::chrono::milliseconds(100);
    ReadingLanes lanes(limits, [](const std::string& place) { return place.substr(0, place.find('/', 1)); });
    Window window;
    ReadingsBesideWindow readings(window.Poster(), lanes);
    ReadingsBesideWindow background(window.Poster(), lanes);
    background.NobodyWaits();
    auto hung = std::make_shared<Gate>();
    auto stuck = [hung](const ReadingsBesideWindow::Ticket&) {
        hung->Pass();
        return 0;
    };
    std::atomic<bool> stop{false};
    readings.Start<int>(
        "/live/big", [&stop](const ReadingsBesideWindow::Ticket& ticket) {
            while (!stop && ticket.Wanted())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 0;
        }, [](int) {});
    const unsigned dropped = readings.Start<int>("/gone/a", stuck, [](int) {});
    background.Start<int>("/back/a", stuck, [](int) {});
    readings.Start<int>("/hung/a", stuck, [](int) {});
    readings.Start<int>("/hung/b", stuck, [](int) {});
    ASSERT_TRUE(hung->WaitEntered(4));
    readings.Start<int>("/hung/c", stuck, [](int) {});
    readings.Drop(dropped);

    const std::vector<std::string> named = {"/hung/c", "/hung/b", "/hung/a"};
    EXPECT_TRUE(WaitFor([&] { return lanes.NotAnswering() == named; }))
        << "named: " << testing::PrintToString(lanes.NotAnswering());

    stop = true;
    readings.DropAll();
    background.DropAll();
    hung->Open();
    ASSERT_TRUE(WaitFor([&] { return lanes.Threads() == 0; }));
    EXPECT_TRUE(lanes.NotAnswering().empty());
}

// Whatever a reading throws fails that reading alone, on the window's thread, in a
// message naming its place and what it met; the lane goes on with the next reading.
TEST(ReadingsBesideWindowTest, AReadingThatThrowsFailsNamingItsPlaceAndTheLaneGoesOn)
{
    ReadingLanes lanes({/*perPlace=*/1, /*perMount=*/1, /*shared=*/1, /*ownPerMount=*/1, /*most=*/1});
    Window window;
    ReadingsBesideWindow readings(window.Poster(), lanes);
    std::string said = "(nothing said)";
    readings.Start<int>(
        "/srv/share/out",
        [](const ReadingsBesideWindow::Ticket&) -> int {
            throw std::system_error(EAGAIN, std::generic_category(), "creating a thread");
        },
        [&](int) { said = "(answered)"; }, [&](const wxString& message) { said = message.utf8_string(); });
    int next = 0;
    readings.Start<int>("/srv/share/out", [](const ReadingsBesideWindow::Ticket&) { return 7; }, [&](int seven) {
        next = seven;
    });
    ASSERT_TRUE(window.WaitPosted(2));
    window.RunQueued();
    EXPECT_EQ(said.rfind("\"/srv/share/out\" could not be read: creating a thread", 0), 0u) << said;
    EXPECT_EQ(next, 7) << "the lane did not go on after a reading threw";
    ASSERT_TRUE(WaitFor([&] { return lanes.Threads() == 0; }));
}

// A reading through a symbolic link waits in the lanes of the mount the link leads to:
// with that mount's lanes taken by stuck readings, it does not start, while a reading
// of the link's own mount does; it starts once they end.
TEST(ReadingsBesideWindowTest, AReadingThroughALinkKeepsToTheLanesOfTheMountTheLinkLeadsTo)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir / "far" / "inside");
    std::filesystem::create_directories(dir / "near" / "plain");
    std::filesystem::create_directory_symlink("../far", dir / "near" / "link");
    const std::string far = std::filesystem::canonical(dir / "far").string();
    const std::string near = std::filesystem::canonical(dir / "near").string();
    ReadingLanes lanes({/*perPlace=*/2, /*perMount=*/2},
                       [far](const std::string& place) { return place.rfind(far, 0) == 0 ? "far" : "near"; });
    Window window;
    ReadingsBesideWindow readings(window.Poster(), lanes);
    auto hung = std::make_shared<Gate>();
    for (const char* place : {"/a", "/b"})
        readings.Start<int>(
            wxString::FromUTF8(far + place),
            [hung](const ReadingsBesideWindow::Ticket&) {
                hung->Pass();
                return 0;
            },
            [](int) {});
    ASSERT_TRUE(hung->WaitEntered(2));

    std::atomic<bool> linkRead{false};
    bool linkUsed = false;
    readings.Start<int>(
        wxString::FromUTF8(near + "/link/inside"),
        [&](const ReadingsBesideWindow::Ticket&) {
            linkRead = true;
            return 1;
        },
        [&](int) { linkUsed = true; });
    bool plainUsed = false;
    readings.Start<int>(
        wxString::FromUTF8(near + "/plain"), [](const ReadingsBesideWindow::Ticket&) { return 1; },
        [&](int) { plainUsed = true; });
    ASSERT_TRUE(window.WaitPosted(1)) << "a reading of the link's own mount waited";
    window.RunQueued();
    EXPECT_TRUE(plainUsed);
    EXPECT_FALSE(linkRead) << "a reading through the link took a lane of the link's own mount";

    hung->Open();
    ASSERT_TRUE(window.WaitPosted(4));
    window.RunQueued();
    EXPECT_TRUE(linkUsed);
    ASSERT_TRUE(WaitFor([&] { return lanes.Threads() == 0; }));
}

}  // namespace
}  // namespace velmora
