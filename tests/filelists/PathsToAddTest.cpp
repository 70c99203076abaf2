#include "filelists/PathsToAdd.h"

#include <atomic>
#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "StoreFixture.h"

namespace velmora {
namespace {

using test::MakeFile;
using test::MakeFolder;
using test::TempDir;

constexpr auto kStepTimeout = std::chrono::seconds(30);

// The window's thread as the test plays it: posted work waits in a queue until the
// test runs it.
class FakeWindow {
public:
    PathsToAdd::Post Poster()
    {
        return [this](std::function<void()> work) {
            std::lock_guard<std::mutex> lock(mutex_);
            queued_.push_back(std::move(work));
            changed_.notify_all();
        };
    }
    // Waits until `count` pieces of work were posted in all.
    bool WaitPosted(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, kStepTimeout, [&] { return posted_ + queued_.size() >= count; });
    }
    size_t Posted()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return posted_ + queued_.size();
    }
    void RunQueued()
    {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            work.swap(queued_);
            posted_ += work.size();
        }
        for (std::function<void()>& step : work)
            step();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::function<void()>> queued_;
    size_t posted_ = 0;
};

// A reading that does not answer until the test opens its gate (a folder on a mount
// that stopped answering).
struct Gate {
    std::atomic<bool> open{false};
    void Pass() const
    {
        while (!open)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

std::vector<wxString> NamesOf(const std::vector<FileListItem>& records)
{
    std::vector<wxString> names;
    for (const FileListItem& record : records)
        names.push_back(record.name);
    return names;
}

// An add that answers late is still used first, and the adds made after it wait for it;
// a later add is used as soon as it answers once the adds before it were dropped.
TEST(PathsToAddTest, AddsAreUsedInTheOrderMadeWhicheverAnswersFirst)
{
    TempDir dir;
    const wxString first = MakeFile(dir / "first.pdf", 3);
    const wxString folder = MakeFolder(dir / "folder");
    MakeFile(dir / "folder" / "b.jpg", 2);
    MakeFile(dir / "folder" / "a.jpg", 1);
    FakeWindow window;
    PathsToAdd adds(window.Poster());
    std::vector<std::vector<wxString>> used;
    const auto use = [&](std::vector<FileListItem> records) { used.push_back(NamesOf(records)); };

    auto gate = std::make_shared<Gate>();
    adds.Read<std::vector<FileListItem>>(
        wxString(),
        [gate, first](const ReadingsBesideWindow::Ticket&) {
            gate->Pass();
            return ReadPathsToAdd({{first, PathGiven::kDropped}}, [] { return true; });
        },
        use);
    adds.Add({{folder, PathGiven::kDropped}}, use);
    ASSERT_TRUE(window.WaitPosted(1));
    window.RunQueued();
    EXPECT_TRUE(used.empty()) << "the second add was used before the first";
    EXPECT_TRUE(adds.UnderWay());

    gate->open = true;
    ASSERT_TRUE(window.WaitPosted(2));
    window.RunQueued();
    EXPECT_EQ(used, (std::vector<std::vector<wxString>>{{"first.pdf"}, {"a.jpg", "b.jpg"}}));
    EXPECT_FALSE(adds.UnderWay());

    // A held add dropped: the next add does not wait for it.
    auto held = std::make_shared<Gate>();
    adds.Read<std::vector<FileListItem>>(
        wxString(),
        [held](const ReadingsBesideWindow::Ticket&) {
            held->Pass();
            return std::vector<FileListItem>();
        },
        use);
    adds.DropAll();
    EXPECT_FALSE(adds.UnderWay());
    adds.Add({{first, PathGiven::kFile}, {folder, PathGiven::kFolder}}, use);
    ASSERT_TRUE(window.WaitPosted(3));
    window.RunQueued();
    ASSERT_EQ(used.size(), 3u);
    EXPECT_EQ(used[2], (std::vector<wxString>{"first.pdf", "a.jpg", "b.jpg"}));
    held->open = true;
}

// An add dropped while it is read, by the list's Clear or by the list going, posts
// nothing to the window once its reading ends.
TEST(PathsToAddTest, ADroppedAddPostsNothing)
{
    for (const bool listGoes : {false, true}) {
        SCOPED_TRACE(listGoes ? "the list goes" : "the list is cleared");
        FakeWindow window;
        auto adds = std::make_unique<PathsToAdd>(window.Poster());
        auto gate = std::make_shared<Gate>();
        std::weak_ptr<Gate> reading = gate;
        bool used = false;
        adds->Read<int>(
            wxString(),
            [gate](const ReadingsBesideWindow::Ticket&) {
                gate->Pass();
                return 1;
            },
            [&](int) { used = true; });
        if (listGoes)
            adds.reset();
        else
            adds->DropAll();
        gate->open = true;
        gate.reset();
        // The reading has ended (it let go of its gate) when nothing else holds the gate.
        const auto end = std::chrono::steady_clock::now() + kStepTimeout;
        while (!reading.expired() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(reading.expired());
        EXPECT_EQ(window.Posted(), 0u);
        window.RunQueued();
        EXPECT_FALSE(used);
    }
}

// An add of a folder of 150,000 files dropped while it is read stops at its next look
// at its ticket: it gives nothing, however far it had come, and frees its lane.
TEST(PathsToAddTest, ADroppedAddOfALargeFolderStopsAtItsNextLook)
{
    TempDir dir;
    const std::filesystem::path folder = dir / "large";
    std::filesystem::create_directory(folder);
    for (int file = 0; file < 150000; ++file)
        ::close(::open((folder / ("f" + std::to_string(file) + ".jpg")).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
    FakeWindow window;
    PathsToAdd adds(window.Poster());
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    std::optional<size_t> given;
    std::chrono::steady_clock::time_point dropped, ended;
    adds.Read<std::vector<FileListItem>>(
        wxString::FromUTF8(folder.string()),
        [&](const ReadingsBesideWindow::Ticket& ticket) {
            // Under way once it has looked at its ticket a few hundred times, far into the folder.
            std::atomic<int> looks{0};
            const auto wanted = [&] {
                if (++looks == 500) {
                    std::lock_guard<std::mutex> lock(mutex);
                    started = true;
                    changed.notify_all();
                }
                return ticket.Wanted();
            };
            std::vector<FileListItem> records =
                ReadPathsToAdd({{wxString::FromUTF8(folder.string()), PathGiven::kFolder}}, wanted);
            std::lock_guard<std::mutex> lock(mutex);
            given = records.size();
            ended = std::chrono::steady_clock::now();
            changed.notify_all();
            return records;
        },
        [](std::vector<FileListItem>) { ADD_FAILURE() << "a dropped add was used"; });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, kStepTimeout, [&] { return started; }));
    }
    adds.DropAll();
    dropped = std::chrono::steady_clock::now();
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, kStepTimeout, [&] { return given.has_value(); }));
    }
    EXPECT_EQ(*given, 0u) << "the dropped add read on to its end";
    const auto waitedEnd = std::chrono::steady_clock::now() + kStepTimeout;
    while (ReadingLanes::Program().Threads() > 0 && std::chrono::steady_clock::now() < waitedEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ReadingLanes::Program().Threads(), 0);
    // Told, not checked: how long the reading went on after the drop.
    RecordProperty("ms_from_drop_to_end",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(ended - dropped).count()));
    window.RunQueued();
}

}  // namespace
}  // namespace velmora
