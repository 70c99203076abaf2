// Header and footer macros, the decoration option lists and the watermark geometry,
// without a document.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/DecorationLayout.h"
#include "engine/DecorationSettings.h"
#include "engine/DecorationText.h"

namespace velmora {
namespace {

// Runs the whole text pipeline (parse, split into pieces and macros, fill in the values). When
// complete is given, it is set to whether the expanded line fitted without being cut.
std::string Expand(const std::string& templateText, const DecorationMacroValues& values, bool* complete = nullptr)
{
    std::string line;
    const bool whole = ExpandDecorationText(SplitDecorationTemplate(ParseDecorationTemplate(templateText)), values, line);
    if (complete)
        *complete = whole;
    return line;
}

// struct tm counts years from 1900 and months from zero, which is why 1900 is subtracted and
// tm_mon is 1.
DecorationMacroValues ThirdSheetOfScan()
{
    DecorationMacroValues values;
    values.pageNumber = 3;
    values.fileName = "scan.jpg";
    values.now.tm_year = 2024 - 1900;
    values.now.tm_mon = 1;  // February
    values.now.tm_mday = 5;
    values.now.tm_hour = 7;
    values.now.tm_min = 8;
    values.now.tm_sec = 9;
    return values;
}

// Only the exact names PageNumber, FileName, BuildDate and BuildTime are replaced. Unknown,
// lowercase or empty names, and a "#[" that is not closed before another opener, stay literal. An
// unclosed macro at the very end is dropped after its "#". Percent signs are never treated as
// format directives.
TEST(DecorationText, MacrosAreFilledInAndEverythingElseStaysAsTyped)
{
    const struct {
        const char* templateText;
        const char* line;
    } cases[] = {
        {"Page #[PageNumber] of #[FileName]", "Page 3 of scan.jpg"},
        {"#[BuildDate] #[BuildTime]", "02/05/2024 07:08:09"},
        {"#[PageNumber]#[PageNumber]", "33"},
        {"", ""},
        {"100% sure, %s %d", "100% sure, %s %d"},
        {"#[pagenumber] #[Foo] #[]", "#[pagenumber] #[Foo] #[]"},
        {"a#[#[PageNumber]b", "a#[#[PageNumber]b"},
        {"# [PageNumber] ##[PageNumber]", "# [PageNumber] #3"},
        {"end #[PageNumber", "end #"},
        {"x #[FileName] y #[Page", "x scan.jpg y #"},
        {"trailing #", "trailing #"},
    };
    // The template is streamed into the failure message so that the failing row can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.templateText, ThirdSheetOfScan()), c.line) << c.templateText;
}

// There is one more piece than there are macros: the text before, between and after them. A
// template that ends in a macro gets an empty last piece.
TEST(DecorationText, PiecesLieBetweenTheMacroPlaces)
{
    const DecorationPieces pieces = SplitDecorationTemplate(ParseDecorationTemplate("A#[FileName]B#[BuildTime]"));
    EXPECT_EQ(pieces.pieces, (std::vector<std::string>{"A", "B", ""}));
    EXPECT_EQ(pieces.macros, (std::vector<DecorationMacro>{DecorationMacro::FileName, DecorationMacro::BuildTime}));
}

TEST(DecorationText, ALongLineIsCutOnAWholeCharacter)
{
    bool complete = true;
    // The limit is 511 bytes. The 600 x's are cut there, and the macro after them is never
    // reached, so complete comes back false.
    EXPECT_EQ(Expand(std::string(600, 'x') + "#[PageNumber]", ThirdSheetOfScan(), &complete), std::string(511, 'x'));
    EXPECT_FALSE(complete);

    // A macro value that runs over the limit is cut, and nothing follows it.
    DecorationMacroValues values = ThirdSheetOfScan();
    // A 520-byte value that starts at byte 0 fills the line to 511 on its own, so " tail" is lost.
    values.fileName = std::string(520, 'n');
    EXPECT_EQ(Expand("#[FileName] tail", values, &complete), std::string(511, 'n'));
    EXPECT_FALSE(complete);

    // "é" is two bytes: after "1" the 255th ends at byte 511, the next one would
    // straddle the limit and is left out whole.
    std::string accents;
    // There are 300 two-byte characters, 600 bytes in all, which is well past the limit.
    for (int i = 0; i < 300; ++i)
        accents += "\xC3\xA9";
    values.fileName = accents;
    EXPECT_EQ(Expand("1#[FileName]", values, &complete), "1" + accents.substr(0, 510));
    EXPECT_FALSE(complete);
    // On its own, a 512-byte value (256 characters) keeps 255 whole characters, 510 bytes, because
    // the last one would end at byte 512.
    values.fileName = accents.substr(0, 512);
    EXPECT_EQ(Expand("#[FileName]", values, &complete), accents.substr(0, 510));

    // Exactly at the limit nothing is lost.
    EXPECT_EQ(Expand(std::string(511, 'y'), values, &complete), std::string(511, 'y'));
    // A 511-byte line fits exactly, so complete is true.
    EXPECT_TRUE(complete);
}

TEST(DecorationOptions, FontSizesFollowTheTextSizeList)
{
    // Indices 1 to 19 follow the size list. Index 0, index 20 and a negative index all give 58.
    const int expected[] = {58, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72, 58};
    for (int index = 0; index <= 20; ++index)
        EXPECT_EQ(GetDecorationFontSize(index), expected[index]) << index;
    EXPECT_EQ(GetDecorationFontSize(-1), 58);
}

TEST(DecorationOptions, HeaderAndFooterListsByPositionEffectSizeAndRendering)
{
    // Position 2 gives {100 50} and 0 gives {0 50}. The effect chooses which flag is listed first
    // and set true: 2 is overline, 3 is strikeout. Text size 0 fits with meet and size 4 clips.
    // The rendering mode is copied through.
    HeaderFooterArea choice;
    choice.position = 2;
    choice.textEffect = 2;
    choice.textSize = 0;
    choice.renderMode = 1;
    EXPECT_EQ(MakeHeaderFooterTextOptions(choice),
              " position {100 50}  overline true underline false strikeout false  fitmethod meet  textrendering 1 ");
    choice.position = 0;
    choice.textEffect = 3;
    choice.textSize = 4;
    EXPECT_EQ(MakeHeaderFooterTextOptions(choice),
              " position {0 50}  strikeout true underline false overline false  fitmethod clip  textrendering 1 ");

    // Image fit options 0 to 3 map to meet, entire, slice and nofit. Options 4 and 5 both give
    // clip.
    const char* fits[] = {" fitmethod meet ", " fitmethod entire ", " fitmethod slice ", " fitmethod nofit ",
                          " fitmethod clip ", " fitmethod clip "};
    for (int option = 0; option <= 5; ++option) {
        choice.imageFitOption = option;
        EXPECT_EQ(MakeHeaderFooterImageOptions(choice), std::string(" position {0 50} ") + fits[option]) << option;
    }
}

TEST(DecorationOptions, BoxesAndPlacesOnThePageAndInACell)
{
    BuildSettings s;
    // With a fixed standard size, a header with fitMode 0 takes the page width: text 588x36 (600
    // less 12) and image 600x80. A footer with fitMode 1 takes the cell: 196x18 (200 less 4) for
    // both text and image.
    s.standardSizeIndex = 1;
    s.pageWidth = s.decorationPageWidth = 600;
    s.pageHeight = s.decorationPageHeight = 800;
    s.cellWidth = 200;
    s.cellHeight = 400;
    s.pagesPerSheet = 4;
    s.header.fitMode = 0;
    s.footer.fitMode = 1;
    EXPECT_EQ(MakeHeaderTextOptionList(s).substr(0, 24), " boxsize {588.0 36.0}  p");
    EXPECT_EQ(MakeHeaderImageOptionList(s).substr(0, 23), " boxsize {600.0 80.0}  ");
    EXPECT_EQ(MakeFooterTextOptionList(s).substr(0, 23), " boxsize {196.0 18.0}  ");
    EXPECT_EQ(MakeFooterImageOptionList(s).substr(0, 23), " boxsize {196.0 18.0}  ");
    s.standardSizeIndex = 0;  // automatic: the box comes with each page
    // With size index 0 the boxsize part is left out, so the list starts straight with its
    // position part.
    EXPECT_EQ(MakeHeaderTextOptionList(s).substr(0, 12), "  position {");

    // The page frame starts at the origin. The cell frame is offset by (10, 20), so every place
    // and link in a cell is shifted by that offset.
    const DecorationFrame page{false, 0, 0, 600, 800};
    const DecorationFrame cell{true, 10, 20, 200, 400};
    const struct {
        DecorationArea area;
        int type;
        DecorationFrame frame;
        Point place;
        LinkRect link;
    } cases[] = {
        {DecorationArea::Header, kTextDecoration, page, {0, 760}, {0, 760, 600, 800}},
        {DecorationArea::Header, kImageDecoration, page, {0, 720}, {0, 720, 600, 800}},
        {DecorationArea::Footer, kTextDecoration, page, {0, 12}, {0, 0, 600, 48}},
        {DecorationArea::Footer, kImageDecoration, page, {0, 0}, {0, 0, 600, 80}},
        {DecorationArea::Header, kTextDecoration, cell, {10, 400}, {10, 380, 210, 420}},
        {DecorationArea::Header, kImageDecoration, cell, {10, 380}, {10, 380, 210, 420}},
        {DecorationArea::Footer, kTextDecoration, cell, {10, 26}, {10, 20, 210, 60}},
        {DecorationArea::Footer, kImageDecoration, cell, {10, 20}, {10, 20, 210, 60}},
    };
    for (const auto& c : cases) {
        const Point place = GetHeaderFooterPlace(c.area, c.type, c.frame);
        EXPECT_NEAR(place.x, c.place.x, 1e-3);
        EXPECT_NEAR(place.y, c.place.y, 1e-3);
        const LinkRect link = GetHeaderFooterLinkRect(c.area, c.type, c.frame);
        EXPECT_NEAR(link.llx, c.link.llx, 1e-3);
        EXPECT_NEAR(link.lly, c.link.lly, 1e-3);
        EXPECT_NEAR(link.urx, c.link.urx, 1e-3);
        EXPECT_NEAR(link.ury, c.link.ury, 1e-3);
    }
}

// Builds an A4-sized page with left and bottom margins of 20 and 30. It derives the grid index
// from the chosen position before computing the anchors from the finished settings.
BuildSettings A4Watermark(int horizontal, int vertical, int textRotation)
{
    BuildSettings s;
    s.decorationPageWidth = 595;
    s.decorationPageHeight = 842;
    s.marginLeft = 20;
    s.marginBottom = 30;
    s.watermark.horizontalPosition = horizontal;
    s.watermark.verticalPosition = vertical;
    s.watermark.textRotation = textRotation;
    s.watermarkGeometry.positionIndex = GetWatermarkPositionIndex(s.watermark);
    ComputeWatermarkAnchors(s);
    return s;
}

TEST(WatermarkGeometry, TheCentreAnchorUnturned)
{
    const BuildSettings s = A4Watermark(1, 1, 0);
    const WatermarkGeometry& g = s.watermarkGeometry;
    // Index 4 is the middle of a 3x3 grid, counting row by row from the top left.
    EXPECT_EQ(g.positionIndex, 4);
    // Cell width is (595 - 20 - 47.6) / 3 = 175.8, and cell height is (842 - 30 - 202.08) / 3 ≈
    // 203.3.
    const float aw = (595 - 20 - 0.08f * 595) / 3;
    const float ah = (842 - 30 - 0.24f * 842) / 3;
    EXPECT_NEAR(g.anchorCellWidth, aw, 1e-3);
    EXPECT_NEAR(g.anchorCellHeight, ah, 1e-3);
    // The middle cell of the grid, with the page's whole-point gaps (11 and 16).
    const float cornerX = 20 + aw + 11;
    const float cornerY = 30 + ah + 16;
    EXPECT_NEAR(g.textOriginX, cornerX + 0.02f * 595, 1e-3);
    // Text is raised above the image origin by 0.45 of the cell height.
    EXPECT_NEAR(g.textOriginY, cornerY + 0.1f * 842 + 0.45f * ah, 1e-3);
    EXPECT_NEAR(g.imageOriginX, cornerX + 0.02f * 595, 1e-3);
    EXPECT_NEAR(g.imageOriginY, cornerY + 0.1f * 842, 1e-3);
    // The text box is as wide as a cell and a third of its height: 203.3 / 3 ≈ 67.8.
    EXPECT_EQ(WatermarkTextBoxPart(g), " boxsize {175.8 67.8} ");
    EXPECT_EQ(WatermarkImageBoxPart(g), " boxsize {175.8 203.3} ");
}

TEST(WatermarkGeometry, PositionsWalkTheGridFromTopLeft)
{
    const BuildSettings topLeft = A4Watermark(0, 0, 0);
    const BuildSettings bottomRight = A4Watermark(2, 2, 0);
    EXPECT_EQ(bottomRight.watermarkGeometry.positionIndex, 8);
    EXPECT_NEAR(topLeft.watermarkGeometry.imageAnchorX, 20 + 0.02f * 595, 1e-3);
    // y grows upward, so the top row has a larger anchor y. The bottom row sits 10% of the page
    // height above the bottom margin.
    EXPECT_GT(topLeft.watermarkGeometry.imageAnchorY, bottomRight.watermarkGeometry.imageAnchorY);
    EXPECT_NEAR(bottomRight.watermarkGeometry.imageAnchorY, 30 + 0.1f * 842, 1e-3);
}

TEST(WatermarkGeometry, TurnedBoxesTurnAboutTheMiddleOfTheirBottomEdge)
{
    // The origin depends on the angle, the anchor and half the box width. Each degree is taken as
    // 0.017444445 radians rather than pi/180.
    const Point anchor{100, 200};
    const float half = 50;
    const struct {
        int angle;
        double x, y;
    } cases[] = {
        {0, 100, 200},
        // 90 x 0.017444445 = 1.57 radians, a little short of a right angle.
        {90, 100 + (1 + std::cos(1.570000050)) * 50, 200 - std::sin(1.570000050) * 50},
        {180, 200, 200},
        {270, 100 + (1 - std::cos(1.570000050)) * 50, 200 + std::sin(1.570000050) * 50},
        {200, 100 + (1 + std::cos(20 * 0.017444445)) * 50, 200 + std::sin(20 * 0.017444445) * 50},
        {360, 100, 200},
        {45, 100 + (1 - std::cos(45 * 0.017444445)) * 50, 200 - std::sin(45 * 0.017444445) * 50},
        {135, 100 + (1 + std::cos(45 * 0.017444445)) * 50, 200 - std::sin(45 * 0.017444445) * 50},
    };
    for (const auto& c : cases) {
        const Point origin = ComputeRotatedBoxOrigin(c.angle, anchor, half);
        EXPECT_NEAR(origin.x, c.x, 1e-3) << c.angle;
        EXPECT_NEAR(origin.y, c.y, 1e-3) << c.angle;
    }
    const Point ninety = ComputeRotatedBoxOrigin(90, anchor, half);
    // An exact comparison shows that 90 degrees does not land precisely on 150, because the factor
    // falls a little short of pi/180.
    EXPECT_NE(ninety.x, 150.0f);  // not exactly a right angle
    EXPECT_NEAR(ninety.x, 150, 0.1);
    EXPECT_NEAR(ninety.y, 150, 0.1);
}

TEST(DecorationSettings, GatheringPreparesFontsTextsAndLists)
{
    SettingsPagesValues pages;
    pages.header.textContent = wxString::FromUTF8("Seite #[PageNumber] – Ü");
    pages.header.textSize = 19;
    pages.footer.fontName = "DejaVu Serif";
    pages.watermark.type = 1;
    pages.watermark.imageContent = wxString::FromUTF8("/tmp/ä.png");
    BuildSettings s;
    s.standardSizeIndex = 0;
    s.pageWidth = 595;
    s.pageHeight = 842;
    // Gathering fills the font names, sizes, split texts and option templates of the header,
    // footer and watermark blocks from the dialog values.
    GatherDecorationSettings(pages, s);
    // A block with no font name gets Helvetica-Bold, while the footer keeps the name it was given.
    EXPECT_EQ(s.headerBlock.fontName, "Helvetica-Bold");
    EXPECT_EQ(s.footerBlock.fontName, "DejaVu Serif");
    EXPECT_EQ(s.watermarkBlock.fontName, "Helvetica-Bold");
    // Text size 19 maps to 72 through the size list. The footer's unset size gives 58.
    EXPECT_EQ(s.headerBlock.fontSize, 72);
    EXPECT_EQ(s.footerBlock.fontSize, 58);
    // Dialog text becomes UTF-8 before splitting, so the en dash and Ü appear as their UTF-8
    // bytes.
    EXPECT_EQ(s.headerBlock.text.pieces, (std::vector<std::string>{"Seite ", " \xE2\x80\x93 \xC3\x9C"}));
    EXPECT_EQ(s.watermarkBlock.imagePath, "/tmp/\xC3\xA4.png");
    EXPECT_EQ(s.headerBlock.textOptionTemplate.substr(0, 2), "  ");  // the box comes with each page
}

}  // namespace
}  // namespace velmora
