/*
 * Gives a font the reader supplies a table of widths for codes 32 to 255 and turns glyphs into
 * single-byte codes that match that table. Both constructors measure the table once through the
 * face: a symbolic font by its own codes, any other by the WinAnsi character of each code. encode
 * then maps each character of a glyph to a code and adds up those widths. write puts the same
 * table into /Widths, so the advance the writer counts with is the one the reader uses.
 */
#include "pdf/font/SimpleFont.h"

#include <algorithm>
#include <cmath>

#include "pdf/font/FontDescriptor.h"
#include "pdf/font/WinAnsi.h"

namespace velmora::pdf {

SimpleFont::SimpleFont(const StandardFont& standard, std::unique_ptr<FontFace> metricFace)
    : face_(std::move(metricFace)), standard_(&standard), symbolic_(standard.symbolic)
{
    measureCodes();
}

SimpleFont::SimpleFont(std::unique_ptr<FontFace> face) : face_(std::move(face))
{
    measureCodes();
}

void SimpleFont::measureCodes()
{
    // Codes below kFirstCode are never measured and keep width 0, as do codes WinAnsi leaves
    // unused.
    for (unsigned code = kFirstCode; code < 256; ++code) {
        const auto byte = static_cast<unsigned char>(code);
        unsigned glyph = 0;
        if (symbolic_) {
            glyph = face_->glyphForCode(byte);
        } else if (const char32_t c = FromWinAnsi(byte); c != 0) {
            glyph = face_->glyphForCharacter(c);
        } else {
            continue;  // unused code
        }
        // Rounded because /Widths holds integers, so sums in encode match the reader exactly: an
        // advance of 556.4 is stored as 556.
        widths_[code] = std::round(face_->advance(glyph));  // measured as written in /Widths
    }
}

unsigned char SimpleFont::codeOf(char32_t codePoint) const
{
    // A symbolic font accepts a code point only if that value is itself a code with a glyph;
    // anything else becomes '?', as does a character WinAnsi cannot hold.
    if (symbolic_) {
        if (codePoint >= kFirstCode && codePoint < 256 && face_->glyphForCode(static_cast<unsigned char>(codePoint)))
            return static_cast<unsigned char>(codePoint);
        return '?';
    }
    return ToWinAnsi(codePoint).value_or('?');
}

bool SimpleFont::canEncode(std::u32string_view text) const
{
    // Symbolic text always counts as encodable, since codeOf falls back to '?'.
    if (symbolic_)
        return true;
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return ToWinAnsi(c).has_value(); });
}

EncodedText SimpleFont::encode(const ShapedGlyph& glyph)
{
    EncodedText encoded;
    // One code per character, so a glyph whose text is "fi" gives two codes, and its width is the
    // sum of both codes' widths.
    for (char32_t c : glyph.text) {
        const unsigned char code = codeOf(c);
        encoded.codes += static_cast<char>(code);
        encoded.width += widths_[code];
    }
    return encoded;
}

void SimpleFont::write(QPDF&, QPDFObjectHandle font)
{
    auto widths = QPDFObjectHandle::newArray();
    // 224 entries, codes 32 to 255, matching /FirstChar and /LastChar below.
    for (unsigned code = kFirstCode; code < 256; ++code)
        widths.appendItem(QPDFObjectHandle::newInteger(static_cast<long long>(widths_[code])));

    font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    font.replaceKey("/FirstChar", QPDFObjectHandle::newInteger(kFirstCode));
    font.replaceKey("/LastChar", QPDFObjectHandle::newInteger(255));
    font.replaceKey("/Widths", widths);
    if (!symbolic_)
        font.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
    // A standard font is named only; an installed TrueType font also gets a descriptor.
    if (standard_) {
        font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
        font.replaceKey("/BaseFont", QPDFObjectHandle::newName(std::string("/").append(standard_->name)));
    } else {
        const std::string name = face_->postScriptName();
        font.replaceKey("/Subtype", QPDFObjectHandle::newName("/TrueType"));
        font.replaceKey("/BaseFont", QPDFObjectHandle::newName("/" + name));
        font.replaceKey("/FontDescriptor", MakeFontDescriptor(*face_, name, kFlagNonSymbolic));
    }
}

}  // namespace velmora::pdf
