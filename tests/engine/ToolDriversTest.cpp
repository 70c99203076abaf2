// The page tools on generated files, driven through fakes of their pages: outputs,
// their names and their pages in order, read back with poppler.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../pdf/import/RawPdf.h"
#include "PdfProbe.h"
#include "QpdfPages.h"
#include "ToolFakes.h"
#include "engine/CPDFBuildingDlg.h"
#include "engine/EnginePdfInfoSource.h"
#include "engine/PageSelection.h"
#include "fixtures/Fixtures.h"
#include "pdf/pdf.h"
#include "support/DiskSyncProbe.h"
#include "support/TempDir.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class ToolRunTest : public ::testing::Test {
protected:
    fs::path Pdf(const std::string& name, int pageCount, const std::string& label, const std::string& owner = "")
    {
        PdfOptions options;
        options.pages = pageCount;
        options.labelPrefix = label;
        options.ownerPassword = owner;
        WritePdf((dir / name).string(), options);
        return dir / name;
    }

    template <class Page>
    void Name(Page& page, int nameMode = 0, const wxString& prefix = "")
    {
        page.location = Wx(dir.path());
        page.nameMode = nameMode;
        page.prefix = prefix;
    }

    template <class Page, class Prepare, class Driver>
    ToolRunEnd Run(Page& page, Prepare prepare, Driver driver)
    {
        return RunToolOnItsOwnEngine(page, power, prepare, driver);
    }

    ToolRunEnd Run(FakeMergerPage& page)
    {
        return Run(page, &CPDFBuildingDlg::PrepareMergerSources, &CPDFBuildingDlg::RunFileMerger);
    }
    ToolRunEnd Run(FakeSplitterPage& page)
    {
        return Run(page, &CPDFBuildingDlg::PrepareSplitterSources, &CPDFBuildingDlg::RunFileSplitter);
    }
    ToolRunEnd Run(FakeExtractorPage& page)
    {
        return Run(page, &CPDFBuildingDlg::PrepareExtractorSources, &CPDFBuildingDlg::RunPageExtractor);
    }
    ToolRunEnd Run(FakeRemoverPage& page)
    {
        return Run(page, &CPDFBuildingDlg::PrepareRemoverSources, &CPDFBuildingDlg::RunPageRemover);
    }

    Texts Labels(const std::string& name) { return PdfPageTexts(dir / name); }
    bool Exists(const std::string& name) { return fs::exists(dir / name); }
    static std::string Shown(FakeRunView& view)
    {
        std::string all;
        for (const ShownMessage& m : view.messages)
            all += "[" + m.caption.utf8_string() + ": " + m.text.utf8_string() + "] ";
        return all;
    }

    TempDir dir;
    FakePower power;
    std::string messages;  // the last run's, as Shown() gives them
};

TEST_F(ToolRunTest, MergerJoinsEveryPageAndSkipsASecuredFileWhenToldTo)
{
    FakeMergerPage page;
    page.Add(Pdf("a.pdf", 2, "A"));
    page.Add(Pdf("s.pdf", 2, "S", "own"));
    page.Add(Pdf("c.pdf", 1, "C"));
    page.destination = Wx(dir / "all.pdf");
    page.View().passwordAnswers = {OwnerPasswordAnswer{true, "", true, false}};
    int delaysWhileRunning = 0;
    page.View().onText = [&](int, const wxString&) { delaysWhileRunning = power.delaysHeld; };
    Run(page);
    EXPECT_EQ(delaysWhileRunning, 1);  // shutdown and suspend wait for the output
    EXPECT_EQ(power.delaysHeld, 0);
    EXPECT_EQ(Labels("all.pdf"), (Texts{"A1", "A2", "C1"})) << Shown(page.View());
    EXPECT_EQ(page.View().passwordRequests.size(), 1u);
    EXPECT_TRUE(page.View().messages.empty()) << Shown(page.View());
    EXPECT_TRUE(QpdfCheckPasses(dir / "all.pdf"));
    EXPECT_EQ(page.View().texts[ids::toolprogress::kMerger.fileCount], "2/3");
    // The build's viewer settings are not a tool's: the output opens as the viewer likes.
    const std::string json = QpdfJson(dir / "all.pdf");
    EXPECT_EQ(json.find("/OpenAction"), std::string::npos);
    EXPECT_EQ(json.find("/PageMode"), std::string::npos);
}

