#include "pdf/font/ToUnicodeCMap.h"

#include <cstdio>

namespace velmora::pdf {

namespace {

// A bfchar block may hold at most 100 entries.
constexpr size_t kEntriesPerBlock = 100;

std::string Hex16(unsigned value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
    return buffer;
}

std::string Utf16Hex(char32_t c)
{
    if (c < 0x10000)
        return Hex16(static_cast<unsigned>(c));
    const unsigned v = static_cast<unsigned>(c) - 0x10000;
    return Hex16(0xD800 + (v >> 10)) + Hex16(0xDC00 + (v & 0x3FF));
}

}  // namespace

std::string MakeToUnicodeCMap(const std::map<unsigned, std::u32string>& cidText)
{
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto it = cidText.begin();
    while (it != cidText.end()) {
        const size_t remaining = static_cast<size_t>(std::distance(it, cidText.end()));
        const size_t count = std::min(remaining, kEntriesPerBlock);
        cmap += std::to_string(count) + " beginbfchar\n";
        for (size_t i = 0; i < count; ++i, ++it) {
            cmap.append("<").append(Hex16(it->first)).append("> <");
            for (char32_t c : it->second)
                cmap.append(Utf16Hex(c));
            // A glyph that is only a piece of a letter drawn by another (the dots of a
            // letter, a joining stroke) stands for no character, but a code without
            // text reads back as a replacement character or as the code's number: it
            // gives back a zero width joiner, which joins the pieces it stands among.
            if (it->second.empty())
                cmap.append(Utf16Hex(0x200D));
            cmap.append(">\n");
        }
        cmap += "endbfchar\n";
    }
    cmap +=
        "endcmap\n"
        "CMapName currentdict /CMap defineresource pop\n"
        "end\n"
        "end\n";
    return cmap;
}

}  // namespace velmora::pdf
