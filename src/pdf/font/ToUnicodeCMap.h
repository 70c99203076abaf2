// The ToUnicode CMap of a font drawn with 2-byte CIDs, which lets readers turn the
// drawn glyphs back into text.
#pragma once
#include <map>
#include <string>

namespace velmora::pdf {

// The CMap program mapping each CID to its text: one character, or several for
// a ligature or a cluster drawn by one glyph (UTF-16BE, surrogate pairs for characters
// beyond the Basic Multilingual Plane). A code whose text is empty gives back a zero
// width joiner.
std::string MakeToUnicodeCMap(const std::map<unsigned, std::u32string>& cidText);

}  // namespace velmora::pdf
