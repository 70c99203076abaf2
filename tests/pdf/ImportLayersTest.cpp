// Layers of imported pages: what a source keeps off at start stays off in every output
// made of it, placed as a build places pages, merged with another such source, or split
// into a file per page; layers on at start show. Read back with poppler and MuPDF.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PdfTestSupport.h"
#include "fixtures/AnnotatedPdf.h"
#include "import/PageRender.h"
#include "import/RawPdf.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// A source of `pages` pages, each with a line always shown ("Plain <tag> <n>"), one in
// a layer on at start ("Shown <tag> <n>") and one in a layer off at start ("Hidden <tag>
// <n>"). With `baseOff` every layer is off but those the configuration turns on.
void WriteLayeredPdf(const fs::path& path, const std::string& tag, int pages, bool baseOff)
{
    RawPdf pdf;
    const int catalog = pdf.add(""), tree = pdf.add("");
    const int font = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const int shown = pdf.add("<< /Type /OCG /Name (Shown " + tag + ") >>");
    const int hidden = pdf.add("<< /Type /OCG /Name (Hidden " + tag + ") >>");
    std::string kids;
    for (int n = 1; n <= pages; ++n) {
        const std::string line = tag + " " + std::to_string(n);
        const int content = pdf.add(RawPdf::stream(
            "", "BT /F1 12 Tf 20 150 Td (Plain " + line + ") Tj ET\n/OC /L1 BDC BT /F1 12 Tf 20 100 Td (Shown " +
                    line + ") Tj ET EMC\n/OC /L2 BDC BT /F1 12 Tf 20 50 Td (Hidden " + line + ") Tj ET EMC\n"));
        kids += RawPdf::ref(pdf.add("<< /Type /Page /Parent " + RawPdf::ref(tree) +
                                    " /MediaBox [0 0 300 200] /Resources << /Font << /F1 " + RawPdf::ref(font) +
                                    " >> /Properties << /L1 " + RawPdf::ref(shown) + " /L2 " + RawPdf::ref(hidden) +
                                    " >> >> /Contents " + RawPdf::ref(content) + " >>")) +
                " ";
    }
    pdf.set(tree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    const std::string groups = "[" + RawPdf::ref(shown) + " " + RawPdf::ref(hidden) + "]";
    const std::string config = baseOff ? "/BaseState /OFF /ON [" + RawPdf::ref(shown) + "]"
                                       : "/OFF [" + RawPdf::ref(hidden) + "]";
    pdf.set(catalog, "<< /Type /Catalog /Pages " + RawPdf::ref(tree) + " /OCProperties << /OCGs " + groups +
                         " /D << " + config + " /Order " + groups + " >> >> >>");
    pdf.write(path, catalog);
}

struct Placed {
    int doc;
    int page;
};

// Pages placed as a build places them: at 80 % on A5 sheets, a page per sheet.
void PlaceAll(PDF* p, const std::vector<Placed>& pages)
{
    for (const Placed& placed : pages)
        ASSERT_TRUE(PlaceImportedPage(p, placed.doc, placed.page, "boxsize {400 300} fitmethod meet", 10, 10, 420, 595));
}

void ExpectShowsOnly(const fs::path& pdf, const std::vector<std::string>& shown, const std::vector<std::string>& hidden)
{
    ExpectQpdfCheckPasses(pdf);
    for (const std::string& text : {PopplerText(pdf), MuPdfText(pdf)}) {
        for (const std::string& line : shown) EXPECT_NE(text.find(line), std::string::npos) << line << " is missing:\n" << text;
        for (const std::string& line : hidden) EXPECT_EQ(text.find(line), std::string::npos) << line << " shows:\n" << text;
    }
}

TEST(ImportLayers, WhatASourceKeepsOffAtStartStaysOffWhenPlacedMergedAndSplit)
{
    TempDir dir;
    WriteLayeredPdf(dir / "a.pdf", "A", 2, false);
    WriteLayeredPdf(dir / "b.pdf", "B", 1, true);
    {
        SCOPED_TRACE("placed and merged");
        PdfObject p;
        ASSERT_EQ(PDF_begin_document(p, (dir / "merged.pdf").c_str(), 0, ""), 1);
        const int a = PDF_open_pdi_document(p, (dir / "a.pdf").c_str(), 0, "");
        const int b = PDF_open_pdi_document(p, (dir / "b.pdf").c_str(), 0, "");
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        PlaceAll(p, {{a, 1}, {b, 1}, {a, 2}});
        PDF_close(p);
        ExpectShowsOnly(dir / "merged.pdf", {"Plain A 1", "Shown A 1", "Plain B 1", "Shown B 1", "Shown A 2"},
                        {"Hidden A 1", "Hidden B 1", "Hidden A 2"});
    }
    {
        SCOPED_TRACE("split");
        PdfObject source;
        const int a = PDF_open_pdi_document(source, (dir / "a.pdf").c_str(), 0, "");
        ASSERT_GE(a, 0);
        for (int n = 1; n <= 2; ++n) {
            const fs::path part = dir / ("part" + std::to_string(n) + ".pdf");
            PdfObject p;
            ASSERT_EQ(PDF_begin_document(p, part.c_str(), 0, ""), 1);
            const int doc = PDF_share_pdi_document(p, source, a);
            ASSERT_GE(doc, 0);
            ASSERT_TRUE(PlaceImportedPage(p, doc, n));
            PDF_close(p);
            const std::string line = "A " + std::to_string(n);
            ExpectShowsOnly(part, {"Plain " + line, "Shown " + line}, {"Hidden " + line});
        }
    }
}

// A file merged with itself: each copy's groups get a name of their own, as MuPDF shows
// only one of two groups of one name as off.
TEST(ImportLayers, AFileMergedWithItselfKeepsItsLayersOffOnEveryCopyUnderDistinctNames)
{
    TempDir dir;
    WriteLayeredPdf(dir / "a.pdf", "A", 1, false);
    PdfObject p;
    ASSERT_EQ(PDF_begin_document(p, (dir / "twice.pdf").c_str(), 0, ""), 1);
    const int first = PDF_open_pdi_document(p, (dir / "a.pdf").c_str(), 0, "");
    const int second = PDF_open_pdi_document(p, (dir / "a.pdf").c_str(), 0, "");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    PlaceAll(p, {{first, 1}, {second, 1}});
    PDF_close(p);
    ExpectShowsOnly(dir / "twice.pdf", {"Plain A 1", "Shown A 1"}, {"Hidden A 1"});
    const std::string plain = Shell("qpdf --qdf --object-streams=disable " + ShellQuote((dir / "twice.pdf").string()) + " -");
    for (const char* name : {"(Shown A)", "(Shown A 2)", "(Hidden A)", "(Hidden A 2)"}) {
        std::size_t count = 0;
        for (std::size_t at = plain.find(name); at != std::string::npos; at = plain.find(name, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << name;
    }
}

}  // namespace
}  // namespace velmora::test