TEST_F(ToolRunTest, MergerPasswordGivenForAllOrAskedAtEveryOpening)
{
    FakeMergerPage forAll;
    forAll.Add(Pdf("s.pdf", 1, "S", "own"));
    forAll.Add(Pdf("t.pdf", 1, "T", "own"));
    forAll.destination = Wx(dir / "all.pdf");
    forAll.options = FakeToolOptions{};
    forAll.options.passwordMode = 1;
    forAll.options.ownerPassword = "own";
    Run(forAll);
    EXPECT_EQ(Labels("all.pdf"), (Texts{"S1", "T1"}));
    EXPECT_TRUE(forAll.View().passwordRequests.empty());

    // Per file: each secured file is opened twice (count, then import), each time asked.
    FakeMergerPage perFile;
    perFile.Add(dir / "s.pdf");
    perFile.Add(dir / "t.pdf");
    perFile.destination = Wx(dir / "asked.pdf");
    for (int i = 0; i < 4; ++i)
        perFile.View().passwordAnswers.push_back(OwnerPasswordAnswer{true, "own", false, false});
    Run(perFile);
    EXPECT_EQ(perFile.View().passwordRequests.size(), 4u);
    EXPECT_EQ(Labels("asked.pdf"), (Texts{"S1", "T1"}));
}

TEST_F(ToolRunTest, ADamagedSourceIsReportedOnceInARun)
{
    // Counted, then opened again for its pages: one message all the same.
    const fs::path damaged = Pdf("damaged.pdf", 2, "D");
    fs::resize_file(damaged, fs::file_size(damaged) * 2 / 5);
    FakeMergerPage merger;
    merger.Add(damaged);
    merger.Add(Pdf("b.pdf", 1, "B"));
    merger.destination = Wx(dir / "all.pdf");
    Run(merger);
    EXPECT_EQ(Labels("all.pdf"), Texts{"B1"});
    EXPECT_EQ(merger.View().messages.size(), 1u) << Shown(merger.View());

    FakeRemoverPage remover;
    Name(remover);
    remover.Add(damaged);
    Run(remover);
    EXPECT_EQ(remover.View().messages.size(), 1u) << Shown(remover.View());
}

TEST_F(ToolRunTest, APageTreeTooDeepToWalkIsReportedAndTheOtherSourcesAreTaken)
{
    // qpdf walks a page tree by recursion: 100,000 levels ended the process.
    const fs::path deep = dir / "deep.pdf";
    WriteDeepPageTreePdf(deep.string(), 100000);
    const std::string deepBytes = ReadFileBytes(deep.string());
    FakeMergerPage merger;
    merger.Add(Pdf("a.pdf", 1, "A"));
    merger.Add(deep);
    merger.Add(Pdf("b.pdf", 1, "B"));
    merger.destination = Wx(dir / "all.pdf");
    Run(merger);
    EXPECT_EQ(Labels("all.pdf"), (Texts{"A1", "B1"}));
    ASSERT_EQ(merger.View().messages.size(), 1u) << Shown(merger.View());
    const std::string said = merger.View().messages[0].text.utf8_string();
    EXPECT_NE(said.find(deep.string()), std::string::npos) << said;
    EXPECT_NE(said.find("levels deep"), std::string::npos) << said;

    FakeSplitterPage splitter;
    splitter.Add(deep);
    splitter.Add(dir / "b.pdf");
    Name(splitter, 1, "p");
    splitter.n = 1;
    Run(splitter);
    EXPECT_FALSE(Exists("p_deep_1.pdf"));
    EXPECT_EQ(Labels("p_b_1.pdf"), Texts{"B1"});
    EXPECT_EQ(splitter.View().messages.size(), 1u) << Shown(splitter.View());
    EXPECT_EQ(ReadFileBytes(deep.string()), deepBytes);
}

