/*
 * Checks MakeWebLink and ParseBorderStyle: two links are written on a page, read back through
 * qpdf's JSON and compared for rectangle, colour, border and address, and bad border values must
 * throw PdfLibError.
 */
#include <gtest/gtest.h>

#include "pdf/font/FontError.h"
#include "pdf/font/FontTestDocument.h"
#include "pdf/font/WebLink.h"
#include "support/TempDir.h"

namespace velmora::pdf::test {
namespace {

using velmora::test::TempDir;

// The size ASSERT returns only from this helper, so the calling test goes on after a mismatch.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.001) << what << " [" << i << "]";
}

TEST(FontWebLinkTest, LinksCarryTheirRectangleBorderAndAddress)
{
    TempDir dir;
    FontTestDocument doc;
    LinkBorder solid;
    solid.blue = 1;
    solid.width = 2;
    LinkBorder invisibleDashed;
    invisibleDashed.red = 1;
    invisibleDashed.dashed = ParseBorderStyle("Dashed");
    invisibleDashed.width = 0;
    invisibleDashed.dashOn = invisibleDashed.dashOff = 1;
    // Translated to (100, 200) and turned by 90 degrees: the link covers the bounding
    // box of the turned rectangle.
    const TransformMatrix turned{0, 1, -1, 0, 100, 200};
    doc.addPage("", {
                        MakeWebLink(doc.pdf(), 110, 40, 10, 20, nullptr, "https://example.org/a?b=1", solid),
                        MakeWebLink(doc.pdf(), 0, 0, 50, 10, &turned, "http://example.org/ü p", invisibleDashed),
                    });
    doc.write(dir / "links.pdf");
    RunTool("qpdf --check", dir / "links.pdf");

    auto links = ReadLinks(dir / "links.pdf");
    ASSERT_EQ(links.size(), 2u);
    // ReadLinks gives the links in the order of qpdf's object map, so the solid one is swapped to
    // the front.
    if (links[0].style != "/S")
        std::swap(links[0], links[1]);
    // The corners were passed as (110, 40) and (10, 20); the rectangle comes back ordered low to
    // high.
    ExpectNear(links[0].rect, {10, 20, 110, 40}, "rect");
    ExpectNear(links[0].color, {0, 0, 1}, "color");
    EXPECT_EQ(links[0].style, "/S");
    EXPECT_EQ(links[0].width, 2);
    EXPECT_TRUE(links[0].dash.empty());
    EXPECT_EQ(links[0].uri, "u:https://example.org/a?b=1");

    // The matrix maps (x, y) to (100 − y, x + 200): (0, 0) goes to (100, 200) and (50, 10) to (90,
    // 250), whose bounding box is this rectangle.
    ExpectNear(links[1].rect, {90, 200, 100, 250}, "turned rect");
    ExpectNear(links[1].color, {1, 0, 0}, "color");
    EXPECT_EQ(links[1].style, "/D");
    ExpectNear(links[1].dash, {1, 1}, "dash");
    EXPECT_EQ(links[1].width, 0);
    // An address is ASCII: other bytes and blanks are percent-encoded.
    EXPECT_EQ(links[1].uri, "u:http://example.org/%C3%BC%20p");
}

TEST(FontWebLinkTest, BadBorderValuesAreRejected)
{
    QPDF pdf;
    pdf.emptyPDF();
    // "SOLID" parses as not dashed, while "dotted" is no style at all and throws.
    EXPECT_FALSE(ParseBorderStyle("SOLID"));
    EXPECT_THROW(ParseBorderStyle("dotted"), PdfLibError);
    // A negative width, and a negative dash length on a dashed border, must both be rejected.
    for (auto bad : {LinkBorder{0, 0, 0, false, -1}, LinkBorder{0, 0, 0, true, 1, -2, 1}}) {
        EXPECT_THROW(MakeWebLink(pdf, 0, 0, 1, 1, nullptr, "http://x", bad), PdfLibError);
    }
}

}  // namespace
}  // namespace velmora::pdf::test
