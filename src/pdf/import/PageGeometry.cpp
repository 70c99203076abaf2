/*
 * Works out a page's visible area and how to show it upright. of() reads the page's /MediaBox,
 * /CropBox and /Rotate and hands them to from(). from() puts both boxes in lower-left/upper-right
 * order, clips the crop box to the media box, snaps the rotation to a quarter turn, and derives
 * the shown size and the matrix from the resulting box.
 */
#include "pdf/import/PageGeometry.h"

#include <algorithm>
#include <cmath>

namespace velmora::pdi {

namespace {

using Rectangle = QPDFObjectHandle::Rectangle;

Rectangle normalized(const Rectangle& r)
{
    return Rectangle(std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx),
                     std::max(r.lly, r.ury));
}

std::optional<Rectangle> rectangleAttribute(SourcePage& page, const std::string& key)
{
    QPDFObjectHandle value = page.attribute(key);
    if (!value.isRectangle())
        return std::nullopt;
    return value.getArrayAsRectangle();
}

int quarterTurns(double rotate)
{
    if (!std::isfinite(rotate))
        return 0;
    // Rounded first, so 89.6 counts as 90, while 45 falls through to 0. For -90: degrees / 90 is
    // -1, and ((-1 % 4) + 4) % 4 gives 3, which is 270.
    long degrees = std::lround(rotate);
    if (degrees % 90 != 0)
        return 0;
    return static_cast<int>(((degrees / 90) % 4 + 4) % 4);
}

}  // namespace

PageGeometry PageGeometry::of(SourcePage& page)
{
    QPDFObjectHandle rotate = page.attribute("/Rotate");
    return from(rectangleAttribute(page, "/MediaBox"), rectangleAttribute(page, "/CropBox"),
                rotate.isNumber() ? rotate.getNumericValue() : 0.0);
}

PageGeometry PageGeometry::from(std::optional<Rectangle> mediaBox, std::optional<Rectangle> cropBox, double rotate)
{
    PageGeometry g;
    const Rectangle media = normalized(mediaBox.value_or(Rectangle(0, 0, 612, 792)));
    g.box = media;
    if (cropBox) {
        // The crop box shows only what lies inside the media box.
        const Rectangle crop = normalized(*cropBox);
        const Rectangle clipped(std::max(crop.llx, media.llx), std::max(crop.lly, media.lly),
                                std::min(crop.urx, media.urx), std::min(crop.ury, media.ury));
        // A crop box that misses the media box, or only touches its edge, leaves the whole media
        // box as the visible area.
        if (clipped.llx < clipped.urx && clipped.lly < clipped.ury)
            g.box = clipped;
    }
    const Rectangle& b = g.box;
    const double w = b.urx - b.llx;
    const double h = b.ury - b.lly;
    g.rotate = quarterTurns(rotate) * 90;
    // Each matrix turns the page clockwise by its /Rotate and moves the box's lower
    // left corner, as shown, to the origin.
    switch (g.rotate) {
    case 90:
        // x' = y - lly and y' = urx - x. For box (0,0)-(612,792), the corner (612,792) goes to
        // (792,0) and (0,0) goes to (0,612), so the turned box fills (0,0)-(792,612).
        g.toNatural = QPDFMatrix(0, -1, 1, 0, -b.lly, b.urx);
        break;
    case 180:
        g.toNatural = QPDFMatrix(-1, 0, 0, -1, b.urx, b.ury);
        break;
    case 270:
        g.toNatural = QPDFMatrix(0, 1, -1, 0, b.ury, -b.llx);
        break;
    default:
        g.toNatural = QPDFMatrix(1, 0, 0, 1, -b.llx, -b.lly);
        break;
    }
    const bool sideways = g.rotate == 90 || g.rotate == 270;
    g.width = sideways ? h : w;
    g.height = sideways ? w : h;
    return g;
}

}  // namespace velmora::pdi
