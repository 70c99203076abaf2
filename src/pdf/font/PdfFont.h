// A font as a PDF document uses it: turns shaped glyphs into the codes of a text
// string while pages are drawn, and writes its font dictionary when the document is
// finished.
#pragma once
#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/font/FontFace.h"
#include "pdf/font/TextShaper.h"

namespace velmora::pdf {

struct EncodedText {
    std::string codes;   // the bytes of the string operand of Tj
    double width = 0;    // advance width the reader moves by, in thousandths of the font size
    // Whether a reader gets exactly the glyph's text back from the codes through the
    // font's own map; where not, the writer gives the text another way.
    bool mapped = true;
};

class PdfFont {
public:
    virtual ~PdfFont() = default;

    virtual FontFace& face() = 0;
    const FontMetrics& metrics() { return face().metrics(); }
    virtual bool embedded() const = 0;
    // The codes of one shaped glyph. An embedding font remembers the glyphs it has
    // drawn, so call this only for text that goes into the document.
    virtual EncodedText encode(const ShapedGlyph& glyph) = 0;
    // Fills `font` (an empty dictionary already referenced by the pages) with the
    // font and everything it needs. Called once, after the last encode.
    virtual void write(QPDF& pdf, QPDFObjectHandle font) = 0;
};

}  // namespace velmora::pdf
