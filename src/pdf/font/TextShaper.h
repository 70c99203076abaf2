// Turns one line of text into positioned glyphs: each character gets a face that has
// it, the line is split by direction (Unicode bidi algorithm, through FriBidi), script
// and face, every run is shaped by HarfBuzz (joining, reordering, conjuncts, kerning,
// ligatures) and the runs are put in visual order, left to right.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pdf/font/FontFace.h"

namespace velmora::pdf {

// The faces a line may be drawn in; index 0 is the line's own font.
class FaceSource {
public:
    virtual ~FaceSource() = default;
    // The face that draws a character the line's own face lacks, or -1 when no
    // installed face has it.
    virtual int fallbackFor(char32_t codePoint) = 0;
    virtual FontFace& face(int index) = 0;
};

struct ShapedGlyph {
    unsigned glyph = 0;
    double advance = 0;  // all in thousandths of the font size
    double offsetX = 0;
    double offsetY = 0;
    // The characters the glyph gives back to a reader, in logical order: those HarfBuzz
    // traces to it (one, or several for a ligature). Where one character became several
    // glyphs (a split vowel sign) its canonical decomposition is spread over them, one
    // part each and the rest on the last, when it has enough parts; otherwise the
    // character goes on the first glyph in logical order and the others stand for
    // nothing of their own.
    std::u32string text;
    // The line index of the first character the glyph came from. Glyphs reordered by
    // the shaper (a vowel sign drawn before its consonant) keep their character's index.
    unsigned cluster = 0;
};

struct GlyphRun {
    int face = 0;
    bool rightToLeft = false;
    size_t start = 0;                 // the line index of the run's first character
    std::u32string text;              // the run's characters, logical order
    std::vector<ShapedGlyph> glyphs;  // visual order
};

struct ShapedLine {
    std::vector<GlyphRun> runs;  // visual order
    double width = 0;            // sum of the advances
    std::u32string missing;      // characters no face has, each once, drawn as .notdef
};

struct ShapingOptions {
    // Off for a font that is not embedded: its reader knows characters, not glyphs,
    // so a ligature glyph has no code to be drawn by.
    bool ligatures = true;
    // Off for the same font: its codes are characters, so a character the shaper drew
    // as several glyphs stays whole on the first of them.
    bool splitCharacters = true;
};

// Whether a character belongs to the one before it: a mark, a joiner or a variation
// selector.
bool Joins(char32_t c);

ShapedLine ShapeLine(std::u32string_view text, FaceSource& faces, const ShapingOptions& options = {});

}  // namespace velmora::pdf
