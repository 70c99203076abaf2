// Writes shaped glyphs as the text-showing operators of a content stream, with the
// marked-content spans that give readers the text of glyph clusters.
#pragma once
#include <string>

#include "pdf/font/DocumentFonts.h"
#include "pdf/font/TextLine.h"
#include "pdf/font/TextShaper.h"

namespace velmora::pdf {

// The reader advances by each code's width in the font's /W or /Widths; where the
// shaper placed a glyph elsewhere (kerning, marks, joined forms) a TJ displacement
// moves it, and a glyph raised or lowered (a mark above or below) is drawn with a text
// rise. Fonts are named through `names` as the runs change face.
class GlyphWriter {
public:
    GlyphWriter(LineFonts& fonts, double size, const FontResourceNamer& names);

    void write(const ShapedLine& line);
    const std::string& operators() const { return out_; }

private:
    void writeCluster(PdfFont& font, const GlyphRun& run, size_t begin, size_t end);
    void writeGlyph(PdfFont& font, const ShapedGlyph& g, const std::u32string& text);
    void addItem(const std::string& item);
    void closeString();
    void flush();

    LineFonts& fonts_;
    double size_;
    const FontResourceNamer& names_;
    int face_ = -1;
    double rise_ = 0;
    double pen_ = 0;      // where the shaper puts the next glyph, thousandths of the size
    double readerX_ = 0;  // where the reader is after the codes written so far
    std::string codes_;   // the codes of the string being gathered
    std::string array_;   // the TJ array being gathered
    std::string out_;
};

}  // namespace velmora::pdf
