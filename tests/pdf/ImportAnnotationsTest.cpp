// Imported pages as they print: the appearances of their printed annotations (form
// fields with their values, a check box, a highlight, a stamp) drawn with the page
// wherever and however it is placed, hidden, unprinted and pop-up annotations left out;
// and their links carried into the output when it asks for them ("importlinks"),
// pointing to the output's pages. Read back with poppler, MuPDF and pypdf.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "PdfTestSupport.h"
#include "fixtures/AnnotatedPdf.h"
#include "import/FixturePdf.h"
#include "import/PageRender.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

struct Placement {
    const char* name;
    double sheetWidth, sheetHeight;  // 0: adjustpage sizes the sheet to the page
    double x, y;
    const char* options;
    ShownAt at;
};

bool HasNoForm(const fs::path& pdf)
{
    const std::string info = Shell("pdfinfo " + ShellQuote(pdf.string()));
    const auto form = info.find("Form:");
    return form != std::string::npos && info.compare(info.find_first_not_of(' ', form + 5), 4, "none") == 0;
}

// Each page of `source` on a sheet of its own, placed as `placement` says.
void PlacePages(const fs::path& source, const fs::path& output, const Placement& placement)
{
    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, output.c_str(), 0, ""), 1);
    const int doc = PDF_open_pdi_document(p, source.c_str(), 0, "");
    ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(PlaceImportedPage(p, doc, n, placement.options, placement.x, placement.y,
                                      placement.sheetWidth > 0 ? placement.sheetWidth : 595,
                                      placement.sheetHeight > 0 ? placement.sheetHeight : 842));
    PDF_close_pdi(p, doc);
    PDF_close(p);
}

TEST(ImportAnnotations, PrintedAppearancesShowWithThePageHowEverItIsPlacedAndHiddenOnesDoNot)
{
    const Placement placements[] = {
        {"at its own size", 0, 0, 0, 0, "adjustpage", ShownAsItIs()},
        {"in the right cell of two", 600, 200, 300, 0, "boxsize {300 200} fitmethod meet",
         [](double x, double y) { return std::pair<double, double>{300 + x, 200 - y}; }},
        {"at half size", 300, 200, 150, 100, "boxsize {150 100} fitmethod meet",
         [](double x, double y) { return std::pair<double, double>{150 + x / 2, 100 - y / 2}; }},
        {"turned a quarter", 0, 0, 0, 0, "orientate west adjustpage",
         [](double x, double y) { return std::pair<double, double>{200 - y, 300 - x}; }},
    };
    for (const bool needAppearances : {true, false}) {
        TempDir dir;
        WriteAnnotatedPdf(dir / "form.pdf", AnnotatedPdfOptions{needAppearances});
        for (const Placement& placement : placements) {
            SCOPED_TRACE(std::string(placement.name) + (needAppearances ? ", appearances made" : ", appearances given"));
            const fs::path out = dir / "out.pdf";
            PlacePages(dir / "form.pdf", out, placement);
            ExpectQpdfCheckPasses(out);
            EXPECT_EQ(MarksShown(out, 1, placement.at), (Texts{"check"}));
            EXPECT_EQ(MarksShown(out, 2, placement.at), (Texts{"highlight", "stamp"}));
            for (const std::string& text : {PopplerText(out), MuPdfText(out)}) {
                for (const char* shown : {"Jane Example", "Springfield", "APPROVED"})
                    EXPECT_NE(text.find(shown), std::string::npos) << shown << " is missing from:\n" << text;
                for (const char* unseen : {"HIDDENMARK", "NOPRINTMARK", "POPUPMARK"})
                    EXPECT_EQ(text.find(unseen), std::string::npos) << unseen << " shows in:\n" << text;
            }
            // A plain page: no form, no annotations but the links asked for.
            EXPECT_TRUE(HasNoForm(out));
            EXPECT_EQ(MuPdfLinks(out), Texts{});
        }
    }
}

TEST(ImportAnnotations, CarriedLinksPointToTheOutputPagesThatShowTheirTargetsOrAreLeftOut)
{
    TempDir dir;
    WriteAnnotatedPdf(dir / "form.pdf");
    WriteSimplePdf(dir / "other.pdf", 1);
    // The links page first, another file's page, then the form its second link points
    // to; the page its named link points to is not in the output.
    const fs::path out = dir / "out.pdf";
    {
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
        PDF_set_parameter(p, "importlinks", "true");
        const int form = PDF_open_pdi_document(p, (dir / "form.pdf").c_str(), 0, "");
        const int other = PDF_open_pdi_document(p, (dir / "other.pdf").c_str(), 0, "");
        ASSERT_GE(form, 0);
        ASSERT_GE(other, 0);
        for (const auto [doc, n] : {std::pair{form, 3}, std::pair{other, 1}, std::pair{form, 1}})
            ASSERT_TRUE(PlaceImportedPage(p, doc, n));
        PDF_close(p);
    }
    ExpectQpdfCheckPasses(out);
    const std::string web = kAnnotatedWebAddress;
    EXPECT_EQ(MuPdfLinks(out), (Texts{"1 " + web, "1 #page=3"}));
    EXPECT_EQ(PypdfLinks(out), (Texts{"1 " + web + " at 20 150 120 170", "1 #page=3 at 20 110 120 130"}));
    // The form's own widgets are no links, and it stays a plain page.
    EXPECT_TRUE(HasNoForm(out));
}

