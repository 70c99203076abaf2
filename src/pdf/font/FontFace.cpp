/*
 * Loads one face of a font file into memory and answers questions about it through FreeType:
 * character-to-glyph lookups, advance widths, and metrics converted to thousandths of the font
 * size when the face is built. The file's bytes stay in data_ for the object's whole life, because
 * the FreeType face, the HarfBuzz face and the subsetter all read them in place. A HarfBuzz font
 * over the same bytes is built only on the first call to shapingFont. Every FontFace owns its own
 * FreeType library.
 */
#include "pdf/font/FontFace.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_ADVANCES_H

#include "pdf/font/FontError.h"

namespace velmora::pdf {

// Each face has its own FreeType library: PDF objects on different threads never
// share one, which FreeType requires.
struct FontFace::FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_CharMap unicodeMap = nullptr;
    FT_CharMap codeMap = nullptr;  // the face's own encoding, for symbol fonts
    bool codeMapIsSymbolArea = false;  // (3,0) cmap: codes live at U+F000 + code

    // The face is released before the library that made it; FreeType needs that order.
    ~FreeType()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

struct FontFace::HarfBuzz {
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;

    ~HarfBuzz()
    {
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
};

namespace {

// Throws when the file cannot be opened, or when the read fails partway (badbit). An empty file is
// returned as an empty string, and FT_New_Memory_Face then rejects it.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PdfLibError(kFontUnreadable, "Font file '" + path + "' cannot be opened.");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw PdfLibError(kFontUnreadable, "Font file '" + path + "' cannot be read.");
    return std::move(bytes).str();
}

}  // namespace

// data_ is declared before ft_ and hb_, so it is built first and destroyed last. The FreeType and
// HarfBuzz faces, which point into its buffer, therefore never outlive it.
FontFace::FontFace(const FontFile& file)
    : file_(file), data_(ReadWholeFile(file.path)), ft_(std::make_unique<FreeType>())
{
    if (FT_Init_FreeType(&ft_->library) != 0)
        throw PdfLibError(kFontUnreadable, "The font library cannot be started.");
    if (FT_New_Memory_Face(ft_->library, reinterpret_cast<const FT_Byte*>(data_.data()),
                           static_cast<FT_Long>(data_.size()), file.index, &ft_->face) != 0)
        throw PdfLibError(kFontUnreadable, "Font file '" + file.path + "' is not a readable font.");
    // A zero units_per_EM is rejected here because readMetrics and advance divide by it.
    if (!FT_IS_SCALABLE(ft_->face) || ft_->face->units_per_EM == 0)
        throw PdfLibError(kFontUnreadable,
                          "Font file '" + file.path + "' has no outlines, only pictures of its characters.");
    // The first Unicode map is used for characters. For codes, the first Adobe custom, Adobe
    // standard or Microsoft symbol map in the face's order is used; a later map of these kinds
    // never replaces an earlier one.
    for (int i = 0; i < ft_->face->num_charmaps; ++i) {
        FT_CharMap map = ft_->face->charmaps[i];
        if (map->encoding == FT_ENCODING_UNICODE && !ft_->unicodeMap)
            ft_->unicodeMap = map;
        else if (map->encoding == FT_ENCODING_ADOBE_CUSTOM || map->encoding == FT_ENCODING_ADOBE_STANDARD)
            ft_->codeMap = ft_->codeMap ? ft_->codeMap : map;
        else if (map->encoding == FT_ENCODING_MS_SYMBOL && !ft_->codeMap) {
            ft_->codeMap = map;
            ft_->codeMapIsSymbolArea = true;
        }
    }
    readMetrics();
}

FontFace::~FontFace() = default;

bool FontFace::hasTrueTypeOutlines() const
{
    FT_ULong length = 0;
    // Passing a null buffer only asks for the table's length. A face without a glyf table (a CFF
    // face) fails the call or reports length 0.
    return FT_Load_Sfnt_Table(ft_->face, TTAG_glyf, 0, nullptr, &length) == 0 && length > 0;
}

bool FontFace::isCollection() const
{
    // A TrueType collection starts with the tag "ttcf"; a single font starts with its own version
    // tag.
    return data_.size() >= 4 && data_.compare(0, 4, "ttcf") == 0;
}

std::string FontFace::postScriptName() const
{
    const char* name = FT_Get_Postscript_Name(ft_->face);
    std::string result = name ? name : "";
    // The family name is used only when the face has no PostScript name.
    if (result.empty() && ft_->face->family_name)
        result = ft_->face->family_name;
    // A PDF name may hold anything but blanks and delimiters; keep it plain.
    std::erase_if(result, [](char c) {
        return c <= ' ' || c > '~' || std::string_view("()<>[]{}/%#").find(c) != std::string_view::npos;
    });
    // "Font" is used when every character was stripped, so /FontName is never an empty name.
    return result.empty() ? "Font" : result;
}

unsigned FontFace::glyphCount() const
{
    return static_cast<unsigned>(ft_->face->num_glyphs);
}

unsigned FontFace::glyphForCharacter(char32_t codePoint) const
{
    // The active charmap is state of the FreeType face that glyphForCode also changes, so each
    // lookup selects its own map first. Failing to select it gives 0, the same as a missing glyph.
    if (!ft_->unicodeMap || FT_Set_Charmap(ft_->face, ft_->unicodeMap) != 0)
        return 0;
    return FT_Get_Char_Index(ft_->face, codePoint);
}

unsigned FontFace::glyphForCode(unsigned char code) const
{
    if (!ft_->codeMap || FT_Set_Charmap(ft_->face, ft_->codeMap) != 0)
        return 0;
    // In a (3,0) symbol map, code 0x41 is looked up at U+F041.
    return FT_Get_Char_Index(ft_->face, ft_->codeMapIsSymbolArea ? 0xF000 + code : code);
}

unsigned FontFace::unitsPerEm() const
{
    return ft_->face->units_per_EM;
}

// The blob is read-only over data_ and copies nothing. The scale is set to units per em, so
// HarfBuzz advances and offsets come out in font units.
hb_font_t* FontFace::shapingFont()
{
    if (!hb_) {
        auto hb = std::make_unique<HarfBuzz>();
        hb->blob = hb_blob_create(data_.data(), static_cast<unsigned>(data_.size()), HB_MEMORY_MODE_READONLY,
                                  nullptr, nullptr);
        hb->face = hb_face_create(hb->blob, static_cast<unsigned>(file_.index));
        hb->font = hb_font_create(hb->face);
        const int upem = static_cast<int>(unitsPerEm());
        hb_font_set_scale(hb->font, upem, upem);
        hb_ = std::move(hb);
    }
    return hb_->font;
}

// Reads the unscaled advance and converts it to glyph space: 1229 units on a 2048 em gives 1229 *
// 1000 / 2048 ≈ 600. It returns 0 when FreeType cannot give the advance.
double FontFace::advance(unsigned glyph) const
{
    FT_Fixed units = 0;
    if (FT_Get_Advance(ft_->face, glyph, FT_LOAD_NO_SCALE, &units) != 0)
        return 0;
    return units * 1000.0 / ft_->face->units_per_EM;
}

void FontFace::readMetrics()
{
    const FT_Face face = ft_->face;
    // On a 2048-unit em the factor is about 0.488, so an ascender of 1854 becomes about 905.
    const double toGlyphSpace = 1000.0 / face->units_per_EM;
    metrics_.ascent = face->ascender * toGlyphSpace;
    metrics_.descent = face->descender * toGlyphSpace;
    metrics_.bbox[0] = face->bbox.xMin * toGlyphSpace;
    metrics_.bbox[1] = face->bbox.yMin * toGlyphSpace;
    metrics_.bbox[2] = face->bbox.xMax * toGlyphSpace;
    metrics_.bbox[3] = face->bbox.yMax * toGlyphSpace;
    metrics_.fixedPitch = FT_IS_FIXED_WIDTH(face);
    metrics_.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    metrics_.underlinePosition = face->underline_position * toGlyphSpace;
    metrics_.underlineThickness = face->underline_thickness * toGlyphSpace;
    if (metrics_.underlineThickness <= 0) {
        metrics_.underlinePosition = -100;
        metrics_.underlineThickness = 50;
    }

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    // post stores the angle as 16.16 fixed point: -786432 / 65536 = -12 degrees.
    if (post)
        metrics_.italicAngle = post->italicAngle / 65536.0;
    // FreeType marks a missing OS/2 table with version 0xFFFF. sCapHeight exists only from table
    // version 2 on.
    if (os2 && os2->version != 0xFFFF && os2->version >= 2 && os2->sCapHeight > 0)
        metrics_.capHeight = os2->sCapHeight * toGlyphSpace;
    if (metrics_.capHeight <= 0) {
        // No cap height recorded: measure the H, as a reader of the font would.
        const unsigned h = glyphForCharacter('H');
        if (h != 0 && FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE) == 0)
            metrics_.capHeight = face->glyph->metrics.horiBearingY * toGlyphSpace;
        // Without a usable H, the cap height is taken as 70% of the ascent, or 700 when the ascent
        // is not positive.
        if (metrics_.capHeight <= 0)
            metrics_.capHeight = metrics_.ascent > 0 ? metrics_.ascent * 0.7 : 700;
    }
    // yStrikeoutPosition is the top of the stroke, so half the thickness is taken off to give its
    // centre: a position of 300 with a size of 50 gives 275.
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        metrics_.strikeoutThickness = os2->yStrikeoutSize * toGlyphSpace;
        metrics_.strikeoutPosition = os2->yStrikeoutPosition * toGlyphSpace - metrics_.strikeoutThickness / 2;  // given as the top
    } else {
        // Without OS/2 strikeout values, the stroke is as thick as the underline and sits at 40%
        // of the cap height.
        metrics_.strikeoutThickness = metrics_.underlineThickness;
        metrics_.strikeoutPosition = metrics_.capHeight * 0.4;
    }
    // A usual estimate of the vertical stem width from the weight class.
    const int weight = os2 && os2->version != 0xFFFF ? os2->usWeightClass : (face->style_flags & FT_STYLE_FLAG_BOLD ? 700 : 400);
    // Weight 400 gives 50 + (400/65)² ≈ 87.9, and weight 700 ≈ 166.0; both are rounded when
    // written. Without an OS/2 table the weight is 700 for a face FreeType marks bold and 400
    // otherwise.
    metrics_.stemV = 50 + (weight / 65.0) * (weight / 65.0);
}

}  // namespace velmora::pdf