// Page trees that loop or whose counts lie: the count the file lists show is the number
// of pages the merger writes of the file, and those are the pages a walk of the tree
// reaches, each loop cut.
TEST_F(ToolRunTest, TheListedCountOfALoopingOrLyingPageTreeIsThePagesTheMergerWrites)
{
    // Object 2 is the root; a page's width tells it apart in the output.
    const auto page = [](int width) {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " 100] >>";
    };
    const auto node = [](int count, const std::string& kids, const std::string& more = "") {
        return "<< /Type /Pages /Count " + std::to_string(count) + " /Kids [" + kids + "] " + more + " >>";
    };
    struct Case {
        const char* name;
        std::vector<std::string> objects;  // from object 2 on
        std::vector<int> widths;           // of the pages written, in order
    };
    const Case cases[] = {
        {"sound", {node(3, "3 0 R 4 0 R"), page(101), node(2, "5 0 R 6 0 R", "/Parent 2 0 R"), page(102), page(103)},
         {101, 102, 103}},
        {"a loop back to the root", {node(2, "3 0 R 2 0 R"), page(101)}, {101}},
        // The walk goes on past the loop.
        {"a loop back to the root between pages", {node(3, "3 0 R 2 0 R 4 0 R"), page(101), page(102)}, {101, 102}},
        {"a loop back to the root from below",
         {node(3, "3 0 R 4 0 R 5 0 R"), page(101), page(102), node(1, "2 0 R", "/Parent 2 0 R")}, {101, 102}},
        {"a kid that is its own parent", {node(2, "3 0 R 4 0 R"), page(101), node(1, "4 0 R", "/Parent 4 0 R")}, {101}},
        {"a loop its counts agree with", {node(1, "3 0 R"), node(1, "2 0 R", "/Parent 2 0 R")}, {}},
        {"a page listed twice", {node(2, "3 0 R 3 0 R"), page(101)}, {101, 101}},
        {"a page listed twice, counted once", {node(1, "3 0 R 3 0 R"), page(101)}, {101, 101}},
        {"a node listed twice", {node(4, "3 0 R 3 0 R"), node(2, "4 0 R 5 0 R"), page(101), page(102)},
         {101, 102, 101, 102}},
        {"a root that claims more pages than it has", {node(3, "3 0 R 4 0 R"), page(101), page(102)}, {101, 102}},
        {"a node below that claims more than it has",
         {node(4, "3 0 R 5 0 R"), node(3, "4 0 R 6 0 R", "/Parent 2 0 R"), page(101), page(102), page(103)},
         {101, 103, 102}},
        {"a node below that claims fewer than it has",
         {node(2, "3 0 R 4 0 R"), page(101), node(1, "5 0 R 6 0 R", "/Parent 2 0 R"), page(102), page(103)},
         {101, 102}},
    };
    // A plain page after each, so that every merge writes a file.
    const fs::path after = Pdf("after.pdf", 1, "B");
    const std::string afterPage = QpdfSourcePages(after).at(0);
    const auto width = [](const std::string& page) { return page.substr(0, page.find('x')); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawPdf pdf;
        pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
        for (const std::string& object : c.objects)
            pdf.add(object);
        const fs::path tree = dir / "tree.pdf";
        pdf.write(tree, 1);

        EXPECT_EQ(EnginePdfInfoSource().Read(Wx(tree)).pageCount, static_cast<int>(c.widths.size()));
        FakeMergerPage merger;
        merger.Add(tree);
        merger.Add(after);
        merger.destination = Wx(dir / "merged.pdf");
        Run(merger);
        std::vector<std::string> written;
        for (const std::string& description : QpdfToolPages(dir / "merged.pdf"))
            written.push_back(width(description));
        std::vector<std::string> expected;
        for (int w : c.widths)
            expected.push_back(std::to_string(w));
        expected.push_back(width(afterPage));
        EXPECT_EQ(written, expected) << Shown(merger.View());
        fs::remove(dir / "merged.pdf");
    }
}

