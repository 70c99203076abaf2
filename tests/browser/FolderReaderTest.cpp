#include "browser/FolderReader.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "BrowserFixture.h"

namespace velmora {
namespace {

// The window's thread, played by the test: what a reader posts waits until the test
// runs it. The readings run on lanes of the test's own, so that the test can wait for
// them to end.
struct Window {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::function<void()>> queued;
    size_t posted = 0;
    // Called on the reading's thread as it posts its first batch, before it goes on.
    std::function<void()> onFirstPost;
    ReadingLanes lanes{ReadingLanes::Limits{}};

    // The lanes go with the window, so their threads must be done first (the program's
    // own lanes are never destroyed): a reading may still be ending its job when the
    // test has seen all it waits for.
    ~Window()
    {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (lanes.Threads() > 0 && std::chrono::steady_clock::now() < bound)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ReadingsBesideWindow::Post Poster()
    {
        return [this](std::function<void()> work) {
            bool first = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                queued.push_back(std::move(work));
                first = ++posted == 1;
                changed.notify_all();
            }
            if (first && onFirstPost)
                onFirstPost();
        };
    }
    // Runs what is posted until `done` holds; false when it does not within the bound.
    bool RunUntil(const std::function<bool()>& done)
    {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            std::vector<std::function<void()>> work;
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (!changed.wait_until(lock, bound, [this] { return !queued.empty(); }))
                    return false;
                work.swap(queued);
            }
            for (std::function<void()>& one : work)
                one();
        }
        return true;
    }
    size_t Posted()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return posted;
    }
    // Waits until no reading runs, then runs what they posted.
    bool RunUntilIdle()
    {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (lanes.Threads() > 0) {
            std::unique_lock<std::mutex> lock(mutex);
            if (std::chrono::steady_clock::now() > bound)
                return false;
            changed.wait_for(lock, std::chrono::milliseconds(10));
        }
        return RunUntil([this] {
            std::lock_guard<std::mutex> lock(mutex);
            return queued.empty();
        });
    }
};

// What a reader delivered on the window's thread.
struct Collected {
    std::vector<FolderBatch> batches;
    std::vector<wxString> failures;
    bool Ended() const { return !batches.empty() && batches.back().last; }
};

TEST(FolderReaderTest, EntriesComeInGrowingBatchesAndTheLastIsMarked)
{
    test::TempDir dir;
    for (int i = 0; i < 3000; ++i)
        test::MakeFile(dir.path() / ("f" + std::to_string(i) + ".jpg"), static_cast<size_t>(i % 7));
    test::MakeFolder(dir.path() / "sub");
    test::MakeFile(dir.path() / ".hidden");
    std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / "dangling.pdf");
    std::filesystem::create_symlink(dir.path() / "sub", dir.path() / "linked");

    Window window;
    Collected got;
    FolderReader reader(
        window.Poster(), [&](FolderBatch batch) { got.batches.push_back(std::move(batch)); },
        [&](const wxString& message) { got.failures.push_back(message); }, window.lanes);
    reader.Start(test::Wx(dir.path()));
    ASSERT_TRUE(window.RunUntil([&] { return got.Ended(); }));
    ASSERT_GE(got.batches.size(), 2u);
    // Each batch may hold twice as many entries as the one before it (a batch that waited
    // long enough goes out smaller), so the folder comes in a few batches, not in as many
    // as first batches would take.
    size_t limit = FolderReader::kFirstBatchEntries;
    size_t largest = 0;
    for (const FolderBatch& batch : got.batches) {
        EXPECT_LE(batch.entries.size(), limit);
        largest = std::max(largest, batch.entries.size());
        limit = std::min(limit * 2, FolderReader::kLargestBatchEntries);
    }
    EXPECT_GT(largest, FolderReader::kFirstBatchEntries) << got.batches.size() << " batches";
    std::set<wxString> names;
    std::set<wxString> folders;
    for (const FolderBatch& batch : got.batches) {
        EXPECT_TRUE(batch.readable);
        EXPECT_FALSE(batch.gone);
        for (const FolderEntry& item : batch.entries) {
            EXPECT_TRUE(names.insert(item.name).second) << item.name;
            if (item.IsFolder())
                folders.insert(item.name);
            else if (item.name == "f13.jpg")
                EXPECT_EQ(item.size, 6);
        }
    }
    EXPECT_EQ(names.size(), 3002u);  // the files, the folder and the link to it
    EXPECT_EQ(folders, (std::set<wxString>{"sub", "linked"}));
    EXPECT_EQ(names.count(".hidden") + names.count("dangling.pdf"), 0u);
    for (size_t i = 0; i + 1 < got.batches.size(); ++i)
        EXPECT_FALSE(got.batches[i].last);
    EXPECT_TRUE(got.failures.empty());
}

TEST(FolderReaderTest, AStoppedOrReplacedReadingDeliversNothingMoreAndAMovedFolderIsReportedGone)
{
    test::TempDir dir;
    const std::filesystem::path big = dir.path() / "big";
    test::MakeFolder(big);
    for (int i = 0; i < 2000; ++i)
        test::MakeFile(big / ("f" + std::to_string(i)));

    // Replaced by another reading when its first batch comes.
    {
        Window window;
        Collected got;
        FolderReader* readerPtr = nullptr;
        FolderReader reader(
            window.Poster(),
            [&](FolderBatch batch) {
                got.batches.push_back(std::move(batch));
                if (got.batches.size() == 1)
                    readerPtr->Start(test::Wx(dir.path() / "missing"));
            },
            [&](const wxString& message) { got.failures.push_back(message); }, window.lanes);
        readerPtr = &reader;
        reader.Start(test::Wx(big));
        ASSERT_TRUE(window.RunUntil([&] { return !got.batches.empty(); }));
        ASSERT_TRUE(window.RunUntilIdle());
        ASSERT_EQ(got.batches.size(), 2u);
        EXPECT_FALSE(got.batches[0].last);
        EXPECT_TRUE(got.batches[1].last);
        EXPECT_FALSE(got.batches[1].readable);  // the missing folder
    }
    // Stopped as its first batch goes out: it reads and sends nothing more.
    {
        Window window;
        Collected got;
        FolderReader reader(
            window.Poster(), [&](FolderBatch batch) { got.batches.push_back(std::move(batch)); },
            [&](const wxString& message) { got.failures.push_back(message); }, window.lanes);
        window.onFirstPost = [&] { reader.Stop(); };
        reader.Start(test::Wx(big));
        ASSERT_TRUE(window.RunUntilIdle());
        EXPECT_EQ(window.Posted(), 1u) << "a stopped reading went on reading";
        EXPECT_TRUE(got.batches.empty());
    }
    // Renamed away while it is read: the last batch says so.
    {
        Window window;
        Collected got;
        window.onFirstPost = [&] { std::filesystem::rename(big, dir.path() / "moved"); };
        FolderReader reader(
            window.Poster(), [&](FolderBatch batch) { got.batches.push_back(std::move(batch)); },
            [&](const wxString& message) { got.failures.push_back(message); }, window.lanes);
        reader.Start(test::Wx(big));
        ASSERT_TRUE(window.RunUntil([&] { return got.Ended(); }));
        EXPECT_TRUE(got.batches.back().gone);
    }
}

}  // namespace
}  // namespace velmora
