#include "pdf/font/TextLine.h"

#include <algorithm>
#include <cmath>

#include "pdf/PdfNumber.h"
#include "pdf/font/FontError.h"
#include "pdf/font/SimpleFont.h"
#include "pdf/font/Utf8.h"

namespace velmora::pdf {

namespace {

// A filled rectangle along the line: a stroke of `thickness` centred at `centreY`.
std::string LineRectangle(double x, double width, double centreY, double thickness)
{
    return FormatNumber(x) + " " + FormatNumber(centreY - thickness / 2) + " " + FormatNumber(width) + " " +
           FormatNumber(thickness) + " re f\n";
}

// A symbol font has no Unicode map to shape with: each character is its own code.
ShapedLine UnshapedLine(std::u32string_view text, const SimpleFont& font)
{
    ShapedLine line;
    GlyphRun run;
    for (char32_t c : text) {
        ShapedGlyph g;
        g.advance = font.width(c);
        g.text = std::u32string(1, c);
        line.width += g.advance;
        run.glyphs.push_back(std::move(g));
    }
    line.runs.push_back(std::move(run));
    return line;
}

// The text as a PDF text string in UTF-16BE with its byte order mark.
std::string Utf16TextString(std::u32string_view text)
{
    std::string bytes = "\xFE\xFF";
    auto unit = [&bytes](unsigned u) {
        bytes += static_cast<char>(u >> 8);
        bytes += static_cast<char>(u & 0xFF);
    };
    for (char32_t c : text) {
        if (c < 0x10000) {
            unit(static_cast<unsigned>(c));
        } else {
            const unsigned v = static_cast<unsigned>(c) - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        }
    }
    return bytes;
}

// Writes the shaped glyphs as text-showing operators. The reader advances by each
// code's width in the font's /W or /Widths; where the shaper placed a glyph elsewhere
// (kerning, marks, joined forms) a TJ displacement moves it, and a glyph raised or
// lowered (a mark above or below) is drawn with a text rise.
class GlyphWriter {
public:
    GlyphWriter(LineFonts& fonts, double size, const FontResourceNamer& names)
        : fonts_(fonts), size_(size), names_(names)
    {
    }

    void write(const ShapedLine& line)
    {
        for (const GlyphRun& run : line.runs) {
            if (run.face != face_) {
                flush();
                face_ = run.face;
                out_ += "/" + names_(fonts_.object(face_)) + " " + FormatNumber(size_) + " Tf\n";
            }
            PdfFont& font = fonts_.font(face_);
            const auto& glyphs = run.glyphs;
            for (size_t i = 0; i < glyphs.size();) {
                size_t end = i + 1;
                while (end < glyphs.size() && glyphs[end].cluster == glyphs[i].cluster)
                    ++end;
                if (end - i == 1 && run.rightToLeft && font.embedded()) {
                    // One glyph for several characters (lam-alef, a letter with its
                    // point): readers spread them over the glyph from left to right.
                    writeGlyph(font, glyphs[i], std::u32string(glyphs[i].text.rbegin(), glyphs[i].text.rend()));
                } else if (end - i == 1 || !font.embedded()) {
                    for (size_t k = i; k < end; ++k)
                        writeGlyph(font, glyphs[k], glyphs[k].text);
                } else {
                    writeCluster(font, run, i, end);
                }
                i = end;
            }
        }
        flush();
        if (rise_ != 0)
            out_ += "0 Ts\n";
    }

    const std::string& operators() const { return out_; }

private:
    // A cluster of several glyphs: a reordered vowel sign, a conjunct, a base with its
    // marks. A span gives the cluster's text whole and the glyphs give none, so the
    // font's map is not tied to one cluster's text. Readers take a span's place from
    // the glyphs in it, so the glyphs that advance and stand on the baseline are in the
    // span and marks set over, under or beside them go into an empty span of their own.
    // Readers also take the characters of a span inside right-to-left text as laid
    // out from left to right, so there the span holds them in that order.
    void writeCluster(PdfFont& font, const GlyphRun& run, size_t begin, size_t end)
    {
        std::u32string text;
        bool marks = false, spacing = false;
        for (size_t k = begin; k < end; ++k) {
            text += run.glyphs[k].text;
            (Spacing(run.glyphs[k]) ? spacing : marks) = true;
        }
        if (run.rightToLeft)
            std::reverse(text.begin(), text.end());
        const double start = pen_;
        for (const bool inText : {true, false}) {
            if (!inText && !(marks && spacing))
                break;
            flush();
            out_ += "/Span <</ActualText " + HexString(Utf16TextString(inText ? text : U"")) + ">> BDC\n";
            pen_ = start;
            for (size_t k = begin; k < end; ++k) {
                const ShapedGlyph& g = run.glyphs[k];
                if (!spacing || Spacing(g) == inText)
                    writeGlyph(font, g, std::u32string());
                else
                    pen_ += g.advance;
            }
            flush();
            out_ += "EMC\n";
        }
    }

