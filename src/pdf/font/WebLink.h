// URI link annotations: a rectangle of the page that opens a web address.
#pragma once
#include <array>
#include <string_view>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace velmora::pdf {

struct LinkBorder {
    double red = 0, green = 0, blue = 0;  // 0..1
    bool dashed = false;
    double width = 1;  // 0: no visible border
    double dashOn = 3, dashOff = 3;
};

// A PDF transformation matrix [a b c d e f].
using TransformMatrix = std::array<double, 6>;

// "solid" or "dashed" (any letter case) as the dashed flag; throws PdfLibError
// (kTextOptionInvalid) for any other style.
bool ParseBorderStyle(std::string_view style);

// A new indirect /Link annotation opening `url`, over the rectangle (llx, lly) to
// (urx, ury) (corners in any order). With a transform the rectangle is in user
// coordinates and the annotation covers the bounding box of the transformed
// rectangle; without one it is in page coordinates. The caller adds it to the page's
// /Annots. Throws PdfLibError (kTextOptionInvalid) for a negative width or dash.
QPDFObjectHandle MakeWebLink(QPDF& pdf, double llx, double lly, double urx, double ury,
                             const TransformMatrix* transform, std::string_view url, const LinkBorder& border);

}  // namespace velmora::pdf
