// PDF sources whose pages show more than their content (a filled form, a highlight, a
// stamp, hidden and unprinted annotations, links), through a build and each page tool:
// every output page looks as its source page prints, and the tools' outputs carry the
// links, pointing to the output's own pages or left out. Read back with poppler, MuPDF
// and pypdf.
#include <gtest/gtest.h>

#include "BuildRunFixture.h"
#include "ToolFakes.h"
#include "engine/PageSelection.h"
#include "fixtures/AnnotatedPdf.h"
#include "fixtures/Fixtures.h"
#include "pdf/import/RawPdf.h"

namespace velmora::test {
namespace {

using Texts = std::vector<std::string>;

// What the fixture's form and marks pages show, wherever an output has them.
void ExpectPrintedLook(const fs::path& pdf, int formPage, int marksPage)
{
    SCOPED_TRACE(pdf.filename().string());
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    if (formPage) EXPECT_EQ(MarksShown(pdf, formPage), (Texts{"check"}));
    if (marksPage) EXPECT_EQ(MarksShown(pdf, marksPage), (Texts{"highlight", "stamp"}));
    for (const std::string& text : {PopplerText(pdf), MuPdfText(pdf)}) {
        if (formPage) {
            EXPECT_NE(text.find("Jane Example"), std::string::npos) << text;
            EXPECT_NE(text.find("Springfield"), std::string::npos) << text;
        }
        if (marksPage) EXPECT_NE(text.find("APPROVED"), std::string::npos) << text;
        for (const char* unseen : {"HIDDENMARK", "NOPRINTMARK", "POPUPMARK"})
            EXPECT_EQ(text.find(unseen), std::string::npos) << unseen << " in:\n" << text;
    }
}

// Both readers find the same links: "<page> <web address>" or "<page> #page=<n>".
void ExpectLinks(const fs::path& pdf, const Texts& links)
{
    SCOPED_TRACE(pdf.filename().string());
    EXPECT_EQ(MuPdfLinks(pdf), links);
    Texts pypdf = PypdfLinks(pdf);
    for (std::string& link : pypdf) link = link.substr(0, link.find(" at "));
    EXPECT_EQ(pypdf, links);
}

// The run's messages that tell of annotations left out: what each lists after its
// first line.
std::vector<wxString> LeftOutMessages(const FakeRunView& view)
{
    std::vector<wxString> found;
    for (const ShownMessage& message : view.messages)
        if (message.text.Contains("cannot be drawn")) {
            EXPECT_EQ(message.icon, MessageIcon::Warning);
            found.push_back(message.text.AfterFirst('\n'));
        }
    return found;
}

// The line that names the fixture's marks nothing draws, with their pages.
wxString UndrawnMarksLine(const fs::path& pdf)
{
    return "\"" + Wx(pdf) + "\": Caret (pages 1, 2), Sound (page 2)";
}

class AnnotatedBuild : public BuildRun {};

TEST_F(AnnotatedBuild, EveryPageOfAFilledAndMarkedPdfLooksAsItPrints)
{
    WriteAnnotatedPdf(dir / "form.pdf");
    build.source.Add(dir / "form.pdf");
    AutomaticSize();
    AllToOne();
    ASSERT_TRUE(Run());
    ExpectPrintedLook(dir / "book.pdf", 1, 2);
}

// Marks nothing here draws are told of once, at the run's end: the file, the kinds and
// the pages they were on; a source whose marks are all drawn is not named.
TEST_F(AnnotatedBuild, MarksThatCannotBeDrawnAreNamedWithTheirFileAndPages)
{
    WriteAnnotatedPdf(dir / "form.pdf");
    WriteUndrawnMarksPdf(dir / "caret.pdf");
    build.source.Add(dir / "form.pdf");
    build.source.Add(dir / "caret.pdf");
    AutomaticSize();
    AllToOne();
    ASSERT_TRUE(Run());
    EXPECT_EQ(LeftOutMessages(build.view), std::vector<wxString>{UndrawnMarksLine(dir / "caret.pdf")}) << Messages();
    EXPECT_EQ(LastMessage(), texts::kBuildComplete);
}

class AnnotatedTools : public ::testing::Test {
protected:
    AnnotatedTools()
    {
        WriteAnnotatedPdf(dir / "form.pdf");
        PdfOptions options;
        options.pages = 2;
        options.labelPrefix = "O";
        WritePdf((dir / "other.pdf").string(), options);
    }

