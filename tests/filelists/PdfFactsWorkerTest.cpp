/*
 * Tests the worker that reads PDF facts for numbered files, grouped under a generation number, and
 * hands them back through a delivery callback in batches. Each test builds the worker with a fake
 * facts source and RunAtOnce. The delivery callback therefore runs on the worker's reading thread,
 * so results are gathered under a mutex. The tests wait by polling IsIdle or a result count with
 * bounded sleeps. They then check which files reached the source, what each delivery held, and
 * that a worker destroyed while its reader is held returns at once and delivers nothing.
 */
#include "filelists/PdfFactsWorker.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <unistd.h>

#include "StoreFixture.h"

namespace velmora {
namespace {

// The window's thread stood in for by the reader's own.
void RunAtOnce(std::function<void()> work)
{
    // Runs the work on whatever thread posts it, so deliveries arrive from the worker's reading
    // threads rather than the test's.
    work();
}

// Waits (bounded) until the worker has read and delivered everything.
bool WaitIdle(const PdfFactsWorker& worker)
{
    // Up to 1000 looks 10 ms apart, about ten seconds; it reports the last IsIdle so a timeout
    // fails the caller's ASSERT.
    for (int wait = 0; wait < 1000 && !worker.IsIdle(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return worker.IsIdle();
}

TEST(PdfFactsWorkerTest, FactsOfManyFilesArriveInBatchesWithTheirGeneration)
{
    test::TempDir dir;
    test::FakePdfInfo pdfInfo;
    std::mutex mutex;
    std::map<int, wxString> titles;
    std::set<unsigned> generations;
    size_t largestBatch = 0;
    {
        PdfFactsWorker worker(pdfInfo, RunAtOnce, [&](unsigned generation, std::vector<PdfFactsResult> results) {
            std::lock_guard<std::mutex> lock(mutex);
            generations.insert(generation);
            largestBatch = std::max(largestBatch, results.size());
            for (const PdfFactsResult& r : results)
                titles[r.arrayIndex] = r.info.title;
        });
        std::vector<PendingPdfRead> reads;
        // A hundred reads in one generation are more than one delivery may carry, so they must
        // arrive split over several batches.
        for (int i = 0; i < 100; ++i)
            reads.push_back({i, test::MakeFile(dir.path() / wxString::Format("%d.pdf", i).ToStdString())});
        worker.Enqueue(7, reads);
        // Both generations, 7 and 8, must show up in deliveries.
        worker.Enqueue(8, {{100, test::MakeFile(dir.path() / "last.pdf")}});
        ASSERT_TRUE(WaitIdle(worker));
    }
    ASSERT_EQ(titles.size(), 101u);
    EXPECT_EQ(titles[42], "42.pdf");
    EXPECT_EQ(titles[100], "last.pdf");
    EXPECT_EQ(generations, (std::set<unsigned>{7, 8}));
    EXPECT_LE(largestBatch, PdfFactsWorker::kResultsPerDelivery);
}

// Only regular files reach the source; a file changed while it is read is read again
// and its facts name the version read; a reading that blocks holds up no other file.
TEST(PdfFactsWorkerTest, OnlyRegularFilesAreReadEachAsItIsNowAndABlockedOneHoldsUpNoOther)
{
    test::TempDir dir;
    test::HeldPdfInfo pdfInfo;
    const wxString fifo = wxString::FromUTF8((dir.path() / "fifo.pdf").string());
    ASSERT_EQ(mkfifo(fifo.utf8_str(), 0600), 0);
    const wxString folder = test::MakeFolder(dir.path() / "folder.pdf");
    const wxString changed = test::MakeFile(dir.path() / "changed.pdf", 10);
    const wxString hung = test::MakeFile(dir.path() / "hung.pdf", 10);
    const wxString plain = test::MakeFile(dir.path() / "plain.pdf", 10);
    // The source rewrites this file once while reading it, so it is asked twice, and the facts set
    // next are the ones the second reading returns.
    pdfInfo.RewriteOnce("changed.pdf");
    pdfInfo.Set("changed.pdf", test::PdfFacts("3", "Unprotected", "new version"));
    pdfInfo.Hold("hung.pdf");

    std::mutex mutex;
    std::map<int, PdfFactsResult> results;
    PdfFactsWorker worker(pdfInfo, RunAtOnce, [&](unsigned, std::vector<PdfFactsResult> delivered) {
        std::lock_guard<std::mutex> lock(mutex);
        for (PdfFactsResult& r : delivered)
            results.emplace(r.arrayIndex, r);
    });
    const wxString gone = wxString::FromUTF8((dir.path() / "gone.pdf").string());
    // Index 1 is a fifo, 2 a folder and 5 a path never created; none of these may reach the
    // source, yet each still gets a result.
    worker.Enqueue(1, {{0, hung}, {1, fifo}, {2, folder}, {3, changed, 10, 1}, {4, plain}, {5, gone}});
    auto count = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return results.size();
    };
    // Five of the six results, all but hung.pdf, must come while that file is held.
    for (int wait = 0; wait < 1000 && count() < 5; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(count(), 5u) << "a blocked reading held up the other files";
    EXPECT_FALSE(worker.IsIdle());
    pdfInfo.Release();
    ASSERT_TRUE(WaitIdle(worker));

    const std::vector<wxString> asked = pdfInfo.Asked();
    for (const char* never : {"fifo.pdf", "folder.pdf", "gone.pdf"})
        EXPECT_EQ(std::count(asked.begin(), asked.end(), never), 0) << never;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "changed.pdf"), 2);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(results.size(), 6u);
    EXPECT_EQ(results[3].info.title, "new version");
    EXPECT_EQ(results[3].info.pageCountText, "3");
    EXPECT_EQ(results[3].size, 4321);
    for (int unreadable : {1, 2, 5})
        EXPECT_EQ(results[unreadable].info.statusText, "Can't Access PDF") << unreadable;
    EXPECT_EQ(results[0].info.title, "hung.pdf");
    EXPECT_EQ(results[4].info.title, "plain.pdf");
}

// A list closed while its reader is stuck in a file closes at once: the worker goes
// without waiting for the reader, which delivers nothing once let go.
TEST(PdfFactsWorkerTest, GoesAtOnceWhileAReaderIsStuckAndDeliversNothingAfter)
{
    test::TempDir dir;
    test::HeldPdfInfo pdfInfo;
    const wxString hung = test::MakeFile(dir.path() / "hung.pdf", 10);
    pdfInfo.Hold("hung.pdf");
    std::atomic<int> delivered{0};
    auto worker = std::make_unique<PdfFactsWorker>(pdfInfo, RunAtOnce,
                                                   [&](unsigned, std::vector<PdfFactsResult>) { ++delivered; });
    worker->Enqueue(1, {{0, hung}});
    auto asked = [&] { return !pdfInfo.Asked().empty(); };
    for (int wait = 0; wait < 1000 && !asked(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(asked());

    // Destroying on another thread bounds the wait to ten seconds. The reader is released only
    // afterwards, so a destructor that waited for it would miss that bound.
    std::future<void> gone = std::async(std::launch::async, [&] { worker.reset(); });
    const bool wentAtOnce = gone.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    pdfInfo.Release();
    EXPECT_TRUE(wentAtOnce) << "the worker waited for its stuck reader";
    gone.wait();
    // Once released, the stuck reader's thread must end; the program-wide lane count reaching zero
    // shows it has.
    for (int wait = 0; wait < 1000 && ReadingLanes::Program().Threads() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadingLanes::Program().Threads(), 0);
    EXPECT_EQ(delivered.load(), 0);
}

}  // namespace
}  // namespace velmora
