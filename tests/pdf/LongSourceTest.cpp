// Long sources cost the same per page however long they are: the same job on 2,000 and
// on 16,000 pages, counted in the bytes of the source the layer read (a parse read again
// after a release, or a page tree visited to count it, shows there), in every shape of
// file: one node for every page or a balanced tree, a plain cross-reference table or
// object streams. Reading a long file's facts makes no object of each of its pages. And
// opening a long file, which reads in proportion to its length, asks the caller's cancel
// question on the way. A file whose page tree lists more pages than it can hold costs
// no more than a long one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <malloc.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "PdfTestSupport.h"
#include "pdf/import/ImportErrors.h"

namespace velmora::test {
namespace {

constexpr int kShort = 2000;
constexpr int kLong = 8 * kShort;
// 8x the pages may take at most this much more work.
constexpr double kMostGrowth = 9.0;
// The memory a file's facts may take per page its root lists: qpdf's table takes about
// 90 bytes per object; an object made of each child of a root of every page took 400
// more.
constexpr long long kMostBytesPerPage = 256;

struct Shape {
    const char* name;
    LongPdfShape tree;
    bool objectStreams;
};

const Shape kShapes[] = {
    {"one node, plain table", {false, false}, false},
    {"one node, object streams, shared content", {false, true}, true},
    {"balanced, object streams", {true, false}, true},
};

std::filesystem::path Write(const std::filesystem::path& dir, const Shape& shape, int pages)
{
    const auto plain = dir / ("plain-" + std::to_string(pages) + ".pdf");
    WriteLongPdf(plain.string(), pages, shape.tree);
    if (!shape.objectStreams) return plain;
    const auto streams = dir / ("streams-" + std::to_string(pages) + ".pdf");
    QPDF pdf;
    pdf.processFile(plain.c_str());
    QPDFWriter writer(pdf, streams.c_str());
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.write();
    return streams;
}

// The bytes of sources the layer reads while `job` runs.
template <typename Job>
long long BytesRead(Job job)
{
    const long long before = PDF_get_pdi_read_bytes();
    job();
    return PDF_get_pdi_read_bytes() - before;
}

// The facts the file lists show, read as they read them.
void ReadFacts(const std::filesystem::path& path, int pages)
{
    PdfObject p;
    PDF_set_parameter(p, "pdiwarning", "false");
    ASSERT_EQ(PDF_begin_document(p, "", 0, ""), 1);
    PDF_begin_page(p, 595, 842);
    const int doc = PDF_open_pdi(p, path.c_str(), "", 0);
    ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
    EXPECT_EQ(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0), pages);
    int len = 0;
    EXPECT_EQ(std::string(PDF_get_pdi_parameter(p, "/Info/Title", doc, -1, 0, &len)),
              "A long document of " + std::to_string(pages) + " pages");
    PDF_end_page(p);
    PDF_close(p);
}

// Every page into one document built in memory, as a merge of the file alone.
void ImportEveryPage(const std::filesystem::path& path, int pages)
{
    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, "", 0, ""), 1);
    const int doc = PDF_open_pdi_document(p, path.c_str(), 0, "");
    ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
    ASSERT_EQ(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0), pages);
    for (int n = 1; n <= pages; ++n) {
        const int page = PDF_open_pdi_page(p, doc, n, "");
        ASSERT_GE(page, 0) << "page " << n << ": " << PDF_get_errmsg(p);
        PDF_begin_page(p, 612, 792);
        PDF_fit_pdi_page(p, page, 0, 0, "");
        PDF_close_pdi_page(p, page);
        PDF_end_page(p);
    }
    PDF_close_pdi(p, doc);
    PDF_close(p);
}

// The files are written once for the tests of the suite.
class LongSource : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir;
        for (const Shape& shape : kShapes) {
            auto& [shortFile, longFile] = files_[&shape - kShapes];
            const auto folder = *dir_ / std::to_string(&shape - kShapes);
            std::filesystem::create_directory(folder);
            shortFile = Write(folder, shape, kShort);
            longFile = Write(folder, shape, kLong);
        }
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    template <typename Job>
    void ExpectWorkGrowsWithThePages(Job job)
    {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(shape.name);
            const std::filesystem::path& shortFile = files_[&shape - kShapes].first;
            const std::filesystem::path& longFile = files_[&shape - kShapes].second;
            const long long shortWork = BytesRead([&] { job(shortFile, kShort); });
            const long long longWork = BytesRead([&] { job(longFile, kLong); });
            ASSERT_GT(shortWork, 0);
            EXPECT_LE(static_cast<double>(longWork), kMostGrowth * static_cast<double>(shortWork))
                << kShort << " pages: " << shortWork << " bytes read, " << kLong << " pages: " << longWork;
        }
    }

    // The short and the long file of each shape.
    static inline std::pair<std::filesystem::path, std::filesystem::path> files_[std::size(kShapes)];

private:
    static inline TempDir* dir_ = nullptr;
};

TEST_F(LongSource, FactsReadTheRootOfThePageTreeNotEveryPage)
{
    ExpectWorkGrowsWithThePages(ReadFacts);
}

