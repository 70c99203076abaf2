// Draws a widget of a form as readers draw it when the form asks them to, or when the
// widget has no drawing of its own: its /MK background and border (bevelled or inset
// by /BS as readers light and shade it, underlined or dashed), and the field's value from /V in the
// program's own text layer (shaped, in any script, with installed fonts for letters
// the field's font lacks): a text field's lines broken at their breaks and wrapped in
// the box, aligned by /Q, a comb field's characters in their cells, a choice field's
// shown value, a check box or radio button by its state. The size of 0 in /DA fits the
// text to the box (a single line in whole points, as readers fit it); a field without
// /DA is drawn in Helvetica 12.
#pragma once
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/font/DocumentFonts.h"
#include "pdf/font/TextLine.h"
#include "pdf/import/WidgetField.h"

namespace velmora::pdi {

// The text style of /DA: its font's resource name (without the slash), its size (0:
// fitted to the box) and its fill colour operators; Helvetica's 12 in black where /DA
// does not say.
struct TextStyle {
    std::string fontName;
    double size = 12;
    std::string colour = "0 g";
};
TextStyle ReadTextStyle(const std::string& appearance);

struct DrawnField {
    std::string operators;   // in the box's coordinates, (0,0) its lower left corner
    std::u32string missing;  // characters no installed font has
};

DrawnField DrawField(const WidgetField& field, QPDFObjectHandle widget, double width, double height,
                     velmora::pdf::DocumentFonts& fonts, const velmora::pdf::FontResourceNamer& resourceName);

}  // namespace velmora::pdi
