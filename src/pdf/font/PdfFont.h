// A font as a PDF document uses it: turns text into the codes of a text string and
// measures it while pages are drawn, and writes its font dictionary when the
// document is finished.
#pragma once
#include <string>
#include <string_view>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/font/FontFace.h"

namespace velmora::pdf {

struct EncodedText {
    std::string codes;   // the bytes of the string operand of Tj
    double width = 0;    // advance width in thousandths of the font size
};

class PdfFont {
public:
    virtual ~PdfFont() = default;

    // Encodes a line of text. An embedding font remembers the characters it has
    // drawn, so call this only for text that goes into the document.
    virtual EncodedText encode(std::u32string_view text) = 0;
    virtual const FontMetrics& metrics() const = 0;
    virtual bool embedded() const = 0;
    // Fills `font` (an empty dictionary already referenced by the pages) with the
    // font and everything it needs. Called once, after the last encode.
    virtual void write(QPDF& pdf, QPDFObjectHandle font) = 0;
};

}  // namespace velmora::pdf
