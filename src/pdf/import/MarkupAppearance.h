// Draws a markup annotation that has no appearance of its own as readers draw it: a
// Square or Circle (its /IC inside), a Line, Polygon, PolyLine or Ink in its colour and
// border width, a Highlight multiplied over the page and Underline, StrikeOut and
// Squiggly along its /QuadPoints, a FreeText's /Contents in its /DA style inside its
// border, a Text note as the icon of its /Name, a Stamp as a framed label of its /Name,
// and a FileAttachment as the icon of its /Name over its rectangle.
#pragma once
#include <optional>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/font/DocumentFonts.h"
#include "pdf/font/TextLine.h"

namespace velmora::pdi {

struct DrawnMarkup {
    std::string operators;  // in the page's coordinates
    bool multiply = false;  // blended as a highlighter marks
    double opacity = 1;     // /CA
    std::u32string missing;  // characters no installed font has
};

// Whether an annotation of this subtype (a name, "/Square") can be drawn here.
bool MarkupDrawable(const std::string& subtype);

struct MarkupBox {
    double llx, lly, urx, ury;
};

// The box in the page's coordinates that the drawing of `annotation`, whose normalised
// rectangle is `rect` (perhaps of no area), covers: for marks drawn through points
// (quad points, a line's ends, vertices, ink) the points' bounds padded for the border,
// line ends and a highlight's rounded ends, whatever the rectangle says; a note's icon at
// the rectangle's top left; the rectangle for the rest. None when there is nothing to draw.
std::optional<MarkupBox> DrawnMarkupBox(QPDFObjectHandle annotation, const MarkupBox& rect);

// The dash operator of a dashed border style's /D (three on, three off where it has
// none); empty for a pattern that is not a few finite lengths, not all zero.
std::string BorderDashes(QPDFObjectHandle style);

// The drawing of `annotation` whose rectangle is (llx, lly)-(urx, ury).
DrawnMarkup DrawMarkup(QPDFObjectHandle annotation, double llx, double lly, double urx, double ury,
                       velmora::pdf::DocumentFonts& fonts, const velmora::pdf::FontResourceNamer& resourceName);

}  // namespace velmora::pdi
