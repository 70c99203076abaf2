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
