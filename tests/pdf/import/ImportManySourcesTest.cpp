/*
 * Tests the import registry under a lowered open file limit and with many sources. The fixture
 * PDFs come from WriteSimplePdf, handles come from PdiRegistry, and pages are placed in a
 * TargetDocument. One test merges more sources than the process may open files and checks the
 * result with the qpdf and pdftotext tools. One counts descriptors around many information-only
 * opens. One checks that handles are validated and that the lowest free number is reused. One
 * checks how often a source lets go of its parse as more sources are merged into the same
 * registry.
 */
#include "FileLimit.h"
#include "FixturePdf.h"
#include "ThrownError.h"
#include "PlacedPage.h"
#include "support/TempDir.h"

#include "pdf/import/DocumentQuery.h"
#include "pdf/import/ImportErrors.h"
#include "pdf/import/PdiRegistry.h"
#include "pdf/pdf.h"


#include <gtest/gtest.h>

#include <sys/resource.h>

using velmora::pdi::PdiRegistry;
using velmora::test::RunCommand;
using velmora::test::ShellQuote;
using velmora::test::AddPageOfNaturalSize;
using velmora::test::FileLimit;
using velmora::test::TempDir;
using velmora::test::WriteSimplePdf;

namespace {

size_t openFileCount()
{
    // The count includes the descriptor the directory iterator itself holds while listing, which
    // happens in every call alike, so two counts can be compared.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

}  // namespace

TEST(ImportManySources, MergesMoreSourcesThanTheProcessMayOpenFiles)
{
    TempDir dir;
    // 200 sources against a limit of 64 files, so the sources cannot all be held open at once.
    constexpr int kSources = 200;
    int expectedPages = 0;
    for (int i = 0; i < kSources; ++i) {
        WriteSimplePdf(dir / ("source-" + std::to_string(i) + ".pdf"), 1 + i % 3);
        // Page counts cycle 1, 2, 3: 66 full cycles make 396 pages, and sources 198 and 199 add 1
        // and 2, so the total is 399.
        expectedPages += 1 + i % 3;
    }
    const auto output = dir / "merged.pdf";
    {
        // The limit is restored when this block ends, before the command line tools run.
        FileLimit limit(64);
        PdiRegistry registry;
        velmora::test::TargetDocument target(output);
        std::vector<int> docs;
        for (int i = 0; i < kSources; ++i)
            docs.push_back(registry.openDocument((dir / ("source-" + std::to_string(i) + ".pdf")).string(), {}));
        for (int doc : docs) {
            const int pages = static_cast<int>(velmora::pdi::queryValue(registry.document(doc), "/Root/Pages/Count"));
            for (int n = 1; n <= pages; ++n) {
                const int page = registry.openPage(doc, n, target.document());
                AddPageOfNaturalSize(target.document(), registry.page(page));
                registry.closePage(page);
            }
            registry.closeDocument(doc);
        }
        EXPECT_EQ(registry.openDocumentCount(), 0u);
        target.close();
    }
    int status = 0;
    const std::string check = RunCommand("qpdf --check " + ShellQuote(output.string()) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << check;
    EXPECT_EQ(RunCommand("qpdf --show-npages " + ShellQuote(output.string())), std::to_string(expectedPages) + "\n");
    // The last page of the last source arrived whole: its text is there.
    const std::string text = RunCommand("pdftotext -f " + std::to_string(expectedPages) + " -l " +
                                        std::to_string(expectedPages) + " " + ShellQuote(output.string()) + " -");
    // The last source, index 199, has 1 + 199 % 3 = 2 pages, so its last page is index 1 and shows
    // "P2q".
    EXPECT_NE(text.find("P" + std::to_string(1 + (kSources - 1) % 3) + "q"), std::string::npos) << text;
}

TEST(ImportManySources, ScratchQueriesLeaveNothingBehind)
{
    TempDir dir;
    constexpr int kFiles = 50;
    for (int i = 0; i < kFiles; ++i)
        WriteSimplePdf(dir / ("file-" + std::to_string(i) + ".pdf"), 1 + i % 4, "Title " + std::to_string(i));
    // A directory with a .pdf name, which cannot be read as a file, makes the failing open.
    std::filesystem::create_directory(dir / "not-a-pdf.pdf");

    FileLimit limit(32);
    const size_t filesBefore = openFileCount();
    PdiRegistry registry;
    for (int round = 0; round < 1000; ++round) {
        const int i = round % kFiles;
        // The second option field opens the file for its information only, as the last test shows.
        const int doc = registry.openDocument((dir / ("file-" + std::to_string(i) + ".pdf")).string(), {"", true});
        // Each round closes its document, so the lowest free handle, 0, is reused every time.
        ASSERT_EQ(doc, 0) << "round " << round;
        EXPECT_EQ(velmora::pdi::queryValue(registry.document(doc), "/Root/Pages/Count"), 1 + i % 4);
        EXPECT_EQ(velmora::pdi::queryText(registry.document(doc), "/Info/Title"), "Title " + std::to_string(i));
        registry.closeDocument(doc);
        if (round % 100 == 0) {
            // A failed open takes no handle either.
            EXPECT_THROW(registry.openDocument((dir / "not-a-pdf.pdf").string(), {"", true}), PdfLibError);
        }
    }
    EXPECT_EQ(registry.openDocumentCount(), 0u);
    // After 1000 opens and 10 failed opens, the process holds exactly the descriptors it held
    // before.
    EXPECT_EQ(openFileCount(), filesBefore);
}

TEST(ImportManySources, HandlesAreCheckedAndReusedLowestFirst)
{
    TempDir dir;
    WriteSimplePdf(dir / "a.pdf", 2);
    PdiRegistry registry;
    velmora::test::TargetDocument output;
    velmora::pdf::OutputDocument& target = output.document();
    const std::string path = (dir / "a.pdf").string();
    EXPECT_EQ(registry.openDocument(path, {}), 0);
    EXPECT_EQ(registry.openDocument(path, {}), 1);
    EXPECT_EQ(registry.openDocument(path, {}), 2);
    EXPECT_EQ(registry.openPage(1, 1, target), 0);
    EXPECT_EQ(registry.openPage(1, 2, target), 1);
    EXPECT_EQ(registry.openPage(2, 1, target), 2);
    // Closing a document closes its pages.
    registry.closeDocument(1);
    // Document 1 is free again and is the lowest free number; page handles 0 and 1 freed with it,
    // so the next page takes 0.
    EXPECT_EQ(registry.openDocument(path, {}), 1);
    EXPECT_EQ(registry.openPage(0, 2, target), 0);
    // Page 2 came from document 2 and outlives document 1's closing, with the default page height
    // of 300.
    EXPECT_EQ(registry.page(2).geometry.height, 300);

    // Each of these handles is freed, negative, out of range or never given out.
    const std::function<void()> misuses[] = {
        [&] { registry.page(1); },
        [&] { registry.closePage(-1); },
        [&] { registry.closePage(7); },
        [&] { registry.document(3); },
        [&] { registry.closeDocument(-1); },
        [&] { registry.openPage(5, 1, target); },
    };
    for (const auto& misuse : misuses)
        EXPECT_EQ(velmora::test::ThrownErrorNumber(misuse), velmora::pdi::kBadHandle);
    // A failed page import takes no handle.
    EXPECT_THROW(registry.openPage(0, 3, target), PdfLibError);
    // Handle 1, the lowest free one, is still unused after the failed import.
    EXPECT_EQ(registry.openPage(0, 1, target), 1);
}

TEST(ImportManySources, ASourceMergedAfterLargerOnesLetsGoOfItsParseLessOften)
{
    // The same 640-page file merged again and again into one document: the second lets
    // go of its parse half as often as the first, the third a third as often, and so on
    // up to an eighth.
    TempDir dir;
    const std::string path = (dir / "pages.pdf").string();
    constexpr int kPages = 640;
    WriteSimplePdf(path, kPages);
    PdiRegistry registry;
    velmora::test::TargetDocument target;
    std::vector<int> readingsAgain, pagesPerRelease;
    for (int merged = 0; merged < 10; ++merged) {
        const int doc = registry.openDocument(path, {});
        // The value is read right after opening, before any page is placed, for each of the 10
        // merges.
        pagesPerRelease.push_back(registry.document(doc).pagesPerRelease());
        // Only the first three merges place pages; that is enough to compare how often each one
        // reads again.
        if (merged < 3) {
            for (int n = 1; n <= kPages; ++n) registry.closePage(registry.openPage(doc, n, target.document()));
            readingsAgain.push_back(registry.document(doc).readingsAgain());
        }
        registry.closeDocument(doc);
    }
    ASSERT_GE(readingsAgain[0], 16);
    EXPECT_LE(readingsAgain[1] * 2, readingsAgain[0]);
    EXPECT_LE(readingsAgain[2] * 3, readingsAgain[0]);
    EXPECT_EQ(pagesPerRelease[7], 8 * pagesPerRelease[0]);
    // pagesPerRelease[7] comes from the eighth merge, and the ninth and tenth stay at that value.
    EXPECT_EQ(pagesPerRelease[9], pagesPerRelease[7]) << "never less often than an eighth";
    // A file opened for its information only does not count as merged.
    PdiRegistry queries;
    // This information-only open does not count toward the merges, so the merge after it reads
    // again as often as the first merge in the other registry.
    queries.closeDocument(queries.openDocument(path, {"", true}));
    const int doc = queries.openDocument(path, {});
    for (int n = 1; n <= kPages; ++n) queries.closePage(queries.openPage(doc, n, target.document()));
    EXPECT_EQ(queries.document(doc).readingsAgain(), readingsAgain[0]);
}