    template <class Page, class Prepare, class Driver>
    void Run(Page& page, Prepare prepare, Driver driver)
    {
        const ToolRunEnd end = RunToolOnItsOwnEngine(page, power, prepare, driver);
        EXPECT_FALSE(end.failed);
        EXPECT_EQ(end.leftOut, 0);
    }

    template <class Page>
    void Name(Page& page)
    {
        page.location = Wx(dir.path());
        page.nameMode = 0;
    }

    TempDir dir;
    FakePower power;
};

TEST_F(AnnotatedTools, MergerKeepsTheLooksAndPointsTheLinksToTheMergedPages)
{
    FakeMergerPage page;
    page.Add(dir / "other.pdf");
    page.Add(dir / "form.pdf");
    page.destination = Wx(dir / "all.pdf");
    Run(page, &CPDFBuildingDlg::PrepareMergerSources, &CPDFBuildingDlg::RunFileMerger);
    ExpectPrintedLook(dir / "all.pdf", 3, 4);
    ExpectLinks(dir / "all.pdf", {"5 " + std::string(kAnnotatedWebAddress), "5 #page=3", "5 #page=4"});
}

// Each tool tells of the marks it left out once, however many outputs the pages went to;
// a run whose pages hold none of them says nothing.
TEST_F(AnnotatedTools, MarksThatCannotBeDrawnAreNamedOnceWithTheirFileAndPages)
{
    WriteUndrawnMarksPdf(dir / "caret.pdf");
    {
        FakeMergerPage page;
        page.Add(dir / "form.pdf");
        page.Add(dir / "caret.pdf");
        page.destination = Wx(dir / "all.pdf");
        Run(page, &CPDFBuildingDlg::PrepareMergerSources, &CPDFBuildingDlg::RunFileMerger);
        EXPECT_EQ(LeftOutMessages(page.View()), std::vector<wxString>{UndrawnMarksLine(dir / "caret.pdf")});
    }
    {
        FakeSplitterPage page;
        page.Add(dir / "caret.pdf");
        Name(page);
        page.n = 1;
        Run(page, &CPDFBuildingDlg::PrepareSplitterSources, &CPDFBuildingDlg::RunFileSplitter);
        EXPECT_EQ(LeftOutMessages(page.View()), std::vector<wxString>{UndrawnMarksLine(dir / "caret.pdf")});
    }
    {
        FakeExtractorPage page;
        page.Add(dir / "caret.pdf");
        Name(page);
        page.extractMode = 1;
        page.rangeMode = kPageRangeTable;
        page.SetList("3");
        Run(page, &CPDFBuildingDlg::PrepareExtractorSources, &CPDFBuildingDlg::RunPageExtractor);
        EXPECT_TRUE(LeftOutMessages(page.View()).empty());
    }
}

// However many sources, kinds and pages have such marks, the run tells of them in one
// short message: ten files, eight kinds of each and five pages of each kind at most.
TEST_F(AnnotatedTools, ManySourcesWithMarksLeftOutAreToldOfInOneShortMessage)
{
    // Seven pages with a Caret, the first with nine kinds more.
    RawPdf many;
    const int pages = many.add("");
    std::string kids;
    for (int n = 1; n <= 7; ++n) {
        std::string annots = RawPdf::ref(many.add("<< /Type /Annot /Subtype /Caret /F 4 /Rect [10 10 30 30] >>")) + " ";
        for (int k = 1; n == 1 && k <= 9; ++k)
            annots += RawPdf::ref(many.add("<< /Type /Annot /Subtype /Kind" + std::to_string(k) +
                                           " /F 4 /Rect [10 10 30 30] >>")) + " ";
        kids += RawPdf::ref(many.add("<< /Type /Page /Parent " + RawPdf::ref(pages) +
                                     " /MediaBox [0 0 100 100] /Annots [" + annots + "] >>")) + " ";
    }
    many.set(pages, "<< /Type /Pages /Kids [" + kids + "] /Count 7 >>");
    many.write(dir / "many.pdf", many.add("<< /Type /Catalog /Pages " + RawPdf::ref(pages) + " >>"));

    FakeMergerPage page;
    page.Add(dir / "many.pdf");
    for (int i = 1; i <= 12; ++i) {
        const fs::path source = dir / ("caret" + std::to_string(i) + ".pdf");
        WriteUndrawnMarksPdf(source);
        page.Add(source);
    }
    page.destination = Wx(dir / "all.pdf");
    Run(page, &CPDFBuildingDlg::PrepareMergerSources, &CPDFBuildingDlg::RunFileMerger);
    const std::vector<wxString> told = LeftOutMessages(page.View());
    ASSERT_EQ(told.size(), 1u);
    wxString expected = "\"" + Wx(dir / "many.pdf") + "\": Caret (pages 1, 2, 3, 4, 5, ...), Kind1 (page 1), " +
                        "Kind2 (page 1), Kind3 (page 1), Kind4 (page 1), Kind5 (page 1), Kind6 (page 1), " +
                        "Kind7 (page 1), ...\n";
    for (int i = 1; i <= 9; ++i) expected += UndrawnMarksLine(dir / ("caret" + std::to_string(i) + ".pdf")) + "\n";
    EXPECT_EQ(told[0], expected + "and 3 more file(s).");
}

TEST_F(AnnotatedTools, SplitterPartsKeepTheLinksWhosePagesTheyHold)
{
    FakeSplitterPage page;
    page.Add(dir / "form.pdf");
    Name(page);
    page.n = 2;
    Run(page, &CPDFBuildingDlg::PrepareSplitterSources, &CPDFBuildingDlg::RunFileSplitter);
    ExpectPrintedLook(dir / "form_1.pdf", 1, 2);
    ExpectLinks(dir / "form_1.pdf", {});
    ExpectLinks(dir / "form_2.pdf", {"1 " + std::string(kAnnotatedWebAddress)});
}

TEST_F(AnnotatedTools, ExtractorAndRemoverPointTheLinksToTheKeptPagesAndLeaveOutTheOthers)
{
    FakeExtractorPage extractor;
    extractor.Add(dir / "form.pdf");
    Name(extractor);
    extractor.extractMode = 1;
    extractor.rangeMode = kPageRangeTable;
    extractor.SetList("3, 1");
    Run(extractor, &CPDFBuildingDlg::PrepareExtractorSources, &CPDFBuildingDlg::RunPageExtractor);
    ExpectPrintedLook(dir / "form_ExtractedOk.pdf", 2, 0);
    ExpectLinks(dir / "form_ExtractedOk.pdf", {"1 " + std::string(kAnnotatedWebAddress), "1 #page=2"});

    FakeRemoverPage remover;
    remover.Add(dir / "form.pdf");
    Name(remover);
    remover.rangeMode = kPageRangePreset;
    remover.presetIndex = kRemoveFirstPage;
    Run(remover, &CPDFBuildingDlg::PrepareRemoverSources, &CPDFBuildingDlg::RunPageRemover);
    ExpectPrintedLook(dir / "form_RemovedOk.pdf", 0, 1);
    ExpectLinks(dir / "form_RemovedOk.pdf", {"2 " + std::string(kAnnotatedWebAddress), "2 #page=1"});
}

}  // namespace
}  // namespace velmora::test
