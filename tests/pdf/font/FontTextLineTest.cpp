/*
 * Checks how LayoutTextLine places, sizes, clips and decorates a line, and the number and string
 * formatting it writes with. Most expectations are read from the returned operators with regular
 * expressions; for the rest a written file is rendered or read back with pdftotext. Expected
 * placements are worked out from Helvetica's width of "Hello" and the cap height the font reports,
 * so a change in either moves every expectation.
 */
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

#include "pdf/font/FontError.h"
#include "pdf/PdfNumber.h"
#include "pdf/font/FontTestDocument.h"
#include "support/TempDir.h"

namespace velmora::pdf::test {
namespace {

using velmora::test::TempDir;

// The Tf size and the Tm origin of one laid-out line.
struct Placement {
    // The Tf size and the Tm translation; fields stay 0 when their operator is not found.
    double size = 0, x = 0, y = 0;
};

Placement PlacementOf(const std::string& ops)
{
    std::smatch m;
    Placement p;
    // Only the first Tf and the first Tm are read, and the Tm pattern matches only an unscaled,
    // unrotated matrix.
    if (std::regex_search(ops, m, std::regex(R"(/F\d+ ([-\d.]+) Tf)")))
        p.size = std::stod(m[1]);
    if (std::regex_search(ops, m, std::regex(R"(1 0 0 1 ([-\d.]+) ([-\d.]+) Tm)")))
        p.x = std::stod(m[1]), p.y = std::stod(m[2]);
    return p;
}

// The y centres of the filled rectangles (x y w h re f) of a line's decorations.
std::vector<double> LineCentres(const std::string& ops)
{
    static const std::regex rect(R"(([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) re f)");
    std::vector<double> centres;
    for (std::sregex_iterator it(ops.begin(), ops.end(), rect), end; it != end; ++it)
        centres.push_back(std::stod((*it)[2]) + std::stod((*it)[4]) / 2);
    return centres;
}

TEST(FontTextLineTest, LinesAreFittedAndPositionedLikeImages)
{
    FontTestDocument doc;
    const int font = doc.fonts().load("Helvetica", false, false);
    // "Hello" in Helvetica is 2278/1000 em wide; the box is its cap height high, which
    // comes from Liberation Sans (688/1000 em).
    const double w = 22.78;
    // Cap height is in thousandths of an em, so dividing by 100 gives points at size 10: 688
    // becomes 6.88; likewise 2278/1000 em at size 10 is the 22.78 of w.
    const double h = doc.fonts().font(font).metrics().capHeight / 100;
    ASSERT_NEAR(h, 6.88, 0.01);

    // Positions follow x + (box width − line width)·p/100, with the box as the first two option
    // fields and the percentages as the next two: at 50/50 without a box that is 100 − w/2, and
    // clipping in a box w/2 wide at 50 gives 100 − w/4. Meet scales the size by the smaller of
    // box/line width and height: a box 2h high gives ×2, size 20; w/2 wide gives ×0.5, size 5,
    // placed at the top at 200 + 10h − h/2.
    const struct {
        const char* what;
        TextLineOptions options;
        Placement expected;
    } cases[] = {
        {"nofit, no box", {}, {10, 100, 200}},
        {"centred on the point", {0, 0, 50, 50}, {10, 100 - w / 2, 200 - h / 2}},
        {"right and top of the point", {0, 0, 100, 100}, {10, 100 - w, 200 - h}},
        {"right end of a box", {300, 20, 100, 0}, {10, 400 - w, 200}},
        {"centre of a box", {300, 20, 50, 50}, {10, 100 + (300 - w) / 2, 200 + (20 - h) / 2}},
        {"meet grows to the box height", {10 * w, 2 * h, 0, 0, TextFit::Meet}, {20, 100, 200}},
        {"meet shrinks to the box width", {w / 2, 10 * h, 0, 100, TextFit::Meet}, {5, 100, 200 + 10 * h - h / 2}},
        {"meet without a box keeps the size", {0, 0, 0, 0, TextFit::Meet}, {10, 100, 200}},
        {"clip keeps the natural size", {w / 2, h, 50, 0, TextFit::Clip}, {10, 100 - w / 4, 200}},
    };
    for (const auto& c : cases) {
        const std::string ops = doc.textLine(font, 10, "Hello", 100, 200, c.options);
        const Placement p = PlacementOf(ops);
        EXPECT_NEAR(p.size, c.expected.size, 0.01) << c.what;
        EXPECT_NEAR(p.x, c.expected.x, 0.01) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 0.01) << c.what;
        // A clip path (re W n) must appear when the fit is Clip and never otherwise.
        EXPECT_EQ(ops.find(" re W n") != std::string::npos, c.options.fit == TextFit::Clip) << c.what;
    }

