// A TrueType font embedded in the document: a Type0 font with Identity-H encoding over
// a CIDFontType2 whose CIDs are the glyph ids, with /W widths, the font program as
// FontFile2 (a subset of the glyphs drawn, or the whole face) and a ToUnicode map, so
// the text can be extracted again in any script the font covers.
#pragma once
#include <map>
#include <memory>
#include <set>

#include "pdf/font/PdfFont.h"

namespace velmora::pdf {

class EmbeddedFont : public PdfFont {
public:
    // Throws PdfLibError (kFontUnreadable) when the face has no TrueType outlines.
    EmbeddedFont(std::unique_ptr<FontFace> face, bool subset);

    // A glyph is written as its 2-byte id; the first text it stands for is what the
    // ToUnicode map gives back for it. A glyph that stands for no character, or for
    // other text than that first one, is not mapped.
    EncodedText encode(const ShapedGlyph& glyph) override;
    FontFace& face() override { return *face_; }
    bool embedded() const override { return true; }
    void write(QPDF& pdf, QPDFObjectHandle font) override;

    // The name tag of a subset: six capital letters that depend on the glyphs kept,
    // such as "KQBVXE", which with "+" goes in front of the font name.
    std::string subsetTag() const;

private:
    QPDFObjectHandle widthArray() const;

    std::unique_ptr<FontFace> face_;
    bool subset_;
    std::set<unsigned> glyphs_;                 // every glyph drawn
    std::set<char32_t> characters_;             // every character drawn
    std::map<unsigned, std::u32string> glyphText_;  // glyph -> the first text it drew
};

}  // namespace velmora::pdf
