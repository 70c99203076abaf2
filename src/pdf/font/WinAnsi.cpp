/*
 * Maps characters to WinAnsi codes and back. Printable ASCII and 0xA0..0xFF are their own codes,
 * and 0x80..0x9F go through a 32-entry table, searched linearly when encoding.
 */
#include "pdf/font/WinAnsi.h"

namespace velmora::pdf {

namespace {

// Characters of the codes 0x80..0x9F; 0 where the code is unused.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88..8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98..9F
};

}  // namespace

std::optional<unsigned char> ToWinAnsi(char32_t codePoint)
{
    if ((codePoint >= 0x20 && codePoint < 0x7F) || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    // This check comes before the table search, whose zero entries for unused codes would
    // otherwise turn U+0000 into 0x81.
    if (codePoint == 0)
        return std::nullopt;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

char32_t FromWinAnsi(unsigned char code)
{
    if (code >= 0x80 && code <= 0x9F)
        return kHighControls[code - 0x80];
    // Codes below 0x20 and 0x7F come back as the same values.
    return code;
}

}  // namespace velmora::pdf