    static bool Spacing(const ShapedGlyph& g) { return g.advance != 0 && g.offsetY == 0; }

    void writeGlyph(PdfFont& font, const ShapedGlyph& g, const std::u32string& text)
    {
        ShapedGlyph drawn = g;
        drawn.text = text;
        const EncodedText encoded = font.encode(drawn);
        if (encoded.codes.empty()) {
            pen_ += g.advance;  // a glyph of a simple font's cluster whose codes went with another
            return;
        }
        if (g.offsetY != rise_) {
            flush();
            rise_ = g.offsetY;
            out_ += FormatNumber(rise_ * size_ / 1000) + " Ts\n";
        }
        const double target = pen_ + g.offsetX;
        const double displacement = readerX_ - target;  // TJ numbers move to the left
        if (std::abs(displacement) >= 0.05) {
            closeString();
            array_ += " " + FormatNumber(displacement);
        }
        codes_ += encoded.codes;
        readerX_ = target + encoded.width;
        pen_ += g.advance;
    }

    void closeString()
    {
        if (!codes_.empty())
            array_ += (array_.empty() ? "" : " ") + HexString(codes_);
        codes_.clear();
    }

    void flush()
    {
        closeString();
        if (!array_.empty()) {
            while (!array_.empty() && array_.front() == ' ')
                array_.erase(0, 1);
            out_ += "[" + array_ + "] TJ\n";
        }
        array_.clear();
    }

    LineFonts& fonts_;
    double size_;
    const FontResourceNamer& names_;
    int face_ = -1;
    double rise_ = 0;
    double pen_ = 0;      // where the shaper puts the next glyph, thousandths of the size
    double readerX_ = 0;  // where the reader is after the codes written so far
    std::string codes_;
    std::string array_;
    std::string out_;
};

}  // namespace

LaidOutLine LayoutTextLine(DocumentFonts& fonts, int handle, double fontSize, std::string_view text, double x,
                           double y, const TextLineOptions& options, const FontResourceNamer& resourceName)
{
    if (!(fontSize > 0) || !std::isfinite(fontSize))
        throw PdfLibError(kTextOptionInvalid, "Font size " + FormatNumber(fontSize) + " is not a positive size.");
    if (options.textRendering < 0 || options.textRendering > 3)
        throw PdfLibError(kTextOptionInvalid,
                          "Text rendering mode " + std::to_string(options.textRendering) + " is not 0 to 3.");

    const std::u32string characters = DecodeUtf8(text);
    LineFonts lineFonts = fonts.lineFonts(handle, characters);
    PdfFont& own = lineFonts.font(0);
    const auto* simple = dynamic_cast<const SimpleFont*>(&own);
    const ShapedLine line = simple && simple->symbolic()
                                ? UnshapedLine(characters, *simple)
                                : ShapeLine(characters, lineFonts, ShapingOptions{own.embedded()});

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
    const double left = x + (boxWidth - width) * options.positionX / 100;
    const double baseline = y + (boxHeight - height) * options.positionY / 100;

    GlyphWriter glyphs(lineFonts, size, resourceName);
    glyphs.write(line);

    LaidOutLine result;
    result.missing = line.missing;
    std::string& ops = result.operators;
    ops = "q\n";
    if (options.fit == TextFit::Clip && hasBox)
        ops += FormatNumber(x) + " " + FormatNumber(y) + " " + FormatNumber(boxWidth) + " " +
               FormatNumber(boxHeight) + " re W n\n";
    // Right-to-left runs are drawn in visual order, as readers expect: they turn the
    // glyphs' text back into the order it was typed.
    ops += "BT\n" + std::to_string(options.textRendering) + " Tr\n1 0 0 1 " + FormatNumber(left) + " " +
           FormatNumber(baseline) + " Tm\n" + glyphs.operators() + "ET\n";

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
