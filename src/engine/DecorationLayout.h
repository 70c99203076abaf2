// Where headers, footers and watermarks go and the option lists they are drawn with:
// plain functions of the snapshot. All lengths in points.
#pragma once
#include <string>

#include "engine/BuildSettings.h"
#include "engine/PageLayout.h"

namespace velmora {

enum class DecorationArea { Header, Footer };
constexpr int kTextDecoration = 0;
constexpr int kImageDecoration = 1;

// Header and footer text sizes by the Text Size index; "Auto size" and unknown indexes
// are 58 points, the size of every watermark text.
int GetDecorationFontSize(int sizeIndex);
constexpr int kWatermarkFontSize = 58;

// The rectangle a header or footer belongs to: the whole page or, in section mode on
// a shared sheet, the N-up cell of the page just placed.
struct DecorationFrame {
    bool cell = false;
    float x = 0, y = 0;
    float width = 0, height = 0;
};

// True when the area draws into the cell: fixed page size, several pages per sheet
// and section mode.
bool UsesCellFrame(const BuildSettings& settings, const HeaderFooterArea& choice);
DecorationFrame PageFrame(const BuildSettings& settings);
// The whole of a page of `page` size.
DecorationFrame PageFrame(PageSizePoints page);

// " boxsize {w h} " of a header or footer of `type` in `frame`.
std::string HeaderFooterBoxPart(int type, const DecorationFrame& frame);
// The option lists without their box part (the templates for the automatic page size).
std::string MakeHeaderFooterTextOptions(const HeaderFooterArea& choice);
std::string MakeHeaderFooterImageOptions(const HeaderFooterArea& choice);
// The option lists as gathered: with the box for a fixed page size (the page or the
// cell), " " in its place with the automatic size.
std::string MakeHeaderTextOptionList(const BuildSettings& settings);
std::string MakeFooterTextOptionList(const BuildSettings& settings);
std::string MakeHeaderImageOptionList(const BuildSettings& settings);
std::string MakeFooterImageOptionList(const BuildSettings& settings);

// Lower-left corner passed to the library for a header or footer of `type`.
Point GetHeaderFooterPlace(DecorationArea area, int type, const DecorationFrame& frame);
struct LinkRect {
    float llx, lly, urx, ury;
};
LinkRect GetHeaderFooterLinkRect(DecorationArea area, int type, const DecorationFrame& frame);

// ---- the watermark
std::string WatermarkTextBoxPart(const WatermarkGeometry& geometry);
std::string WatermarkImageBoxPart(const WatermarkGeometry& geometry);
std::string MakeWatermarkTextOptions(const WatermarkValues& choice);
std::string MakeWatermarkImageOptions(const WatermarkValues& choice);
std::string MakeWatermarkTextOptionList(const BuildSettings& settings);
std::string MakeWatermarkImageOptionList(const BuildSettings& settings);

// 0 top left .. 8 bottom right.
int GetWatermarkPositionIndex(const WatermarkValues& choice);
// One cell of the 3 x 3 anchor grid inside the margins, further inset by 2% of the
// width on either side and 10% of the height at top and bottom.
PageSizePoints ComputeAnchorCellSize(PageSizePoints page, const Margins& margins);
// The box origin of an anchor point turned by `angle` degrees about the middle of the
// box's bottom edge, `halfWidth` from the anchor.
Point ComputeRotatedBoxOrigin(int angle, Point anchor, float halfWidth);
// Anchors and box origins of the text and the image watermark, for the snapshot's
// decoration page size.
void ComputeWatermarkAnchors(BuildSettings& settings);
// The same into `geometry` (whose position index is kept) for a page of `page` size.
void ComputeWatermarkAnchors(const BuildSettings& settings, PageSizePoints page, WatermarkGeometry& geometry);

}  // namespace velmora
