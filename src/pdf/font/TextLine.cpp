/*
 * Turns one UTF-8 line into content-stream operators, and measures and wraps text by the same
 * shaping. Each entry decodes the text, asks DocumentFonts for the line's fonts and shapes it
 * through Shaped, which skips the shaper when the first font is symbolic. LayoutTextLine scales
 * and places the shaped width against the optional box, lets GlyphWriter write the glyphs, and
 * adds the clip and line rectangles, all inside one q ... Q. WrapText calls MeasureTextLine for
 * each candidate line, so the growing line is shaped again for every word.
 */
#include "pdf/font/TextLine.h"

#include <algorithm>
#include <cmath>

#include "pdf/PdfNumber.h"
#include "pdf/font/FontError.h"
#include "pdf/font/GlyphWriter.h"
#include "pdf/font/SimpleFont.h"
#include "pdf/font/Utf8.h"

namespace velmora::pdf {

namespace {

// A filled rectangle along the line: a stroke of `thickness` centred at `centreY`.
std::string LineRectangle(double x, double width, double centreY, double thickness)
{
    // The re operator takes the lower left corner, so the rectangle starts half a thickness below
    // the centre: centre -2 with thickness 1 gives y -2.5 and height 1.
    return FormatNumber(x) + " " + FormatNumber(centreY - thickness / 2) + " " + FormatNumber(width) + " " +
           FormatNumber(thickness) + " re f\n";
}

// A symbol font has no Unicode map to shape with: each character is its own code.
ShapedLine UnshapedLine(std::u32string_view text, const SimpleFont& font)
{
    ShapedLine line;
    GlyphRun run;
    run.text = std::u32string(text);
    for (char32_t c : text) {
        ShapedGlyph g;
        g.advance = font.width(c);
        g.text = std::u32string(1, c);
        // One glyph per character, so the glyph's index is also its character's index in the run.
        g.cluster = static_cast<unsigned>(run.glyphs.size());
        line.width += g.advance;
        run.glyphs.push_back(std::move(g));
    }
    line.runs.push_back(std::move(run));
    return line;
}

ShapedLine Shaped(const std::u32string& characters, LineFonts& lineFonts)
{
    PdfFont& own = lineFonts.font(0);
    // Both shaping switches follow whether the first font is embedded; a non-embedded SimpleFont
    // encodes a glyph by its characters, not its glyph id.
    const auto* simple = dynamic_cast<const SimpleFont*>(&own);
    return simple && simple->symbolic() ? UnshapedLine(characters, *simple)
                                        : ShapeLine(characters, lineFonts, ShapingOptions{own.embedded(), own.embedded()});
}

}  // namespace

double MeasureTextLine(DocumentFonts& fonts, int handle, double fontSize, std::string_view text)
{
    const std::u32string characters = DecodeUtf8(text);
    LineFonts lineFonts = fonts.lineFonts(handle, characters);
    // Widths are in thousandths of the size: 5000 at 12 points gives 60 points.
    return Shaped(characters, lineFonts).width / 1000 * fontSize;
}

std::vector<std::string> WrapText(DocumentFonts& fonts, int handle, double fontSize, std::string_view text,
                                  double width)
{
    std::vector<std::string> lines;
    auto wrap = [&](std::string_view paragraph) {
        std::string current;
        std::size_t start = 0;
        // Using <= lets a paragraph ending in a space, or an empty one, still give a last,
        // possibly empty, word.
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(' ', start);
            if (end == std::string_view::npos) end = paragraph.size();
            const std::string word(paragraph.substr(start, end - start));
            const std::string joined = current.empty() ? word : current + " " + word;
            // A word joins the current line only if the joined text still fits, or if the line is
            // empty, so an over-wide word stands alone; with room only for "aa", "aa bb" gives
            // "aa" and "bb".
            if (!current.empty() && MeasureTextLine(fonts, handle, fontSize, joined) > width) {
                lines.push_back(current);
                current = word;
            } else {
                current = joined;
            }
            start = end + 1;
        }
        lines.push_back(current);
    };
    std::size_t start = 0;
    // Running i up to the size wraps the text after the last break too, so a trailing newline
    // yields a final empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        wrap(text.substr(start, i - start));
        // CR LF is skipped as one break rather than giving an empty line between them.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

LaidOutLine LayoutTextLine(DocumentFonts& fonts, int handle, double fontSize, std::string_view text, double x,
                           double y, const TextLineOptions& options, const FontResourceNamer& resourceName)
{
    // Written with ! so that NaN, which fails every comparison, is rejected too.
    if (!(fontSize > 0) || !std::isfinite(fontSize))
        throw PdfLibError(kTextOptionInvalid, "Font size " + FormatNumber(fontSize) + " is not a positive size.");
    if (options.textRendering < 0 || options.textRendering > 3)
        throw PdfLibError(kTextOptionInvalid,
                          "Text rendering mode " + std::to_string(options.textRendering) + " is not 0 to 3.");

    const std::u32string characters = DecodeUtf8(text);
    LineFonts lineFonts = fonts.lineFonts(handle, characters);
    const ShapedLine line = Shaped(characters, lineFonts);

    // The box is measured in the loaded font, whichever fonts draw the glyphs.
    const FontMetrics& metrics = fonts.font(handle).metrics();
    const double naturalWidth = line.width / 1000 * fontSize;
    const double naturalHeight = metrics.capHeight / 1000 * fontSize;
    const bool hasBox = options.boxWidth > 0 && options.boxHeight > 0;

    double scale = 1;
    if (options.fit == TextFit::Meet && hasBox && naturalWidth > 0 && naturalHeight > 0)
        scale = std::min(options.boxWidth / naturalWidth, options.boxHeight / naturalHeight);
    const double size = fontSize * scale;
    const double width = naturalWidth * scale;
    const double height = naturalHeight * scale;
    const double boxWidth = hasBox ? options.boxWidth : 0;
    const double boxHeight = hasBox ? options.boxHeight : 0;
    // With the box above and position 50 50, the line starts at x and its baseline is y + (20 - 7)
    // * 0.5 = y + 6.5; without a box the widths are 0, so 50 puts the line's centre on x.
    const double left = x + (boxWidth - width) * options.positionX / 100;
    const double baseline = y + (boxHeight - height) * options.positionY / 100;

    GlyphWriter glyphs(lineFonts, size, resourceName);
    glyphs.write(line);

    LaidOutLine result;
    result.missing = line.missing;
    std::string& ops = result.operators;
    ops = "q\n";
    // The clip is set before BT and inside q, so the closing Q removes it.
    if (options.fit == TextFit::Clip && hasBox)
        ops += FormatNumber(x) + " " + FormatNumber(y) + " " + FormatNumber(boxWidth) + " " +
               FormatNumber(boxHeight) + " re W n\n";
    // Tm puts the origin at the left end of the baseline; GlyphWriter's operators move from there.
    ops += "BT\n" + std::to_string(options.textRendering) + " Tr\n1 0 0 1 " + FormatNumber(left) + " " +
           FormatNumber(baseline) + " Tm\n" + glyphs.operators() + "ET\n";

    // Font metrics are in thousandths of the size, so they are scaled by the fitted size, not the
    // requested one.
    const double perUnit = size / 1000;
    const double lineThickness = metrics.underlineThickness * perUnit;
    if (options.underline)
        ops += LineRectangle(left, width, baseline + metrics.underlinePosition * perUnit, lineThickness);
    if (options.overline)
        // As far above the cap height as the underline lies below the baseline.
        ops += LineRectangle(left, width, baseline + height - metrics.underlinePosition * perUnit, lineThickness);
    if (options.strikeout)
        ops += LineRectangle(left, width, baseline + metrics.strikeoutPosition * perUnit,
                             metrics.strikeoutThickness * perUnit);
    ops += "Q\n";
    return result;
}

}  // namespace velmora::pdf