TEST_F(ToolRunTest, ASourceRewrittenWhileItIsSplitEndsTheRunWithItsNameAndNoBlankPart)
{
    // Another program writes a smaller file over the source in place (same file, cut and
    // written again) while part 5 is written: the parts before stay whole, no part is made
    // from the new bytes read at the old places, and the run ends instead of scanning
    // for ever at the new end of the file.
    const fs::path source = Pdf("src.pdf", 40, "S");
    const fs::path other = Pdf("other.pdf", 2, "O");
    const std::string written = ReadFileBytes(other.string());
    FakeSplitterPage splitter;
    splitter.Add(source);
    Name(splitter, 1, "p");
    splitter.n = 1;
    bool rewritten = false;
    splitter.View().onText = [&](int, const wxString&) {
        if (rewritten || !Exists("p_src_4.pdf")) return;
        rewritten = true;
        std::ofstream(source, std::ios::binary | std::ios::trunc) << written;
    };
    Run(splitter);
    ASSERT_TRUE(rewritten);
    for (int part = 1; part <= 4; ++part)
        EXPECT_EQ(Labels("p_src_" + std::to_string(part) + ".pdf"), Texts{"S" + std::to_string(part)}) << part;
    for (int part = 5; part <= 40; ++part)
        if (Exists("p_src_" + std::to_string(part) + ".pdf"))
            EXPECT_EQ(Labels("p_src_" + std::to_string(part) + ".pdf"), Texts{"S" + std::to_string(part)}) << part;
    EXPECT_FALSE(Exists("p_src_40.pdf"));
    ASSERT_EQ(splitter.View().messages.size(), 1u) << Shown(splitter.View());
    const std::string said = splitter.View().messages[0].text.utf8_string();
    EXPECT_NE(said.find(source.string()), std::string::npos) << said;
    EXPECT_NE(said.find("changed while it was being read"), std::string::npos) << said;
    EXPECT_EQ(ReadFileBytes(source.string()), written);
}

