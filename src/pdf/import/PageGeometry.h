// Where a PDF page's visible area lies and how large it shows: the crop box (falling
// back to the media box, and clipped to it as viewers do) with the page's /Rotate.
#pragma once
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "pdf/import/SourcePage.h"

#include <optional>

namespace velmora::pdi {

struct PageGeometry {
    // The visible area in the page's own coordinates.
    QPDFObjectHandle::Rectangle box;
    // Clockwise turn when shown: 0, 90, 180 or 270.
    int rotate = 0;
    // The size the page shows with: the box, width and height swapped for 90 and 270.
    double width = 0;
    double height = 0;
    // Maps the page's coordinates so that the box, turned as shown, fills
    // (0,0)-(width,height). Drawing the page under this matrix looks like the page in a
    // viewer, placed like an image of the natural size.
    QPDFMatrix toNatural;

    static PageGeometry of(SourcePage& page);
    // A missing media box is US Letter; a rotation that is not a multiple of 90 is 0.
    static PageGeometry from(std::optional<QPDFObjectHandle::Rectangle> mediaBox,
                             std::optional<QPDFObjectHandle::Rectangle> cropBox, double rotate);
};

}  // namespace velmora::pdi