// The facts of a file opened for queries come from the root of its page tree without an
// object made of each of the root's children, nor of their neighbours in an object
// stream: the heap held while it is open is about qpdf's table of the file's objects.
TEST_F(LongSource, FactsHoldNoObjectForEachChildOfTheRoot)
{
    // The sanitizers' allocators report no figures: nothing could be measured there.
    if (mallinfo2().uordblks == 0) GTEST_SKIP() << "the allocator in use reports no memory figures";
    for (const Shape& shape : kShapes) {
        if (shape.tree.balanced) continue;
        SCOPED_TRACE(shape.name);
        const std::filesystem::path& path = files_[&shape - kShapes].second;
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, "", 0, ""), 1);
        const long long before = static_cast<long long>(mallinfo2().uordblks);
        const int doc = PDF_open_pdi_document(p, path.c_str(), 0, "infomode=true");
        ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
        const long long held = static_cast<long long>(mallinfo2().uordblks) - before;
        EXPECT_EQ(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0), kLong);
        EXPECT_LE(held, kMostBytesPerPage * kLong) << held / kLong << " bytes per page held";
        PDF_close_pdi(p, doc);
    }
}

// A figure of the process's memory in /proc/self/status ("VmHWM:", the peak resident
// memory since the last ResetPeakMemory; "VmRSS:", the resident memory now), in bytes.
long long MemoryFigure(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size())) * 1024;
    return 0;
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A page tree that lists one page 200,000 times in a file of a megabyte: whoever
// walks every page it lists makes as many pages. Its facts, and its opening for a
// tool, are refused at the cost of a long file's facts, as other readers refuse it.
TEST(LongSourceClaims, ARootListingOnePageOverAndOverIsRefusedWithinTheMemoryOfItsClaim)
{
    constexpr int kListed = 200000;
    if (mallinfo2().uordblks == 0) GTEST_SKIP() << "the allocator in use reports no memory figures";
    TempDir dir;
    const std::string path = (dir.path() / "one page listed over and over.pdf").string();
    {
        std::string kids;
        for (int i = 0; i < kListed; ++i) kids += "3 0 R ";
        std::vector<std::string> objects = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Count " + std::to_string(kListed) + " /Kids [" + kids + "] >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        };
        std::string out = "%PDF-1.4\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < objects.size(); ++i) {
            offsets.push_back(out.size());
            out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const size_t xref = out.size();
        out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            char line[32];
            snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            out += line;
        }
        out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
               std::to_string(xref) + "\n%EOF\n";
        std::ofstream(path, std::ios::binary) << out;
    }
    for (const char* options : {"infomode=true", ""}) {
        SCOPED_TRACE(*options ? options : "opened for import");
        PdfObject p;
        PDF_set_parameter(p, "pdiwarning", "false");
        ASSERT_EQ(PDF_begin_document(p, "", 0, ""), 1);
        ResetPeakMemory();
        const long long before = MemoryFigure("VmRSS:");
        const int doc = PDF_open_pdi_document(p, path.c_str(), 0, options);
        const long long peak = MemoryFigure("VmHWM:") - before;
        EXPECT_EQ(doc, -1);
        EXPECT_EQ(PDF_get_errnum(p), pdi::kUnreadableSource) << PDF_get_errmsg(p);
        EXPECT_LE(peak, kMostBytesPerPage * kListed) << peak / kListed << " bytes per page listed at the peak";
    }
}

TEST_F(LongSource, EveryPageImportedCostsTheSameHoweverLongTheFile)
{
    ExpectWorkGrowsWithThePages(ImportEveryPage);
}

TEST_F(LongSource, AnOpeningAsksItsCancelQuestionWhileItReadsTheFile)
{
    const auto& path = files_[0].second;  // 16,000 pages on one node, a plain table
    struct Case {
        int answerYesAt;  // the question's call that answers yes; 0: never
        bool opens;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{3, false}}) {
        SCOPED_TRACE(c.answerYesAt);
        PdfObject p;
        PDF_set_parameter(p, "pdiwarning", "false");
        ASSERT_EQ(PDF_begin_document(p, "", 0, ""), 1);
        struct Question {
            int asked = 0;
            int yesAt;
        } question{0, c.answerYesAt};
        PDF_set_open_cancel(
            p,
            [](void* data) {
                auto* q = static_cast<Question*>(data);
                return ++q->asked == q->yesAt ? 1 : 0;
            },
            &question);
        long long read = 0;
        const int doc = [&] {
            int handle = -1;
            read = BytesRead([&] { handle = PDF_open_pdi_document(p, path.c_str(), 0, ""); });
            return handle;
        }();
        if (c.opens) {
            ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
            EXPECT_GT(question.asked, 3) << "reading the cross-reference data of 16,000 pages asked so seldom";
            EXPECT_EQ(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0), kLong);
            // Pages are imported whole: the question is not asked for them.
            const int asked = question.asked;
            EXPECT_GE(PDF_open_pdi_page(p, doc, kLong, ""), 0) << PDF_get_errmsg(p);
            EXPECT_EQ(question.asked, asked);
        } else {
            EXPECT_EQ(doc, -1);
            EXPECT_EQ(PDF_get_errnum(p), velmora::pdf::kOpenCancelled) << PDF_get_errmsg(p);
            EXPECT_EQ(question.asked, c.answerYesAt) << "asked again after it said yes";
            EXPECT_LE(read, c.answerYesAt * 2 * 64 * 1024) << "read on after the cancel";
        }
    }
}

}  // namespace
}  // namespace velmora::test
