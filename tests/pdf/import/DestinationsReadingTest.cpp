// What carrying a source's links costs beside importing its pages alone: its named
// destinations are read once, without letting go of its parse and reading it again.
#include <filesystem>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velmora::test
