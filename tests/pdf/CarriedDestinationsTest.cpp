// Links that name their destinations, carried into outputs that show some of their
// source's pages: through the catalog's old /Dests dictionary (names) and its /Dests
// name tree (strings, UTF-16 or PDFDocEncoding), destinations given in place or as
// objects, arrays or dictionaries holding one under /D, a name given twice, a tree that
// loops back to its root and holds a child that is no node. Each output is read back
// with qpdf: which output page each link lies on, where, and where it lands.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "PdfTestSupport.h"
#include "fixtures/AnnotatedPdf.h"
#include "import/PageRender.h"
#include "import/RawPdf.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Five pages of 200 x 200; page 1 holds the links (one above the other, the k-th at
// y = 10k), page 2 one more.
void WriteDestinationsPdf(const fs::path& path)
{
    RawPdf pdf;
    const int catalog = pdf.add("");
    const int pages = pdf.add("");
    std::vector<int> page;
    for (int i = 0; i < 5; ++i) page.push_back(pdf.add(""));
    auto p = [&](int n) { return RawPdf::ref(page[static_cast<std::size_t>(n - 1)]); };
    const int chapA = pdf.add("[" + p(3) + " /XYZ 0 150 null]");
    const int chapB = pdf.add("<< /D [" + p(4) + " /Fit] >>");
    const int oldC = pdf.add("[" + p(5) + " /FitH 120.5]");
    const int leaf1 = pdf.add("<< /Limits [(chap.a) (chap.b)] /Names [(chap.a) " + RawPdf::ref(chapA) + " (chap.b) " +
                              RawPdf::ref(chapB) + "] >>");
    const int leaf2 = pdf.add("<< /Names [(chap.f) [" + p(1) + " /FitR 1 2 3 4] (dup) [" + p(2) + " /Fit]] >>");
    const int node1 = pdf.add("<< /Limits [(chap.a) (dup)] /Kids [" + RawPdf::ref(leaf1) + " " + RawPdf::ref(leaf2) +
                              "] >>");
    const int leaf3 = pdf.add("<< /Names [(dup) [" + p(5) + " /Fit] (loop.i) [" + p(4) +
                              " /XYZ 10 20 0] <FEFF00E9007400E9> [" + p(2) + " /XYZ 5 6 1.5]] >>");
    const int notANode = pdf.add("42");
    const int root = pdf.add("");
    const int node2 = pdf.add("<< /Kids [" + RawPdf::ref(leaf3) + " " + RawPdf::ref(notANode) + " " +
                              RawPdf::ref(root) + "] >>");
    pdf.set(root, "<< /Kids [" + RawPdf::ref(node1) + " " + RawPdf::ref(node2) + " " + RawPdf::ref(root) + "] >>");
    const int oldDests = pdf.add("<< /old.c " + RawPdf::ref(oldC) + " /old.d [" + p(2) + " /XYZ null null 2] >>");
    std::vector<std::string> dests{
        "/A << /S /GoTo /D (chap.a) >>",  // the tree, an object
        "/Dest (chap.b)",                 // the tree, a dictionary with /D
        "/Dest /old.c",                   // the old dictionary, an object
        "/A << /S /GoTo /D /old.d >>",    // the old dictionary, in place
        "/Dest (missing)",                // no such name: left out
        "/Dest (chap.f)",                 // the tree, in place
        "/Dest [" + p(3) + " /Fit]",      // no name
        "/Dest (dup)",                    // the first in the tree's order
        "/Dest (loop.i)",                 // past the loop
        "/Dest (\\351t\\351)",            // PDFDocEncoding, UTF-16 in the tree
    };
    std::string annots;
    for (std::size_t k = 0; k < dests.size(); ++k) {
        const int y = 10 * static_cast<int>(k + 1);
        annots += RawPdf::ref(pdf.add("<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [10 " + std::to_string(y) +
                                      " 20 " + std::to_string(y + 5) + "] " + dests[k] + " >>")) +
                  " ";
    }
    const int pageTwoLink =
        pdf.add("<< /Type /Annot /Subtype /Link /Rect [30 30 40 40] /A << /S /GoTo /D (chap.a) >> >>");
    std::string kids;
    for (int i = 0; i < 5; ++i) {
        const std::string links = i == 0   ? " /Annots [" + annots + "]"
                                  : i == 1 ? " /Annots [" + RawPdf::ref(pageTwoLink) + "]"
                                           : "";
        pdf.set(page[static_cast<std::size_t>(i)], "<< /Type /Page /Parent " + RawPdf::ref(pages) +
                                                       " /MediaBox [0 0 200 200] /Resources << >>" + links + " >>");
        kids += RawPdf::ref(page[static_cast<std::size_t>(i)]) + " ";
    }
    pdf.set(pages, "<< /Type /Pages /Count 5 /Kids [" + kids + "] >>");
    pdf.set(catalog, "<< /Type /Catalog /Pages " + RawPdf::ref(pages) + " /Dests " + RawPdf::ref(oldDests) +
                         " /Names << /Dests " + RawPdf::ref(root) + " >> >>");
    pdf.write(path, catalog);
}