    // The line is as wide as the shaper makes it: the font's kerning brings "A" and
    // "V" closer than their two widths (667 + 667 in Liberation Sans).
    const TextLineOptions rightAligned{0, 0, 100, 0};
    // Right-aligned at 100 without a box, Tm x is 100 minus the line width, so kerned is that
    // width; two advances of 667/1000 em at size 10 would be 13.34.
    const double kerned = 100 - PlacementOf(doc.textLine(font, 10, "AV", 100, 0, rightAligned)).x;
    EXPECT_LT(kerned, 13.33);
    EXPECT_GT(kerned, 12.0);
}

TEST(FontTextLineTest, ReadersFindTheLineWhereItWasPlacedAlsoUnderATransformation)
{
    TempDir dir;
    FontTestDocument doc;
    const int font = doc.fonts().load("DejaVu Sans", true, true);
    // The box starts at (100, 700) and is 200 wide, so its centre is x 200; the test expects meet
    // to scale the word until it is 200 wide.
    TextLineOptions centred{200, 40, 50, 50, TextFit::Meet};
    std::string content = doc.textLine(font, 12, "Centred", 100, 700, centred);
    // Turned by 90 degrees about (300, 400): the line runs upwards from there.
    content += "q 1 0 0 1 300 400 cm 0 1 -1 0 0 0 cm\n" + doc.textLine(font, 20, "Upwards", 0, 0) + "Q\n";
    doc.addPage(content);
    doc.write(dir / "lines.pdf");

    const auto words = ListWords(dir / "lines.pdf");
    ASSERT_EQ(words.size(), 2u);
    // The order in which pdftotext lists the two words is not relied on.
    const WordBox& centredWord = words[0].text == "Centred" ? words[0] : words[1];
    const WordBox& upwards = words[0].text == "Centred" ? words[1] : words[0];
    EXPECT_EQ(centredWord.text, "Centred");
    EXPECT_NEAR((centredWord.xMin + centredWord.xMax) / 2, 200, 0.5);  // box centre x
    EXPECT_NEAR(centredWord.xMax - centredWord.xMin, 200, 0.5);        // meet fills the width
    EXPECT_EQ(upwards.text, "Upwards");
    // pdftotext measures y from the top of the 842-high page, so the turned line's start at y 400
    // is its lower end, 442; the word extends upwards to smaller y.
    EXPECT_NEAR(upwards.yMax, 842 - 400, 0.5);
    EXPECT_GT(upwards.yMax - upwards.yMin, 60);                // its length, now vertical
    EXPECT_LT(upwards.xMax - upwards.xMin, 30);
}

TEST(FontTextLineTest, UnderOverAndStrikeLinesSitAroundTheTextInItsColour)
{
    FontTestDocument doc;
    const int font = doc.fonts().load("Liberation Sans", false, false);
    const FontMetrics& m = doc.fonts().font(font).metrics();
    TextLineOptions all;
    all.underline = all.overline = all.strikeout = true;
    const auto centres = LineCentres(doc.textLine(font, 100, "Tx", 0, 0, all));
    // The three rectangles come in the order underline, overline, strikeout.
    ASSERT_EQ(centres.size(), 3u);
    // At size 100 a metric in thousandths of an em becomes points by dividing by 10: −100 would
    // centre at −10.
    EXPECT_NEAR(centres[0], m.underlinePosition / 10, 0.01);
    EXPECT_LT(centres[0], 0);                                    // below the baseline
    EXPECT_GT(centres[1], m.capHeight / 10);                     // above the capitals
    EXPECT_GT(centres[2], 0);                                    // through the letters
    EXPECT_LT(centres[2], m.capHeight / 10);
    // Without the options no rectangle is drawn.
    EXPECT_TRUE(LineCentres(doc.textLine(font, 100, "Tx", 0, 0)).empty());

    // Drawn: a red underline under red text, and an invisible line draws nothing.
    TempDir dir;
    TextLineOptions underlined;
    underlined.underline = true;
    TextLineOptions invisible;
    invisible.textRendering = 3;
    // The red fill set once before both lines is the colour the underline must take; rendering
    // mode 3 draws neither the glyphs nor, as checked below, anything else.
    doc.addPage("1 0 0 rg\n" + doc.textLine(font, 40, "HHHH", 10, 50, underlined) +
                    doc.textLine(font, 40, "HHHH", 150, 50, invisible),
                {}, 300, 100);
    doc.write(dir / "lines.pdf");
    // -singlefile writes page.ppm without a page number, and at 72 dpi one pixel is one point.
    RunTool("pdftoppm -r 72 -singlefile", dir / "lines.pdf", velmora::test::ShellQuote((dir / "page").string()));
    std::ifstream ppm(dir / "page.ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    ppm >> magic >> width >> height >> maxValue;
    // The single whitespace byte after the maximum value comes before the pixel data.
    ppm.get();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    ppm.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    ASSERT_EQ(magic, "P6");
    auto pixel = [&](int x, double pdfY) {
        // PPM rows run from the top, so PDF y maps to row height − 1 − y: at height 100, y 50 is
        // row 49.
        const int row = height - 1 - static_cast<int>(pdfY);
        const unsigned char* p = &pixels[(static_cast<size_t>(row) * width + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // At size 40 a metric in thousandths of an em times 0.04 is points from the baseline at 50.
    const double underlineY = 50 + m.underlinePosition * 0.04;
    EXPECT_EQ(pixel(40, underlineY), (std::array<int, 3>{255, 0, 0}));        // the underline
    // Half the cap height (0.02 at size 40) at x 16 falls on the first H drawn from x 10; x 156 is
    // the same spot in the invisible line at 150, which must stay white.
    EXPECT_EQ(pixel(16, 50 + m.capHeight * 0.02), (std::array<int, 3>{255, 0, 0}));  // the H stem
    EXPECT_EQ(pixel(156, 50 + m.capHeight * 0.02), (std::array<int, 3>{255, 255, 255}));
}

TEST(FontTextLineTest, SizeAndRenderingModeOutOfRangeAreRejected)
{
    FontTestDocument doc;
    const int font = doc.fonts().load("Helvetica", false, false);
    for (int mode : {-1, 4, 7}) {
        TextLineOptions options;
        options.textRendering = mode;
        EXPECT_THROW(doc.textLine(font, 10, "x", 0, 0, options), PdfLibError) << mode;
    }
    // NaN is included because it fails every comparison, so it is not rejected by a check such as
    // size <= 0 alone.
    for (double size : {0.0, -4.0, std::nan("")})
        EXPECT_THROW(doc.textLine(font, size, "x", 0, 0), PdfLibError) << size;
    // Modes 0 to 3 are accepted and written as "N Tr", though PDF defines modes up to 7.
    for (int mode = 0; mode <= 3; ++mode) {
        TextLineOptions options;
        options.textRendering = mode;
        EXPECT_NE(doc.textLine(font, 10, "x", 0, 0, options).find(std::to_string(mode) + " Tr"), std::string::npos);
    }
}

TEST(FontTextLineTest, NumbersAreWrittenPlainWithAtMostFourDecimals)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"}, {-3, "-3"}, {0.0125, "0.0125"}, {2.00004, "2"}, {-0.00001, "0"},
        {1e20, "100000000000000000000"}, {std::nan(""), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
    // 1e308 written without an exponent is 309 digits.
    const std::string huge = FormatNumber(1e308);  // no exponent, whatever its length
    EXPECT_EQ(huge.size(), 309u);
    EXPECT_EQ(huge.find_first_not_of("0123456789"), std::string::npos);
    // Each byte, NUL included (hence the length of 3), becomes two upper-case hex digits inside
    // angle brackets.
    EXPECT_EQ(HexString(std::string("\x00\xA3z", 3)), "<00A37A>");
}

}  // namespace
}  // namespace velmora::pdf
