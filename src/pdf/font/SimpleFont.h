// A font that is not embedded: a simple font of single-byte codes that the reader
// supplies itself. The 14 standard fonts are written as /Type1 by their standard
// name, installed fonts as /TrueType by their PostScript name with a descriptor.
// Both use WinAnsiEncoding (Symbol and ZapfDingbats their own encoding); text with a
// character outside the encoding is drawn in an embedded subset instead (see
// DocumentFonts), except in the two symbol fonts, where it is drawn as "?".
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/font/PdfFont.h"
#include "pdf/font/StandardFonts.h"

namespace velmora::pdf {

class SimpleFont : public PdfFont {
public:
    // A standard font; `metricFace` is the installed face with its widths.
    SimpleFont(const StandardFont& standard, std::unique_ptr<FontFace> metricFace);
    // An installed TrueType font, referred to by name only.
    explicit SimpleFont(std::unique_ptr<FontFace> face);

    // True when every character of the text has a code of the font's encoding.
    bool canEncode(std::u32string_view text) const;
    bool symbolic() const { return symbolic_; }
    // The glyph's characters as codes; the glyph id is not used, as the reader picks
    // its own glyphs by code.
    EncodedText encode(const ShapedGlyph& glyph) override;
    // Width of a character's code, in thousandths of the font size.
    double width(char32_t codePoint) const { return widths_[codeOf(codePoint)]; }
    FontFace& face() override { return *face_; }
    bool embedded() const override { return false; }
    void write(QPDF& pdf, QPDFObjectHandle font) override;

private:
    static constexpr unsigned kFirstCode = 32;
    void measureCodes();
    unsigned char codeOf(char32_t codePoint) const;

    std::unique_ptr<FontFace> face_;
    const StandardFont* standard_ = nullptr;  // null for an installed font
    bool symbolic_ = false;
    std::array<double, 256> widths_{};
};

}  // namespace velmora::pdf
