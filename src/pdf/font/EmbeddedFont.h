// A TrueType font embedded in the document: a Type0 font with Identity-H encoding over
// a CIDFontType2, with /W widths, the font program as FontFile2 (a subset of the
// glyphs drawn, or the whole face) and a ToUnicode map, so the text can be extracted
// again in any script the font covers. A glyph's CID is its glyph id for the first
// text it is drawn for; a glyph that stands for other text elsewhere (a consonant that
// opens a conjunct here and stands alone there, a symbol with either variation
// selector) gets a CID of its own beyond the glyph ids for each further text, mapped
// to the glyph through the CIDToGIDMap, so every code gives back its own text. The box
// (.notdef) drawn for a character no font has is such a glyph: each character it
// stands for has a CID of its own.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "pdf/font/PdfFont.h"

namespace velmora::pdf {

class EmbeddedFont : public PdfFont {
public:
    // Throws PdfLibError (kFontUnreadable) when the face has no TrueType outlines.
    EmbeddedFont(std::unique_ptr<FontFace> face, bool subset);

    // A glyph is written as the 2-byte CID of the glyph and its text, which the
    // ToUnicode map gives back (a letter typed with its marks decomposed as the one
    // character they compose to). A glyph that stands for no character maps to a zero
    // width joiner and counts as not mapped, and so does one past the last free CID;
    // .notdef drawn for no character (CID 0) has no entry in the map.
    EncodedText encode(const ShapedGlyph& glyph) override;
    FontFace& face() override { return *face_; }
    bool embedded() const override { return true; }
    // Whether only the glyphs drawn are written.
    bool subset() const { return subset_; }
    void write(QPDF& pdf, QPDFObjectHandle font) override;

    // The name tag of a subset: six capital letters that depend on the glyphs kept,
    // such as "KQBVXE", which with "+" goes in front of the font name.
    std::string subsetTag() const;

private:
    QPDFObjectHandle widthArray() const;
    QPDFObjectHandle cidToGidMap(QPDF& pdf) const;
    unsigned glyphOf(unsigned cid) const;

    std::unique_ptr<FontFace> face_;
    bool subset_;
    std::set<unsigned> glyphs_;                 // every glyph drawn
    std::set<char32_t> characters_;             // every character drawn
    std::map<std::pair<unsigned, std::u32string>, unsigned> cids_;  // (glyph, text) -> CID
    std::map<unsigned, std::u32string> cidText_;                    // CID -> its text
    std::map<unsigned, unsigned> extraCids_;  // CID past the glyph ids -> its glyph
    unsigned nextCid_ = 0;                    // the next CID past the glyph ids
};

}  // namespace velmora::pdf
