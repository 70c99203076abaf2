/*
 * Builds the option strings and positions for headers, footers and watermarks from a BuildSettings
 * snapshot. Small helpers each return one fragment padded with spaces, and the Make*OptionList
 * functions join a box fragment with position, effect, fit and rendering fragments; the box
 * fragment is " " when the page size is not fixed. Header and footer places scale a
 * DecorationFrame (the page or an N-up cell) by fractions from a static table. Watermark placement
 * turns the page size and margins into one cell of a 3 x 3 grid and writes the anchors, cell size
 * and rotated origins into WatermarkGeometry, which the watermark box parts read afterwards.
 */
#include "engine/DecorationLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/NumberText.h"

namespace velmora {

namespace {

int Clamped(int value, int low, int high) { return std::clamp(value, low, high); }

std::string BoxPart(float width, float height)
{
    return " boxsize {" + FixedText(width, 1) + " " + FixedText(height, 1) + "} ";
}

std::string PositionPart(int x, int y)
{
    return " position {" + std::to_string(x) + " " + std::to_string(y) + "} ";
}

std::string TextEffectPart(int effect)
{
    static const char* const kEffects[] = {
        " underline false overline false strikeout false ",
        " underline true overline false strikeout false ",
        " overline true underline false strikeout false ",
        " strikeout true underline false overline false ",
    };
    // Out-of-range effects are clamped, so a negative value gives the plain row and 7 gives
    // strikeout.
    return kEffects[Clamped(effect, 0, 3)];
}

std::string TextRenderingPart(int renderMode)
{
    return " textrendering " + std::to_string(Clamped(renderMode, 0, 3)) + " ";
}

std::string ImageFitPart(int fitOption)
{
    static const char* const kFits[] = {" fitmethod meet ", " fitmethod entire ", " fitmethod slice ",
                                        " fitmethod nofit ", " fitmethod clip "};
    // Indexes 0 to 3 map directly; any other value, including negatives, picks the last entry,
    // clip.
    return kFits[fitOption >= 0 && fitOption <= 3 ? fitOption : 4];
}

// Maps positions 0, 1 and 2 to 0, 50 and 100 percent; other values are clamped first.
int HorizontalPercent(int position) { return Clamped(position, 0, 2) * 50; }

Margins SnapshotMargins(const BuildSettings& s)
{
    return Margins{s.marginTop, s.marginLeft, s.marginRight, s.marginBottom};
}

// The frame an area's option list is gathered for: the cell or the page. With the
// automatic page size the box is put in front for every page instead.
std::string GatheredBoxPart(const BuildSettings& settings, const HeaderFooterArea& choice, int type)
{
    // With the automatic page size the box is left out, and a single space keeps the fragments
    // separated.
    if (!IsFixedPageSize(settings))
        return " ";
    DecorationFrame frame = PageFrame(settings);
    // The cell frame starts at 0,0 and has the cell's size, so the box is sized to the cell rather
    // than to the sheet.
    if (UsesCellFrame(settings, choice))
        frame = {true, 0, 0, settings.cellWidth, settings.cellHeight};
    return HeaderFooterBoxPart(type, frame);
}

// Fractions of the frame's height for each area and type.
struct AreaShape {
    float placeY;                   // lower edge of the drawn box
    float pageLinkLow, pageLinkHigh;
    float cellLinkLow, cellLinkHigh;
};

const AreaShape& Shape(DecorationArea area, int type)
{
    // Rows are header then footer, columns text then image. Each entry holds the place fraction,
    // the page link band and the cell link band, in that order.
    static const AreaShape kShapes[2][2] = {
        // header: text, image
        {{0.95f, 0.95f, 1.0f, 0.9f, 1.0f}, {0.9f, 0.9f, 1.0f, 0.9f, 1.0f}},
        // footer: text, image
        {{0.015f, 0.0f, 0.06f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.1f, 0.0f, 0.1f}},
    };
    // Any type other than kImageDecoration uses the text column.
    return kShapes[area == DecorationArea::Header ? 0 : 1][type == kImageDecoration ? 1 : 0];
}

}  // namespace

int GetDecorationFontSize(int sizeIndex)
{
    static const int kSizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    // Indexes 1 to 19 pick from the table, so index 9 gives 14 points; 0 and anything outside the
    // range give 58.
    if (sizeIndex >= 1 && sizeIndex <= 19)
        return kSizes[sizeIndex - 1];
    return 58;
}

bool UsesCellFrame(const BuildSettings& settings, const HeaderFooterArea& choice)
{
    return IsFixedPageSize(settings) && settings.pagesPerSheet > 1
           && choice.fitMode == HeaderFooterSettings::kSectionFitMode;
}

DecorationFrame PageFrame(const BuildSettings& settings)
{
    return PageFrame(PageSizePoints{settings.decorationPageWidth, settings.decorationPageHeight});
}

DecorationFrame PageFrame(PageSizePoints page) { return {false, 0, 0, page.width, page.height}; }

std::string HeaderFooterBoxPart(int type, const DecorationFrame& frame)
{
    // An image on a whole page gets the full width and 10% of the height. Text, and images in a
    // cell, get 98% of the width and 4.5% of the height, so a 600 by 800 page gives 588 by 36.
    if (type == kImageDecoration && !frame.cell)
        return BoxPart(frame.width, 0.1f * frame.height);
    return BoxPart(0.98f * frame.width, 0.045f * frame.height);
}

std::string MakeHeaderFooterTextOptions(const HeaderFooterArea& choice)
{
    // Text is always vertically centred (50). A text size of 0 lets the text shrink to fit with
    // "meet"; any chosen size is clipped instead.
    return PositionPart(HorizontalPercent(choice.position), 50) + TextEffectPart(choice.textEffect) +
           (choice.textSize == 0 ? " fitmethod meet " : " fitmethod clip ") + TextRenderingPart(choice.renderMode);
}

std::string MakeHeaderFooterImageOptions(const HeaderFooterArea& choice)
{
    return PositionPart(HorizontalPercent(choice.position), 50) + ImageFitPart(choice.imageFitOption);
}

std::string MakeHeaderTextOptionList(const BuildSettings& s)
{
    return GatheredBoxPart(s, s.header, kTextDecoration) + MakeHeaderFooterTextOptions(s.header);
}

std::string MakeFooterTextOptionList(const BuildSettings& s)
{
    return GatheredBoxPart(s, s.footer, kTextDecoration) + MakeHeaderFooterTextOptions(s.footer);
}

std::string MakeHeaderImageOptionList(const BuildSettings& s)
{
    return GatheredBoxPart(s, s.header, kImageDecoration) + MakeHeaderFooterImageOptions(s.header);
}

std::string MakeFooterImageOptionList(const BuildSettings& s)
{
    return GatheredBoxPart(s, s.footer, kImageDecoration) + MakeHeaderFooterImageOptions(s.footer);
}

Point GetHeaderFooterPlace(DecorationArea area, int type, const DecorationFrame& frame)
{
    // Only y moves: on a frame 800 high with y 0, footer text sits at 0.015 * 800 = 12 and a
    // header image at 720.
    return {frame.x, frame.y + Shape(area, type).placeY * frame.height};
}

LinkRect GetHeaderFooterLinkRect(DecorationArea area, int type, const DecorationFrame& frame)
{
    const AreaShape& shape = Shape(area, type);
    // A cell frame uses the cell bands, so a footer image link covers the lowest 10% of either
    // frame, while footer text covers 6% of a page but 10% of a cell.
    const float low = frame.cell ? shape.cellLinkLow : shape.pageLinkLow;
    const float high = frame.cell ? shape.cellLinkHigh : shape.pageLinkHigh;
    return {frame.x, frame.y + low * frame.height, frame.x + frame.width, frame.y + high * frame.height};
}

std::string WatermarkTextBoxPart(const WatermarkGeometry& g)
{
    // Text gets a third of the cell height, while the image box gets the whole cell.
    return BoxPart(g.anchorCellWidth, g.anchorCellHeight / 3);
}

std::string WatermarkImageBoxPart(const WatermarkGeometry& g)
{
    return BoxPart(g.anchorCellWidth, g.anchorCellHeight);
}

std::string MakeWatermarkTextOptions(const WatermarkValues& choice)
{
    return PositionPart(50, 50) + TextEffectPart(choice.textEffect) + " fitmethod meet " +
           TextRenderingPart(choice.renderMode);
}

std::string MakeWatermarkImageOptions(const WatermarkValues& choice)
{
    return PositionPart(50, 50) + ImageFitPart(choice.imageFitOption);
}

std::string MakeWatermarkTextOptionList(const BuildSettings& s)
{
    return (IsFixedPageSize(s) ? WatermarkTextBoxPart(s.watermarkGeometry) : " ") + MakeWatermarkTextOptions(s.watermark);
}

std::string MakeWatermarkImageOptionList(const BuildSettings& s)
{
    return (IsFixedPageSize(s) ? WatermarkImageBoxPart(s.watermarkGeometry) : " ") +
           MakeWatermarkImageOptions(s.watermark);
}

int GetWatermarkPositionIndex(const WatermarkValues& choice)
{
    // Rows count three apiece, so vertical 1 and horizontal 2 give index 5; each part is clamped
    // to 0..2 first.
    return Clamped(choice.verticalPosition, 0, 2) * 3 + Clamped(choice.horizontalPosition, 0, 2);
}

PageSizePoints ComputeAnchorCellSize(PageSizePoints page, const Margins& margins)
{
    // The side margins plus 8% of the width, and the top and bottom margins plus 24% of the
    // height, are removed before dividing by three. A 600 by 800 page with no margins gives 184 by
    // about 202.7.
    return {(page.width - margins.left - margins.right - 0.08f * page.width) / 3,
            (page.height - margins.top - margins.bottom - 0.24f * page.height) / 3};
}

Point ComputeRotatedBoxOrigin(int angle, Point anchor, float halfWidth)
{
    // Degrees to radians as the origin has always been computed; the drawing itself
    // turns by the exact angle.
    constexpr double kRadiansPerDegree = 0.017444445;
    const double a = angle;
    double r = 0;
    double dx = 0, dy = 0;  // multiples of halfWidth
    // Each quadrant reduces the angle to an acute one before taking cos and sin. At 0 degrees dx
    // and dy are both 0, so the origin is the anchor itself; near 90 degrees dx is about 1 and dy
    // about -1.
    if (a >= 0 && a < 90) {
        r = a * kRadiansPerDegree;
        dx = 1 - std::cos(r), dy = -std::sin(r);
    } else if (a >= 90 && a < 180) {
        r = (180 - a) * kRadiansPerDegree;
        dx = 1 + std::cos(r), dy = -std::sin(r);
    } else if (a >= 180 && a < 270) {
        r = (a - 180) * kRadiansPerDegree;
        dx = 1 + std::cos(r), dy = std::sin(r);
    } else {
        r = (360 - a) * kRadiansPerDegree;
        dx = 1 - std::cos(r), dy = std::sin(r);
    }
    return {static_cast<float>(anchor.x + dx * halfWidth), static_cast<float>(anchor.y + dy * halfWidth)};
}

void ComputeWatermarkAnchors(BuildSettings& s)
{
    ComputeWatermarkAnchors(s, PageSizePoints{s.decorationPageWidth, s.decorationPageHeight}, s.watermarkGeometry);
}

void ComputeWatermarkAnchors(const BuildSettings& s, PageSizePoints page, WatermarkGeometry& g)
{
    const Margins margins = SnapshotMargins(s);
    const PageSizePoints anchorCell = ComputeAnchorCellSize(page, margins);
    g.anchorCellWidth = anchorCell.width;
    g.anchorCellHeight = anchorCell.height;
    // The cell's corner comes from the position index stored in the geometry, so positionIndex
    // must be set before this call.
    const Point corner = GetCellOrigin(page, anchorCell, margins, 9, 0, g.positionIndex);
    const float half = anchorCell.width / 2;

    // Both anchors start from the same corner, inset by 2% of the page width and 10% of its
    // height; the text anchor is then moved 45% of a cell height further along y.
    g.imageAnchorX = corner.x + 0.02f * page.width;
    g.imageAnchorY = corner.y + 0.1f * page.height;
    g.textAnchorX = g.imageAnchorX;
    g.textAnchorY = g.imageAnchorY + 0.45f * anchorCell.height;
    // Text and image rotate separately, each about a point half a cell width from its anchor.
    const Point text = ComputeRotatedBoxOrigin(s.watermark.textRotation, {g.textAnchorX, g.textAnchorY}, half);
    const Point image = ComputeRotatedBoxOrigin(s.watermark.imageRotation, {g.imageAnchorX, g.imageAnchorY}, half);
    g.textOriginX = text.x;
    g.textOriginY = text.y;
    g.imageOriginX = image.x;
    g.imageOriginY = image.y;
}

}  // namespace velmora
