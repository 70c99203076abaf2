// One line of text placed at a reference point: the content-stream operators that
// draw it, fitted into an optional box.
//
// The line's own box is its advance width by the font's cap height, both times the
// font size; the baseline is the bottom of that box. It is placed like an image: with
// a fit box of boxWidth x boxHeight whose lower left corner is the reference point,
// `position` {px py} puts the line's box at px % of the free width and py % of the
// free height (0 left or bottom, 50 centre, 100 right or top); without a box the
// same rule puts that point of the line's box on the reference point. The current
// transformation (save, translate, rotate) applies as for everything else drawn.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/font/DocumentFonts.h"

namespace velmora::pdf {

enum class TextFit {
    NoFit,  // natural size
    Meet,   // scaled up or down, keeping proportions, to fit the box
    Clip,   // natural size, clipped to the box
};

struct TextLineOptions {
    double boxWidth = 0;   // no box when either side is 0
    double boxHeight = 0;
    double positionX = 0;  // percent
    double positionY = 0;
    TextFit fit = TextFit::NoFit;
    bool underline = false;
    bool overline = false;
    bool strikeout = false;
    int textRendering = 0;  // 0 fill, 1 stroke, 2 fill and stroke, 3 invisible
};

// Gives the name under which a font dictionary is in the page's /Font resources,
// adding it there when it is not yet.
using FontResourceNamer = std::function<std::string(QPDFObjectHandle font)>;

struct LaidOutLine {
    std::string operators;
    std::u32string missing;  // characters no installed font has, drawn as .notdef
};

// The operators that draw `text` (UTF-8) in the loaded font `handle` at `fontSize`,
// with its reference point at (x, y). The text is shaped (see TextShaper.h); the
// line's width is the shaped width. Lines under, over and through the text are filled
// rectangles in the fill colour, the text's colour. Everything is wrapped in q ... Q,
// so the graphics state is as before afterwards. Throws PdfLibError
// (kTextOptionInvalid) for a size that is not positive or a rendering mode outside
// 0..3.
LaidOutLine LayoutTextLine(DocumentFonts& fonts, int handle, double fontSize, std::string_view text, double x,
                           double y, const TextLineOptions& options, const FontResourceNamer& resourceName);

// The width of `text` as LayoutTextLine would draw it without fitting, in points.
double MeasureTextLine(DocumentFonts& fonts, int handle, double fontSize, std::string_view text);

// The lines of a text broken at CR, LF and CR LF, each broken again at its spaces so that
// it fits `width` (a word wider than that stays whole on its own line).
std::vector<std::string> WrapText(DocumentFonts& fonts, int handle, double fontSize, std::string_view text,
                                  double width);

}  // namespace velmora::pdf
