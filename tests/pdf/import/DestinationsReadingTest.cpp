// What carrying a source's links costs beside importing its pages alone: its named
// destinations are read once, without letting go of its parse and reading it again.
#include <filesystem>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "PlacedPage.h"
#include "fixtures/AnnotatedPdf.h"
#include "pdf/import/ImportedPage.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/import/SourceFileInput.h"
#include "support/TempDir.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
using velmora::pdi::SourceDocument;

struct Cost {
    unsigned long long bytes = 0;
    int readingsAgain = 0;
};

// Every page of `source` imported, with its links or without.
Cost Import(const fs::path& source, bool links)
{
    const unsigned long long before = velmora::pdi::SourceFileInput::allReadBytes();
    int readingsAgain = 0;
    {
        SourceDocument document(source.string(), {});
        TargetDocument target;
        for (int n = 1; n <= document.pageCount(); ++n)
            AddPageOfNaturalSize(target.document(), velmora::pdi::importPage(document, n, target.document(), links));
        readingsAgain = document.readingsAgain();
    }
    return Cost{velmora::pdi::SourceFileInput::allReadBytes() - before, readingsAgain};
}

TEST(DestinationsReading, AManualsNamedDestinationsAreReadOnceBesideItsPages)
{
    // A manual's way: several destinations and links to them on every page, the
    // destinations in a name tree, all in object streams among the pages' objects.
    TempDir dir;
    const fs::path manual = dir / "manual.pdf";
    WriteNamedLinksPdf(manual, 300, 4);
    const Cost pages = Import(manual, false);
    const Cost links = Import(manual, true);
    ASSERT_GT(pages.readingsAgain, 0) << "the fixture is long enough for its parse to be let go";
    // Its parse is let go as often as for its pages alone: not between destinations.
    EXPECT_EQ(links.readingsAgain, pages.readingsAgain);
    // The links and their destinations read at most the file once more.
    EXPECT_LE(links.bytes, pages.bytes + fs::file_size(manual))
        << "pages alone: " << pages.bytes << " bytes read, with links: " << links.bytes;
}

// An index's way: `pages` pages of `linksPerPage` links each, every link an object of
// its own in object streams, so alike that they compress to a few bytes each; or, when
// `shared`, every page listing the same links.
void WriteIndexPdf(const fs::path& path, int pages, int linksPerPage, bool shared = false)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle kids = QPDFObjectHandle::newArray();
    QPDFObjectHandle annots;
    for (int n = 0; n < pages; ++n) {
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 300 200] /Resources << >> >>");
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "0 0 m 10 10 l S\n"));
        if (!shared || n == 0) {
            annots = QPDFObjectHandle::newArray();
            for (int k = 0; k < linksPerPage; ++k)
                annots.appendItem(pdf.makeIndirectObject(QPDFObjectHandle::parse(
                    "<< /Type /Annot /Subtype /Link /Rect [10 10 60 30] /Border [0 0 0] /C [1 0 0] /H /I "
                    "/A << /S /URI /URI (https://example.org/) >> >>")));
        }
        page.replaceKey("/Annots", annots.shallowCopy());
        page.replaceKey("/Parent", root);
        kids.appendItem(pdf.makeIndirectObject(page));
    }
    root.replaceKey("/Kids", kids);
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(pages));
    QPDFWriter writer(pdf, path.c_str());
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.write();
}

TEST(DestinationsReading, PagesOfHundredsOfLinksLetGoOfTheirParseEveryThousandOrSoLinks)
{
    // Few bytes read for the many objects each link parses into, and fewer pages than a
    // release by pages takes: the parse is let go by the links the pages list.
    TempDir dir;
    const fs::path index = dir / "index.pdf";
    constexpr int kPages = 24, kLinksPerPage = 500;
    WriteIndexPdf(index, kPages, kLinksPerPage);
    for (const bool links : {false, true}) {
        SCOPED_TRACE(links ? "with links" : "pages alone");
        // At most 1,500 links held between two releases.
        EXPECT_GE(Import(index, links).readingsAgain, kPages * kLinksPerPage / 1500);
    }
}

TEST(DestinationsReading, ALongFileWhosePagesListTheSameLinksIsNotReadAgainForThem)
{
    // Links every page lists again parse once: counted per page they would let the
    // parse go every few pages, each time reading the cross-reference data and the
    // object streams again (2,000 pages listing the same 40 links were read five
    // times over, 79 times again).
    TempDir dir;
    const fs::path file = dir / "repeated.pdf";
    WriteIndexPdf(file, 2000, 40, true);
    const Cost cost = Import(file, true);
    EXPECT_LE(cost.bytes, 3 * fs::file_size(file))
        << cost.bytes << " bytes read of a file of " << fs::file_size(file) << ", read again " << cost.readingsAgain
        << " times";
}

}  // namespace
}  // namespace velmora::test