// Each link of the output as "<page> at <y>: <page it lands on> <view>", page by page
// (pages from 1, the link's place by its rectangle's lower edge).
Texts LinksLanding(const fs::path& pdf)
{
    QPDF read;
    read.processFile(pdf.c_str());
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(read).getAllPages();
    auto indexOf = [&](QPDFObjectHandle page) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].getObjectHandle().getObjGen() == page.getObjGen()) return std::to_string(i + 1);
        return std::string("none");
    };
    Texts links;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QPDFObjectHandle annots = pages[i].getObjectHandle().getKey("/Annots");
        if (!annots.isArray()) continue;
        for (QPDFObjectHandle link : annots.aitems()) {
            std::string text = std::to_string(i + 1) + " at " +
                               std::to_string(static_cast<int>(link.getKey("/Rect").getArrayAsRectangle().lly)) + ":";
            QPDFObjectHandle dest = link.getKey("/Dest");
            if (!dest.isArray() || dest.getArrayNItems() < 2) {
                links.push_back(text + " no destination");
                continue;
            }
            text += " " + indexOf(dest.getArrayItem(0));
            for (int k = 1; k < dest.getArrayNItems(); ++k) text += " " + dest.getArrayItem(k).unparse();
            links.push_back(text);
        }
    }
    return links;
}

// The source's pages `shown` (from 1) of each source in turn, into one output with its
// links carried.
void Place(const fs::path& out, const std::vector<fs::path>& sources, const std::vector<int>& shown)
{
    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
    PDF_set_parameter(p, "importlinks", "true");
    for (const fs::path& source : sources) {
        // The encrypted source's owner password (the others have none).
        const int doc = PDF_open_pdi_document(p, source.c_str(), 0, "password {own}");
        ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
        for (const int n : shown) ASSERT_TRUE(PlaceImportedPage(p, doc, n)) << "page " << n;
        PDF_close_pdi(p, doc);
    }
    PDF_close(p);
}

