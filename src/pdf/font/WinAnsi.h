// WinAnsiEncoding, the encoding of the simple (not embedded) fonts: Latin-1 plus the
// Windows-1252 characters in 0x80..0x9F.
#pragma once
#include <optional>

namespace velmora::pdf {

// The WinAnsi code of a character, or nothing when the encoding lacks it.
std::optional<unsigned char> ToWinAnsi(char32_t codePoint);

// The character a WinAnsi code stands for (0 for the five unused codes).
char32_t FromWinAnsi(unsigned char code);

}  // namespace velmora::pdf
