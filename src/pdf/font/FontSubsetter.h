// Cuts TrueType font programs for embedding, with HarfBuzz's subsetter.
#pragma once
#include <set>
#include <string>

#include "pdf/font/FontFace.h"

namespace velmora::pdf {

// The face's font program holding only `glyphs` (and .notdef), every glyph keeping
// its id, so text encoded with the original ids needs no remapping. `characters` are
// kept in the font's own character map. Layout tables are left out: a PDF draws the
// glyphs it names. Throws PdfLibError (kFontSubsetFailed) naming the file.
std::string SubsetTrueType(const FontFace& face, const std::set<unsigned>& glyphs,
                           const std::set<char32_t>& characters);

// The face's whole font program: the file as it is, or, for a face of a collection,
// that face taken out with every glyph.
std::string WholeTrueType(const FontFace& face);

}  // namespace velmora::pdf
