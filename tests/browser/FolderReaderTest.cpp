#include "browser/FolderReader.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

#include "BrowserFixture.h"

namespace velmora {
namespace {

// Collects what a reader delivers; the first batch may be held until the test lets it
// go, so that the test can act while the reading is under way.
struct Collector {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<FolderBatch> batches;
    bool holdFirst = false;
    std::function<void()> onFirst;

    void Deliver(FolderBatch batch)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const bool first = batches.empty();
        batches.push_back(std::move(batch));
        changed.notify_all();
        if (first && onFirst) {
            lock.unlock();
            onFirst();
        }
    }
    // Waits (bounded) until a last batch came; false when none did.
    bool WaitForLast(int ms = 10000)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(ms),
                                [this] { return !batches.empty() && batches.back().last; });
    }
};

TEST(FolderReaderTest, EntriesComeInGrowingBatchesWithTheirGenerationAndTheLastIsMarked)
{
    test::TempDir dir;
    for (int i = 0; i < 3000; ++i)
        test::MakeFile(dir.path() / ("f" + std::to_string(i) + ".jpg"), static_cast<size_t>(i % 7));
    test::MakeFolder(dir.path() / "sub");
    test::MakeFile(dir.path() / ".hidden");
    std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / "dangling.pdf");
    std::filesystem::create_symlink(dir.path() / "sub", dir.path() / "linked");

    Collector got;
    FolderReader reader([&](FolderBatch batch) { got.Deliver(std::move(batch)); });
    reader.Start(5, test::Wx(dir.path()));
    ASSERT_TRUE(got.WaitForLast());
    std::lock_guard<std::mutex> lock(got.mutex);
    ASSERT_GE(got.batches.size(), 2u);
    EXPECT_LE(got.batches.front().entries.size(), FolderReader::kFirstBatchEntries);
    std::set<wxString> names;
    std::set<wxString> folders;
    for (const FolderBatch& batch : got.batches) {
        EXPECT_EQ(batch.generation, 5u);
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
}

TEST(FolderReaderTest, AStoppedOrReplacedReadingDeliversNothingMoreAndAMovedFolderIsReportedGone)
{
    test::TempDir dir;
    const std::filesystem::path big = dir.path() / "big";
    test::MakeFolder(big);
    for (int i = 0; i < 2000; ++i)
        test::MakeFile(big / ("f" + std::to_string(i)));

    // Stopped (and replaced by another reading) while its first batch is handed on.
    {
        Collector got;
        FolderReader* readerPtr = nullptr;
        got.onFirst = [&] { readerPtr->Start(2, test::Wx(dir.path() / "missing")); };
        FolderReader reader([&](FolderBatch batch) { got.Deliver(std::move(batch)); });
        readerPtr = &reader;
        reader.Start(1, test::Wx(big));
        ASSERT_TRUE(got.WaitForLast());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::lock_guard<std::mutex> lock(got.mutex);
        ASSERT_EQ(got.batches.size(), 2u);
        EXPECT_EQ(got.batches[0].generation, 1u);
        EXPECT_EQ(got.batches[1].generation, 2u);
        EXPECT_FALSE(got.batches[1].readable);  // the missing folder
    }
    // Renamed away while it is read: the last batch says so.
    {
        Collector got;
        got.onFirst = [&] { std::filesystem::rename(big, dir.path() / "moved"); };
        FolderReader reader([&](FolderBatch batch) { got.Deliver(std::move(batch)); });
        reader.Start(3, test::Wx(big));
        ASSERT_TRUE(got.WaitForLast());
        std::lock_guard<std::mutex> lock(got.mutex);
        EXPECT_TRUE(got.batches.back().gone);
    }
}

}  // namespace
}  // namespace velmora
