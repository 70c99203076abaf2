// The 14 standard PDF fonts, which every PDF reader has, and the installed faces with
// the same metrics that stand in for them where a font file is needed. Where such a
// face is not installed, the nearest face of the same kind (sans, serif, monospace)
// is embedded under its own name instead (DocumentFonts).
#pragma once
#include <string_view>

namespace velmora::pdf {

struct StandardFont {
    std::string_view name;          // e.g. "Helvetica-BoldOblique"
    std::string_view metricFamily;  // installed family with the same widths
    std::string_view genericFamily;  // fontconfig's kind of face, for where that family is missing
    bool bold;
    bool italic;
    // Symbol and ZapfDingbats: their own encoding, and no TrueType face to embed, so
    // they are always written as standard, not embedded fonts.
    bool symbolic;
};

// The standard font of that exact name, or null.
const StandardFont* FindStandardFont(std::string_view name);

}  // namespace velmora::pdf