TEST(CarriedDestinations, NamedLinksLandOnTheOutputPagesThatShowTheirTargetsWithTheirViews)
{
    TempDir dir;
    WriteDestinationsPdf(dir / "plain.pdf");
    // The same objects in object streams, as most manuals are written, and encrypted
    // (its destinations then read through qpdf's objects).
    Shell("qpdf --object-streams=generate " + ShellQuote((dir / "plain.pdf").string()) + " " +
          ShellQuote((dir / "streams.pdf").string()));
    Shell("qpdf --encrypt '' own 256 -- " + ShellQuote((dir / "streams.pdf").string()) + " " +
          ShellQuote((dir / "encrypted.pdf").string()));
    // Page 1's links when every page is shown in order, from `offset` on.
    auto pageOne = [](int offset) {
        auto at = [&](int page) { return std::to_string(page + offset); };
        return Texts{
            at(1) + " at 10: " + at(3) + " /XYZ 0 150 null",
            at(1) + " at 20: " + at(4) + " /Fit",
            at(1) + " at 30: " + at(5) + " /FitH 120.5",
            at(1) + " at 40: " + at(2) + " /XYZ null null 2",
            at(1) + " at 60: " + at(1) + " /FitR 1 2 3 4",
            at(1) + " at 70: " + at(3) + " /Fit",
            at(1) + " at 80: " + at(2) + " /Fit",
            at(1) + " at 90: " + at(4) + " /XYZ 10 20 0",
            at(1) + " at 100: " + at(2) + " /XYZ 5 6 1.5",
            at(2) + " at 30: " + at(3) + " /XYZ 0 150 null",
        };
    };
    auto joined = [](Texts a, const Texts& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Job {
        const char* name;
        int sources;
        std::vector<int> shown;
        Texts landing;
    };
    const Job jobs[] = {
        {"a merge of the file with itself", 2, {1, 2, 3, 4, 5}, joined(pageOne(0), pageOne(5))},
        // Page 1 twice: its links on both, those to it land on the first.
        {"an extract of 3, 1, 2, 1", 1, {3, 1, 2, 1},
         {"2 at 10: 1 /XYZ 0 150 null", "2 at 40: 3 /XYZ null null 2", "2 at 60: 2 /FitR 1 2 3 4", "2 at 70: 1 /Fit",
          "2 at 80: 3 /Fit", "2 at 100: 3 /XYZ 5 6 1.5", "3 at 30: 1 /XYZ 0 150 null", "4 at 10: 1 /XYZ 0 150 null",
          "4 at 40: 3 /XYZ null null 2", "4 at 60: 2 /FitR 1 2 3 4", "4 at 70: 1 /Fit", "4 at 80: 3 /Fit",
          "4 at 100: 3 /XYZ 5 6 1.5"}},
        {"a removal of page 3", 1, {1, 2, 4, 5},
         {"1 at 20: 3 /Fit", "1 at 30: 4 /FitH 120.5", "1 at 40: 2 /XYZ null null 2", "1 at 60: 1 /FitR 1 2 3 4",
          "1 at 80: 2 /Fit", "1 at 90: 3 /XYZ 10 20 0", "1 at 100: 2 /XYZ 5 6 1.5"}},
        // A split's part of one page: only the link to the page itself lands.
        {"a split's first part", 1, {1}, {"1 at 60: 1 /FitR 1 2 3 4"}},
    };
    for (const char* source : {"plain.pdf", "streams.pdf", "encrypted.pdf"}) {
        for (const Job& job : jobs) {
            SCOPED_TRACE(std::string(job.name) + " of " + source);
            const fs::path out = dir / "out.pdf";
            Place(out, std::vector<fs::path>(static_cast<std::size_t>(job.sources), dir / source), job.shown);
            ExpectQpdfCheckPasses(out);
            EXPECT_EQ(LinksLanding(out), job.landing);
        }
    }
}

// A link's border, colour and highlight go with it as they were, whatever they hold: nested
// dictionaries and arrays, a null entry (left out, as the writer leaves nulls out of a
// dictionary), a string (which an encrypted output encrypts), into a plain output and an
// encrypted one. Each link of page 1 points to page 2.
TEST(CarriedDestinations, ALinksBorderColourAndHighlightGoWithItAsTheyWere)
{
    struct Case {
        const char* style;
        std::vector<std::pair<const char*, const char*>> kept;  // entry, value ("" none)
    };
    const std::vector<Case> cases{
        {"/Border [0 0 1] /C [1 0 0] /H /I", {{"/Border", "[0 0 1]"}, {"/C", "[1 0 0]"}, {"/H", "/I"}}},
        {"/BS << /W 2 /S /D /D [3 2] >> /C [0 0.5 1]", {{"/BS", "<< /D [3 2] /S /D /W 2 >>"}, {"/C", "[0 0.5 1]"}}},
        {"/Border [0 0 1 [3 2]] /H /O", {{"/Border", "[0 0 1 [3 2]]"}, {"/H", "/O"}, {"/C", ""}}},
        {"/C null /H /N", {{"/C", ""}, {"/H", "/N"}}},
        {"/BS << /W 1 /S (odd) >> /H /P", {{"/BS", "<< /S (odd) /W 1 >>"}, {"/H", "/P"}}},
    };
    TempDir dir;
    const fs::path source = dir / "styles.pdf";
    {
        RawPdf pdf;
        const int catalog = pdf.add("");
        const int pages = pdf.add("");
        const int first = pdf.add("");
        const int second = pdf.add("");
        std::string annots;
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const std::string y = std::to_string(10 * (k + 1));
            annots += RawPdf::ref(pdf.add("<< /Type /Annot /Subtype /Link /Rect [10 " + y + " 20.5 " + y + ".25] " +
                                          cases[k].style + " /Dest [" + RawPdf::ref(second) + " /XYZ 0 100 null] >>")) +
                      " ";
        }
        for (const int page : {first, second})
            pdf.set(page, "<< /Type /Page /Parent " + RawPdf::ref(pages) + " /MediaBox [0 0 200 200] /Resources << >>" +
                              (page == first ? " /Annots [" + annots + "]" : std::string()) + " >>");
        pdf.set(pages, "<< /Type /Pages /Count 2 /Kids [" + RawPdf::ref(first) + " " + RawPdf::ref(second) + "] >>");
        pdf.set(catalog, "<< /Type /Catalog /Pages " + RawPdf::ref(pages) + " >>");
        pdf.write(source, catalog);
    }
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        const fs::path out = dir / (encrypted ? "encrypted.pdf" : "plain.pdf");
        {
            PdfObject p;
            if (encrypted) {
                PDF_set_parameter(p, "compatibility", "1.6");
                PDF_set_parameter(p, "userpassword", "u");
            }
            ASSERT_EQ(PDF_begin_document(p, out.c_str(), 0, ""), 1);
            PDF_set_parameter(p, "importlinks", "true");
            const int doc = PDF_open_pdi_document(p, source.c_str(), 0, "");
            ASSERT_GE(doc, 0) << PDF_get_errmsg(p);
            for (const int n : {1, 2}) ASSERT_TRUE(PlaceImportedPage(p, doc, n));
            PDF_close(p);
        }
        QPDF read;
        read.processFile(out.c_str(), encrypted ? "u" : nullptr);
        EXPECT_EQ(read.isEncrypted(), encrypted);
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(read).getAllPages();
        ASSERT_EQ(pages.size(), 2u);
        QPDFObjectHandle annots = pages[0].getObjectHandle().getKey("/Annots");
        ASSERT_TRUE(annots.isArray());
        ASSERT_EQ(annots.getArrayNItems(), static_cast<int>(cases.size()));
        for (std::size_t k = 0; k < cases.size(); ++k) {
            SCOPED_TRACE(cases[k].style);
            QPDFObjectHandle link = annots.getArrayItem(static_cast<int>(k));
            for (const auto& [entry, value] : cases[k].kept)
                EXPECT_EQ(link.hasKey(entry) ? link.getKey(entry).unparse() : "",
                          *value ? QPDFObjectHandle::parse(value).unparse() : "")
                    << entry;
            EXPECT_EQ(link.getKey("/Rect").unparse(),
                      QPDFObjectHandle::parse("[10 " + std::to_string(10 * (k + 1)) + " 20.5 " +
                                              std::to_string(10 * (k + 1)) + ".25]")
                          .unparse());
            QPDFObjectHandle dest = link.getKey("/Dest");
            ASSERT_TRUE(dest.isArray());
            EXPECT_EQ(dest.getArrayItem(0).getObjGen(), pages[1].getObjectHandle().getObjGen());
            EXPECT_EQ(link.getKey("/Subtype").unparse(), "/Link");
        }
    }
}

}  // namespace
}  // namespace velmora::test
