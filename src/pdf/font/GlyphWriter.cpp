#include "pdf/font/GlyphWriter.h"

#include <algorithm>
#include <cmath>

#include "pdf/PdfNumber.h"

namespace velmora::pdf {

namespace {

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

// A glyph that advances and stands on the baseline, unlike a mark set over, under or
// beside another glyph.
bool Spacing(const ShapedGlyph& g)
{
    return g.advance != 0 && g.offsetY == 0;
}

}  // namespace

GlyphWriter::GlyphWriter(LineFonts& fonts, double size, const FontResourceNamer& names)
    : fonts_(fonts), size_(size), names_(names)
{
}

void GlyphWriter::write(const ShapedLine& line)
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

// A cluster of several glyphs: a reordered vowel sign, a conjunct, a base with its
// marks. A span gives the cluster's text whole and the glyphs give none, so the
// font's map is not tied to one cluster's text. Readers take a span's place from
// the glyphs in it, so the glyphs that advance and stand on the baseline are in the
// span and marks set over, under or beside them go into an empty span of their own.
// Readers also take the characters of a span inside right-to-left text as laid
// out from left to right, so there the span holds them in that order.
void GlyphWriter::writeCluster(PdfFont& font, const GlyphRun& run, size_t begin, size_t end)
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


void GlyphWriter::writeGlyph(PdfFont& font, const ShapedGlyph& g, const std::u32string& text)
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
        addItem(FormatNumber(displacement));
    }
    codes_ += encoded.codes;
    readerX_ = target + encoded.width;
    pen_ += g.advance;
}

void GlyphWriter::addItem(const std::string& item)
{
    if (!array_.empty())
        array_ += ' ';
    array_ += item;
}

void GlyphWriter::closeString()
{
    if (!codes_.empty())
        addItem(HexString(codes_));
    codes_.clear();
}

void GlyphWriter::flush()
{
    closeString();
    if (!array_.empty())
        out_ += "[" + array_ + "] TJ\n";
    array_.clear();
}

}  // namespace velmora::pdf