// A page shown twice: a link to it lands on the first output page that shows it, as an
// extract "1, 3, 1" shows the form before and after the page whose link points to it.
TEST(ImportAnnotations, ALinkToAPageShownTwiceLandsOnTheFirstOutputPageThatShowsIt)
{
    TempDir dir;
    WriteAnnotatedPdf(dir / "form.pdf");
    const fs::path out = dir / "out.pdf";
    {
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
        PDF_set_parameter(p, "importlinks", "true");
        const int form = PDF_open_pdi_document(p, (dir / "form.pdf").c_str(), 0, "");
        ASSERT_GE(form, 0);
        for (const int n : {1, 3, 1}) ASSERT_TRUE(PlaceImportedPage(p, form, n));
        PDF_close(p);
    }
    ExpectQpdfCheckPasses(out);
    EXPECT_EQ(MuPdfLinks(out), (Texts{"2 " + std::string(kAnnotatedWebAddress), "2 #page=1"}));
}

// A filled form whose field appearances are made from their values, merged whole: qpdf
// parses every object of the file before it makes one, so the work per page stays the
// same however long the form is only if that parse is not read again page after page.
TEST(ImportAnnotations, AFilledFormWhoseAppearancesAreMadeCostsTheSamePerPageHoweverLong)
{
    constexpr int kShortCopies = 10;
    constexpr int kLongCopies = 8 * kShortCopies;
    // 8x the pages may take at most this much more reading of the source.
    constexpr double kMostGrowth = 10.0;
    TempDir dir;
    WriteAnnotatedPdf(dir / "form.pdf");
    auto write = [&](int copies) {
        const fs::path path = dir / ("forms-" + std::to_string(copies) + ".pdf");
        std::string ranges = "1-z";
        for (int i = 1; i < copies; ++i) ranges += ",1-z";
        Shell("qpdf --empty --pages " + ShellQuote((dir / "form.pdf").string()) + " " + ranges + " -- " +
              ShellQuote(path.string()));
        return path;
    };
    auto bytesToMerge = [&](const fs::path& source, int pages) {
        const long long before = PDF_get_pdi_read_bytes();
        PdfObject p;
        EXPECT_EQ(PDF_begin_document(p, "", 0, ""), 1);
        const int doc = PDF_open_pdi_document(p, source.c_str(), 0, "");
        EXPECT_GE(doc, 0) << PDF_get_errmsg(p);
        EXPECT_EQ(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0), pages);
        for (int n = 1; n <= pages; ++n) EXPECT_TRUE(PlaceImportedPage(p, doc, n)) << "page " << n;
        PDF_close_pdi(p, doc);
        PDF_close(p);
        return PDF_get_pdi_read_bytes() - before;
    };
    const long long shortWork = bytesToMerge(write(kShortCopies), 3 * kShortCopies);
    const long long longWork = bytesToMerge(write(kLongCopies), 3 * kLongCopies);
    ASSERT_GT(shortWork, 0);
    EXPECT_LE(static_cast<double>(longWork), kMostGrowth * static_cast<double>(shortWork))
        << 3 * kShortCopies << " pages: " << shortWork << " bytes read, " << 3 * kLongCopies << " pages: " << longWork;
}

// A manual's way (WriteNamedLinksPdf), its names read with the parse let go between
// them. Each link lands on the output page that shows its destination; a name the tree
// lacks, or one whose page is not in the output, leaves its link out.
TEST(ImportAnnotations, LinksNamingTheirDestinationsThroughADeepNameTreeLandOnTheirPages)
{
    constexpr int kPages = 600;
    TempDir dir;
    const fs::path source = dir / "manual.pdf";
    WriteNamedLinksPdf(source, kPages);
    auto targetOf = [&](int page) { return NamedLinkTarget(page, kPages); };
    // Every page but the first (which the pages' links point to when (7i + 3) % 600 is 0).
    const fs::path out = dir / "out.pdf";
    {
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
        PDF_set_parameter(p, "importlinks", "true");
        const int doc = PDF_open_pdi_document(p, source.c_str(), 0, "");
        ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
        for (int n = 2; n <= kPages; ++n) ASSERT_TRUE(PlaceImportedPage(p, doc, n)) << "page " << n;
        PDF_close(p);
    }
    ExpectQpdfCheckPasses(out);
    QPDF read;
    read.processFile(out.c_str());
    std::vector<QPDFPageObjectHelper> shown = QPDFPageDocumentHelper(read).getAllPages();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kPages - 1));
    std::map<QPDFObjGen, int> indexOf;
    for (std::size_t i = 0; i < shown.size(); ++i) indexOf[shown[i].getObjectHandle().getObjGen()] = static_cast<int>(i) + 1;
    int carried = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int sourcePage = static_cast<int>(i) + 1;  // from 0
        SCOPED_TRACE("source page " + std::to_string(sourcePage + 1));
        QPDFObjectHandle annots = shown[i].getObjectHandle().getKey("/Annots");
        const bool expected = sourcePage != kPages - 1 && targetOf(sourcePage) != 0;
        ASSERT_EQ(annots.isArray() && annots.getArrayNItems() == 1, expected);
        if (!expected) continue;
        QPDFObjectHandle dest = annots.getArrayItem(0).getKey("/Dest");
        ASSERT_TRUE(dest.isArray());
        EXPECT_EQ(indexOf[dest.getArrayItem(0).getObjGen()], targetOf(sourcePage)) << "output page, from 1";
        EXPECT_EQ(dest.getArrayItem(3).getNumericValue(), 100 + targetOf(sourcePage) % 50);
        ++carried;
    }
    EXPECT_EQ(carried, kPages - 3);
}

}  // namespace
}  // namespace velmora::test
