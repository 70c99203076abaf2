// One face of a font file, read through FreeType: glyphs of characters, advance
// widths and the metrics a PDF font descriptor and a text line need. All sizes are
// in thousandths of the font size (PDF glyph space).
#pragma once
#include <memory>
#include <string>

#include <hb.h>

#include "pdf/font/FontCatalog.h"

namespace velmora::pdf {

struct FontMetrics {
    double ascent = 0;
    double descent = 0;            // negative below the baseline
    double capHeight = 0;
    double underlinePosition = 0;  // centre of the line, negative below the baseline
    double underlineThickness = 0;
    double strikeoutPosition = 0;  // centre of the line
    double strikeoutThickness = 0;
    double bbox[4] = {0, 0, 0, 0};
    double italicAngle = 0;
    double stemV = 0;
    bool fixedPitch = false;
    bool italic = false;
};

class FontFace {
public:
    // Reads the face; throws PdfLibError (kFontUnreadable) naming the file when it
    // cannot be read or is no font FreeType knows.
    explicit FontFace(const FontFile& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontFile& file() const { return file_; }
    // The whole file as read.
    const std::string& data() const { return data_; }
    // True when the face has TrueType outlines (a glyf table), so it can be embedded
    // as a FontFile2.
    bool hasTrueTypeOutlines() const;
    bool isCollection() const;
    // The PostScript name, or the family name without blanks when the face has none.
    std::string postScriptName() const;
    unsigned glyphCount() const;

    // The glyph of a character through the face's Unicode map; 0 (.notdef) when none.
    unsigned glyphForCharacter(char32_t codePoint) const;
    bool hasCharacter(char32_t codePoint) const { return glyphForCharacter(codePoint) != 0; }
    // The glyph of a code of the face's own encoding (symbol fonts); 0 when none.
    unsigned glyphForCode(unsigned char code) const;
    double advance(unsigned glyph) const;
    const FontMetrics& metrics() const { return metrics_; }
    unsigned unitsPerEm() const;

    // The face for HarfBuzz's shaper, scaled to font units; made at the first call.
    hb_font_t* shapingFont();

private:
    struct FreeType;
    struct HarfBuzz;
    void readMetrics();

    FontFile file_;
    std::string data_;
    std::unique_ptr<FreeType> ft_;
    std::unique_ptr<HarfBuzz> hb_;
    FontMetrics metrics_;
};

}  // namespace velmora::pdf
