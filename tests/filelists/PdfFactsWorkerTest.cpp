#include "filelists/PdfFactsWorker.h"

#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <thread>

#include "StoreFixture.h"

namespace velmora {
namespace {

TEST(PdfFactsWorkerTest, FactsOfManyFilesArriveInBatchesWithTheirGeneration)
{
    test::FakePdfInfo pdfInfo;
    std::mutex mutex;
    std::map<int, wxString> titles;
    std::set<unsigned> generations;
    size_t largestBatch = 0;
    {
        PdfFactsWorker worker(pdfInfo, [&](unsigned generation, std::vector<PdfFactsResult> results) {
            std::lock_guard<std::mutex> lock(mutex);
            generations.insert(generation);
            largestBatch = std::max(largestBatch, results.size());
            for (const PdfFactsResult& r : results)
                titles[r.arrayIndex] = r.info.title;
        });
        std::vector<PendingPdfRead> reads;
        for (int i = 0; i < 100; ++i)
            reads.push_back({i, wxString::Format("/x/%d.pdf", i)});
        worker.Enqueue(7, reads);
        worker.Enqueue(8, {{100, "/x/last.pdf"}});
        for (int wait = 0; wait < 500 && !worker.IsIdle(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(worker.IsIdle());
    }
    ASSERT_EQ(titles.size(), 101u);
    EXPECT_EQ(titles[42], "42.pdf");
    EXPECT_EQ(titles[100], "last.pdf");
    EXPECT_EQ(generations, (std::set<unsigned>{7, 8}));
    EXPECT_LE(largestBatch, PdfFactsWorker::kResultsPerDelivery);
}

}  // namespace
}  // namespace velmora
