/*
 * Produces TrueType font programs to embed, using HarfBuzz's subsetter on the bytes FontFace has
 * already read. Both entry points fill a subset input, then hand it to Run, which cuts the
 * selected face and copies the resulting bytes into a string. SubsetTrueType keeps only the
 * requested glyphs and drops layout tables. WholeTrueType returns a plain file unchanged and, for
 * a collection, takes out the face with everything it has.
 */
#include "pdf/font/FontSubsetter.h"

#include <hb-subset.h>
#include <hb.h>
#include <memory>

#include "pdf/font/FontError.h"

namespace velmora::pdf {

namespace {

// Deleters let unique_ptr release the HarfBuzz objects on every path, including when an error is
// thrown.
struct BlobDeleter {
    void operator()(hb_blob_t* b) const { hb_blob_destroy(b); }
};
struct FaceDeleter {
    void operator()(hb_face_t* f) const { hb_face_destroy(f); }
};
struct InputDeleter {
    void operator()(hb_subset_input_t* i) const { hb_subset_input_destroy(i); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, BlobDeleter>;
using FacePtr = std::unique_ptr<hb_face_t, FaceDeleter>;
using InputPtr = std::unique_ptr<hb_subset_input_t, InputDeleter>;

// Tables a PDF reader never looks at in an embedded TrueType font.
constexpr hb_tag_t kUnusedTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('M', 'A', 'T', 'H'),
    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('D', 'S', 'I', 'G'), HB_TAG('h', 'd', 'm', 'x'),
    HB_TAG('L', 'T', 'S', 'H'), HB_TAG('V', 'D', 'M', 'X'),
};

// The blob reads the face's data in place, and the face index picks the font within a collection.
// The result is copied into a string before its blob is released. A failed cut, or an empty
// result, throws.
std::string Run(const FontFace& face, hb_subset_input_t* input)
{
    const std::string& data = face.data();
    BlobPtr blob(hb_blob_create(data.data(), static_cast<unsigned>(data.size()),
                                HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    FacePtr source(hb_face_create(blob.get(), static_cast<unsigned>(face.file().index)));
    FacePtr subset(hb_subset_or_fail(source.get(), input));
    if (!subset)
        throw PdfLibError(kFontSubsetFailed, "Font '" + face.file().path + "' cannot be subset for embedding.");
    BlobPtr result(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(result.get(), &length);
    if (!bytes || length == 0)
        throw PdfLibError(kFontSubsetFailed, "Font '" + face.file().path + "' cannot be subset for embedding.");
    return std::string(bytes, length);
}

InputPtr NewInput(const FontFace& face)
{
    // The _or_fail variant returns null instead of an empty input object when memory runs out,
    // which makes the failure visible here.
    InputPtr input(hb_subset_input_create_or_fail());
    if (!input)
        throw PdfLibError(kFontSubsetFailed, "Font '" + face.file().path + "' cannot be subset: out of memory.");
    return input;
}

}  // namespace

std::string SubsetTrueType(const FontFace& face, const std::set<unsigned>& glyphs,
                           const std::set<char32_t>& characters)
{
    InputPtr input = NewInput(face);
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input.get());
    // Glyph 0 is always kept, even when `glyphs` is empty.
    hb_set_add(glyphSet, 0);
    for (unsigned glyph : glyphs)
        hb_set_add(glyphSet, glyph);
    // These characters keep their entries in the subset's cmap; characters not listed lose theirs.
    hb_set_t* characterSet = hb_subset_input_unicode_set(input.get());
    for (char32_t c : characters)
        hb_set_add(characterSet, c);
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : kUnusedTables)
        hb_set_add(dropped, tag);
    // .notdef keeps its outline: it draws the box that stands for a character no
    // installed font has.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    return Run(face, input.get());
}

std::string WholeTrueType(const FontFace& face)
{
    // A single font needs no cutting; its file bytes are returned as they are.
    if (!face.isCollection())
        return face.data();
    InputPtr input = NewInput(face);
    hb_set_add_range(hb_subset_input_glyph_set(input.get()), 0, face.glyphCount() - 1);
    // Every code point is requested, so the whole cmap survives.
    hb_set_add_range(hb_subset_input_unicode_set(input.get()), 0, 0x10FFFF);
    // Emptying the drop set keeps every table, including those the subsetter would leave out by
    // default.
    hb_set_clear(hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG));
    // Tables the subsetter does not understand are copied through unchanged instead of being
    // dropped.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_PASSTHROUGH_UNRECOGNIZED);
    return Run(face, input.get());
}

}  // namespace velmora::pdf
