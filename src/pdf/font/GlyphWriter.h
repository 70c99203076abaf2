// Writes shaped glyphs as the text-showing operators of a content stream, each at the
// place the shaper gave it, in the order that lets readers give the text back.
#pragma once
#include <string>
#include <vector>

#include "pdf/font/DocumentFonts.h"
#include "pdf/font/TextLine.h"
#include "pdf/font/TextShaper.h"

namespace velmora::pdf {

// The reader advances by each code's width in the font's /W or /Widths; where the
// shaper placed a glyph elsewhere (kerning, marks, joined forms, right-to-left order)
// a TJ displacement moves it, and a glyph raised or lowered (a mark above or below) is
// drawn with a text rise. Nothing is reordered or moved beyond what the shaper gave.
//
// Readers take text in the order it is written and tell a right-to-left run by its
// glyphs going leftwards, so the runs are written in logical order, and the glyphs of
// a right-to-left run from its right end. Where the glyphs of a stretch of characters
// do not give them back in that order through the fonts' maps (a vowel sign drawn
// before its consonant, a glyph whose map holds other text) a span with /ActualText
// gives the stretch's text. Fonts are named through `names` as the runs change face.
class GlyphWriter {
public:
    GlyphWriter(LineFonts& fonts, double size, const FontResourceNamer& names);

    void write(const ShapedLine& line);
    const std::string& operators() const { return out_; }

private:
    struct Placed {
        const ShapedGlyph* glyph;
        double x;  // the shaper's pen position of the glyph, thousandths of the size
    };
    void writeRun(const GlyphRun& run, double left);
    void writeGroup(PdfFont& font, const std::vector<Placed>& group, const std::u32string& text, bool rightToLeft);
    void writeGlyph(const ShapedGlyph& g, double x, const EncodedText& encoded);
    void addItem(const std::string& item);
    void closeString();
    void flush();

    LineFonts& fonts_;
    double size_;
    const FontResourceNamer& names_;
    int face_ = -1;
    double rise_ = 0;
    double readerX_ = 0;  // where the reader is after the codes written so far
    std::string codes_;   // the codes of the string being gathered
    std::string array_;   // the TJ array being gathered
    std::string out_;
};

}  // namespace velmora::pdf
