#include "filelists/PathsToAdd.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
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
        [gate, first] {
            gate->Pass();
            return ReadPathsToAdd({{first, PathGiven::kDropped}});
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
        [held] {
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
            [gate] {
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

}  // namespace
}  // namespace velmora