// Another program rewrites a source in place after the run counted its pages and before
// they are imported; the run catches the file cut short, as a rewrite leaves it for a
// while. Whatever the tool, the file is named and the run does not end as a success
// (its window then shows no success message); a tool that opens the source again for its
// pages goes on with the other source and counts this one as left out, one that imports
// from the parse it counted ends there.
TEST_F(ToolRunTest, ASourceRewrittenBetweenItsCountAndItsImportIsNamedAndTheRunIsNotComplete)
{
    const std::string whole = ReadFileBytes(Pdf("whole.pdf", 40, "W").string());
    Pdf("b.pdf", 2, "B");
    const fs::path rewritten = dir / "rewritten.pdf";
    // Cut when the page bar of the first source is set: its pages are counted, not yet imported.
    const auto cutOnceCounted = [&](FakeRunView& view, int pageBar) {
        WriteFileBytes(rewritten.string(), whole);
        view.onRange = [pageBar, &rewritten, &whole](int id, int) {
            if (id == pageBar && fs::file_size(rewritten) == whole.size())
                fs::resize_file(rewritten, whole.size() * 2 / 5);
        };
    };
    // The tool's page with the two sources, run with the cut; what it showed is kept.
    const auto runWithTheCut = [&](auto& page, int pageBar) {
        page.Add(rewritten);
        page.Add(dir / "b.pdf");
        cutOnceCounted(page.View(), pageBar);
        const ToolRunEnd end = Run(page);
        messages = Shown(page.View());
        return end;
    };
    struct Case {
        const char* tool;
        std::function<ToolRunEnd()> run;
        const char* otherOutput;  // the other source's output, when the run goes on
        Texts otherPages;
    };
    const Case cases[] = {
        {"merger",
         [&] {
             FakeMergerPage page;
             page.destination = Wx(dir / "all.pdf");
             return runWithTheCut(page, ids::toolprogress::kMerger.pageBar);
         },
         "all.pdf", {"B1", "B2"}},
        {"remover",
         [&] {
             FakeRemoverPage page;
             Name(page);
             page.rangeMode = kPageRangeFromTo;
             return runWithTheCut(page, ids::toolprogress::kRemover.pageBar);
         },
         "b_RemovedOk.pdf", {"B2"}},
        {"extractor, all pages in one file",
         [&] {
             FakeExtractorPage page;
             Name(page);
             page.rangeMode = kPageRangePreset;
             page.presetIndex = kPresetAllPages;
             return runWithTheCut(page, ids::toolprogress::kExtractor.pageBar);
         },
         "b_ExtractedOk.pdf", {"B1", "B2"}},
        {"extractor, a file per page",
         [&] {
             FakeExtractorPage page;
             Name(page, 1, "e");
             page.extractMode = 0;
             page.rangeMode = kPageRangePreset;
             page.presetIndex = kPresetAllPages;
             return runWithTheCut(page, ids::toolprogress::kExtractor.pageBar);
         },
         nullptr, {}},
        {"splitter",
         [&] {
             FakeSplitterPage page;
             Name(page, 1, "s");
             return runWithTheCut(page, ids::toolprogress::kSplitter.pageBar);
         },
         nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const ToolRunEnd end = c.run();
        ASSERT_LT(fs::file_size(rewritten), whole.size()) << "the source was not rewritten";
        EXPECT_NE(messages.find(rewritten.string()), std::string::npos) << messages;
        if (c.otherOutput) {
            EXPECT_FALSE(end.failed) << messages;
            EXPECT_EQ(end.leftOut, 1) << messages;
            EXPECT_EQ(Labels(c.otherOutput), c.otherPages);
        } else {
            EXPECT_TRUE(end.failed) << messages;
        }
    }
}

TEST_F(ToolRunTest, AnOutputThatWouldReplaceASourceIsRefusedBeforeTheRun)
{
    FakeMergerPage merger;
    merger.Add(Pdf("a.pdf", 2, "A"));
    merger.Add(Pdf("b.pdf", 1, "B"));
    merger.destination = Wx(dir / "." / "b.pdf");  // the same file by another name
    Run(merger);
    ASSERT_EQ(merger.View().messages.size(), 1u);
    EXPECT_EQ(merger.View().messages[0].caption, "PDF File Merger");
    EXPECT_EQ(Labels("b.pdf"), Texts{"B1"});

    // A source named like another source's output.
    FakeRemoverPage remover;
    remover.Add(Pdf("x.pdf", 3, "X"));
    remover.Add(Pdf("x_RemovedOk.pdf", 2, "R"));
    Name(remover);
    remover.rangeMode = kPageRangePreset;
    Run(remover);
    ASSERT_EQ(remover.View().messages.size(), 1u);
    EXPECT_EQ(Labels("x_RemovedOk.pdf"), (Texts{"R1", "R2"}));
}

TEST_F(ToolRunTest, SplitterPartsByPagesPerPartOrNumberOfPartsOverAllPagesOrARange)
{
    Pdf("ten.pdf", 10, "P");
    struct Case { bool fromTo; int from, to; bool byParts; int n; std::vector<Texts> parts; };
    const Case cases[] = {
        {false, 1, 1, false, 3, {{"P1", "P2", "P3"}, {"P4", "P5", "P6"}, {"P7", "P8", "P9"}, {"P10"}}},
        {false, 1, 1, true, 4, {{"P1", "P2", "P3"}, {"P4", "P5", "P6"}, {"P7", "P8", "P9"}, {"P10"}}},
        {true, 7, 3, false, 2, {{"P7", "P6"}, {"P5", "P4"}, {"P3"}}},
        {true, 2, 4, true, 1, {{"P2", "P3", "P4"}}},
        {false, 1, 1, false, 0, {{"P1"}, {"P2"}, {"P3"}, {"P4"}, {"P5"}, {"P6"}, {"P7"}, {"P8"}, {"P9"}, {"P10"}}},
    };
    int run = 0;
    for (const Case& c : cases) {
        FakeSplitterPage page;
        page.Add(dir / "ten.pdf");
        Name(page, 1, wxString::Format("r%d", run));
        page.fromToRange = c.fromTo;
        page.fromPage = c.from;
        page.toPage = c.to;
        page.byPartCount = c.byParts;
        page.n = c.n;
        Run(page);
        for (std::size_t part = 0; part < c.parts.size(); ++part)
            EXPECT_EQ(Labels(wxString::Format("r%d_ten_%d.pdf", run, int(part) + 1).utf8_string()), c.parts[part])
                << "case " << run << " part " << part + 1;
        EXPECT_FALSE(Exists(wxString::Format("r%d_ten_%d.pdf", run, int(c.parts.size()) + 1).utf8_string()));
        ++run;
    }
}

TEST_F(ToolRunTest, ExtractorOneFilePerPageOrAllInOne)
{
    FakeExtractorPage perPage;
    perPage.Add(Pdf("doc.pdf", 5, "D"));
    Name(perPage);
    perPage.extractMode = 0;
    perPage.rangeMode = kPageRangeFromTo;
    perPage.fromPage = 2;
    perPage.toPage = 4;
    Run(perPage);
    EXPECT_EQ(Labels("doc_1.pdf"), Texts{"D2"});
    EXPECT_EQ(Labels("doc_2.pdf"), Texts{"D3"});
    EXPECT_EQ(Labels("doc_3.pdf"), Texts{"D4"});
    EXPECT_FALSE(Exists("doc_4.pdf"));
    EXPECT_FALSE(Exists("doc_ExtractedOk.pdf"));

    FakeExtractorPage inOne;
    inOne.Add(dir / "doc.pdf");
    Name(inOne, 1, "p");
    inOne.extractMode = 1;
    inOne.fromPage = 4;
    inOne.toPage = 2;
    Run(inOne);
    EXPECT_EQ(Labels("p_doc_ExtractedOk.pdf"), (Texts{"D4", "D3", "D2"}));

    FakeExtractorPage table;
    table.Add(dir / "doc.pdf");
    Name(table, 1, "t");
    table.rangeMode = kPageRangeTable;
    table.SetList("5, 1-2, 9-");
    Run(table);
    EXPECT_EQ(Labels("t_doc_ExtractedOk.pdf"), (Texts{"D5", "D1", "D2", "D5"}));
}

TEST_F(ToolRunTest, SplitterAndPageExtractorOutputsHoldTheSourcePagesAsQpdfReadsThem)
{
    // Turned, cropped pages that share one font object, and a second source of another
    // size: each output must carry its own copy of everything its pages use.
    PdfOptions turned;
    turned.pages = 7;
    turned.labelPrefix = "Q";
    turned.rotate = 90;
    turned.cropBox = std::array<double, 4>{10, 20, 400, 700};
    WritePdf((dir / "src.pdf").string(), turned);
    Pdf("other.pdf", 3, "O");
    const Texts src = QpdfSourcePages(dir / "src.pdf");
    const Texts other = QpdfSourcePages(dir / "other.pdf");
    ASSERT_EQ(src.size(), 7u);
    ASSERT_EQ(other.size(), 3u);
    const auto pagesOf = [](const Texts& source, std::initializer_list<int> numbers) {
        Texts pages;
        for (int n : numbers)
            pages.push_back(source[static_cast<std::size_t>(n - 1)]);
        return pages;
    };

    FakeSplitterPage splitter;
    splitter.Add(dir / "src.pdf");
    splitter.Add(dir / "other.pdf");
    Name(splitter, 1, "s");
    splitter.n = 2;
    Run(splitter);
    FakeSplitterPage range;
    range.Add(dir / "src.pdf");
    Name(range, 1, "r");
    range.fromToRange = true;
    range.fromPage = 6;
    range.toPage = 2;
    range.n = 2;
    Run(range);
    FakeExtractorPage perPage;
    perPage.Add(dir / "src.pdf");
    perPage.Add(dir / "other.pdf");
    Name(perPage, 1, "e");
    perPage.extractMode = 0;
    perPage.rangeMode = kPageRangeTable;
    perPage.SetList("7, 1-2, 2");  // 7 stands for the last page
    Run(perPage);

    const std::pair<const char*, Texts> outputs[] = {
        {"s_src_1.pdf", pagesOf(src, {1, 2})},   {"s_src_2.pdf", pagesOf(src, {3, 4})},
        {"s_src_3.pdf", pagesOf(src, {5, 6})},   {"s_src_4.pdf", pagesOf(src, {7})},
        {"s_other_1.pdf", pagesOf(other, {1, 2})}, {"s_other_2.pdf", pagesOf(other, {3})},
        {"r_src_1.pdf", pagesOf(src, {6, 5})},   {"r_src_2.pdf", pagesOf(src, {4, 3})},
        {"r_src_3.pdf", pagesOf(src, {2})},      {"e_src_1.pdf", pagesOf(src, {7})},
        {"e_src_2.pdf", pagesOf(src, {1})},      {"e_src_3.pdf", pagesOf(src, {2})},
        {"e_src_4.pdf", pagesOf(src, {2})},      {"e_other_1.pdf", pagesOf(other, {3})},
        {"e_other_2.pdf", pagesOf(other, {1})},  {"e_other_3.pdf", pagesOf(other, {2})},
        {"e_other_4.pdf", pagesOf(other, {2})},
    };
    for (const auto& [name, pages] : outputs) {
        ASSERT_TRUE(Exists(name)) << name << Shown(splitter.View()) << Shown(perPage.View());
        EXPECT_EQ(QpdfToolPages(dir / name), pages) << name;
        EXPECT_TRUE(QpdfCheckPasses(dir / name)) << name;
    }
    for (const char* name : {"s_src_5.pdf", "s_other_3.pdf", "r_src_4.pdf", "e_src_5.pdf", "e_other_5.pdf"})
        EXPECT_FALSE(Exists(name)) << name;
}

TEST_F(ToolRunTest, SplitterAndPageExtractorReadEachSourceOnceForAllItsOutputs)
{
    // The splitter and the page-per-file extractor open each source once, to count its
    // pages and to take them, however many outputs they write: opening it again per
    // output reads the whole file per output. The merger opens it to count its pages
    // and again to take them.
    Pdf("a.pdf", 12, "A");
    Pdf("s.pdf", 3, "S", "own");
    const auto opensOf = [&](auto& page) {
        const long long before = PDF_get_pdi_open_count();
        Run(page);
        return PDF_get_pdi_open_count() - before;
    };
    FakeSplitterPage splitter;
    splitter.Add(dir / "a.pdf");
    splitter.Add(dir / "s.pdf");
    Name(splitter, 1, "p");
    splitter.n = 1;
    splitter.View().passwordAnswers = {OwnerPasswordAnswer{true, "own", false, false}};
    // a.pdf once; the secured s.pdf is tried without a password before the opening
    // with one: twice.
    EXPECT_EQ(opensOf(splitter), 3);
    EXPECT_EQ(splitter.View().passwordRequests.size(), 1u);
    EXPECT_EQ(Labels("p_a_12.pdf"), Texts{"A12"});
    EXPECT_EQ(Labels("p_s_1.pdf"), Texts{"S1"});
    EXPECT_EQ(Labels("p_s_3.pdf"), Texts{"S3"}) << Shown(splitter.View());

    FakeExtractorPage perPage;
    perPage.Add(dir / "a.pdf");
    Name(perPage, 1, "e");
    perPage.extractMode = 0;
    perPage.rangeMode = kPageRangePreset;
    perPage.presetIndex = kPresetAllPages;
    EXPECT_EQ(opensOf(perPage), 1);
    EXPECT_EQ(Labels("e_a_12.pdf"), Texts{"A12"});

    FakeMergerPage merger;
    merger.Add(dir / "a.pdf");
    merger.destination = Wx(dir / "all.pdf");
    EXPECT_EQ(opensOf(merger), 2);
}

TEST_F(ToolRunTest, NewPartsReachTheDiskTogetherBeforeTheRunEnds)
{
    // Waiting for the disk after each of thousands of parts would cost more than writing
    // them: the run flushes them all at once, after the last part and before it ends.
    Pdf("a.pdf", 4, "A");
    FakeSplitterPage splitter;
    splitter.Add(dir / "a.pdf");
    Name(splitter, 1, "p");
    splitter.n = 1;
    DiskSyncProbe probe;
    BuildServices services;
    services.power = &power;
    CPDFBuildingDlg engine(services, SettingsPagesValues{});
    splitter.PrepareOn(engine, &CPDFBuildingDlg::PrepareSplitterSources);
    std::vector<bool> flushedWhileRunning;
    probe.OnFileSystemSync([&] {
        flushedWhileRunning.push_back(power.delaysHeld == 1 && Exists("p_a_4.pdf"));
    });
    engine.RunFileSplitter();
    EXPECT_EQ(probe.FileSyncs(), 0);
    EXPECT_EQ(flushedWhileRunning, std::vector<bool>{true});
    EXPECT_EQ(power.delaysHeld, 0);
    EXPECT_TRUE(engine.OnQueryEndSession());
    EXPECT_EQ(Labels("p_a_1.pdf"), Texts{"A1"});
    EXPECT_EQ(Labels("p_a_4.pdf"), Texts{"A4"});
}

TEST_F(ToolRunTest, RemoverKeepsTheOtherPagesAndWritesNothingForASourceLeftEmpty)
{
    FakeRemoverPage page;
    page.Add(Pdf("one.pdf", 1, "O"));
    page.Add(Pdf("two.pdf", 2, "T"));
    page.Add(Pdf("five.pdf", 5, "F"));
    Name(page);
    page.rangeMode = kPageRangePreset;
    page.presetIndex = kRemoveFirstPage;
    Run(page);
    EXPECT_FALSE(Exists("one_RemovedOk.pdf"));
    EXPECT_EQ(Labels("two_RemovedOk.pdf"), Texts{"T2"});
    EXPECT_EQ(Labels("five_RemovedOk.pdf"), (Texts{"F2", "F3", "F4", "F5"}));
    EXPECT_EQ(page.View().texts[ids::toolprogress::kRemover.fileCount], "2/3");

    FakeRemoverPage all;
    all.Add(dir / "five.pdf");
    Name(all, 1, "gone");
    all.rangeMode = kPageRangeFromTo;
    all.fromPage = 9;
    all.toPage = 0;
    Run(all);
    EXPECT_FALSE(Exists("gone_five_RemovedOk.pdf"));
}

TEST_F(ToolRunTest, RemoverSkippingAnExistingOutputEndsTheRun)
{
    FakeRemoverPage page;
    page.Add(Pdf("a.pdf", 3, "A"));
    page.Add(Pdf("b.pdf", 3, "B"));
    Name(page);
    page.rangeMode = kPageRangeFromTo;
    WriteFileBytes((dir / "a_RemovedOk.pdf").string(), "old");
    page.View().newNameAnswers = {NewNameAnswer{true, kSkip, ""}};
    Run(page);
    EXPECT_EQ(page.View().nameRequests.size(), 1u);
    EXPECT_EQ(ReadFileBytes((dir / "a_RemovedOk.pdf").string()), "old");
    EXPECT_FALSE(Exists("b_RemovedOk.pdf"));
}

// A tool run whose output cannot be written has failed: the tool's window then shows
// no success message. A name past the file system's limit is said to be too long.
TEST_F(ToolRunTest, AnOutputThatCannotBeWrittenFailsTheRun)
{
    Pdf("a.pdf", 1, "A");
    Pdf("b.pdf", 1, "B");
    struct Case {
        std::string name;
        bool fails;
    };
    const Case cases[] = {{std::string(251, 'M') + ".pdf", false}, {std::string(252, 'N') + ".pdf", true}};
    for (const Case& c : cases) {
        FakeMergerPage page;
        page.Add(dir / "a.pdf");
        page.Add(dir / "b.pdf");
        page.destination = Wx(dir / c.name);
        BuildServices services;
        services.power = &power;
        CPDFBuildingDlg engine(services, SettingsPagesValues{});
        page.PrepareOn(engine, &CPDFBuildingDlg::PrepareMergerSources);
        engine.RunFileMerger();
        EXPECT_EQ(engine.RunFailed(), c.fails) << Shown(page.View());
        std::error_code tooLong;
        EXPECT_EQ(fs::exists(dir / c.name, tooLong), !c.fails);
        EXPECT_EQ(Shown(page.View()).find("too long") != std::string::npos, c.fails) << Shown(page.View());
    }
}

TEST_F(ToolRunTest, CancelDuringTheSecondSourceKeepsThePagesWrittenSoFar)
{
    FakeExtractorPage page;
    page.Add(Pdf("a.pdf", 2, "A"));
    page.Add(Pdf("b.pdf", 4, "B"));
    page.Add(Pdf("c.pdf", 2, "C"));
    Name(page);
    page.rangeMode = kPageRangePreset;
    page.presetIndex = kPresetAllPages;
    // Cancelled when the second source's third page is about to be placed.
    page.View().onText = [&](int id, const wxString& text) {
        if (id == ids::toolprogress::kExtractor.pageCount && text == "2/4" &&
            page.View().texts[ids::toolprogress::kExtractor.fileName] == "b.pdf")
            page.progress.run.Cancel();
    };
    Run(page);
    EXPECT_EQ(Labels("a_ExtractedOk.pdf"), (Texts{"A1", "A2"}));
    EXPECT_EQ(Labels("b_ExtractedOk.pdf"), (Texts{"B1", "B2"}));
    EXPECT_FALSE(Exists("c_ExtractedOk.pdf"));
}

}  // namespace
}  // namespace velmora::test
