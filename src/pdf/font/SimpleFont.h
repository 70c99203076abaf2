// A font that is not embedded: a simple font of single-byte codes that the reader
// supplies itself. The 14 standard fonts are written as /Type1 by their standard
// name, installed fonts as /TrueType by their PostScript name with a descriptor.
// Both use WinAnsiEncoding (Symbol and ZapfDingbats their own encoding); a character
// outside the encoding is drawn as "?" and measured as one.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "pdf/font/PdfFont.h"
#include "pdf/font/StandardFonts.h"

namespace velmora::pdf {

class SimpleFont : public PdfFont {
public:
    // A standard font; `metricFace` is the installed face with its widths.
    SimpleFont(const StandardFont& standard, std::unique_ptr<FontFace> metricFace);
    // An installed TrueType font, referred to by name only.
    explicit SimpleFont(std::unique_ptr<FontFace> face);

    EncodedText encode(std::u32string_view text) override;
    const FontMetrics& metrics() const override { return face_->metrics(); }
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
