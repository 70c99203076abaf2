#include "pdf/font/StandardFonts.h"

namespace velmora::pdf {

namespace {

// Liberation Sans, Serif and Mono are drawn to the widths of Helvetica, Times and
// Courier; the URW faces to those of Symbol and ZapfDingbats.
constexpr StandardFont kStandardFonts[] = {
    {"Courier", "Liberation Mono", "monospace", false, false, false},
    {"Courier-Bold", "Liberation Mono", "monospace", true, false, false},
    {"Courier-Oblique", "Liberation Mono", "monospace", false, true, false},
    {"Courier-BoldOblique", "Liberation Mono", "monospace", true, true, false},
    {"Helvetica", "Liberation Sans", "sans-serif", false, false, false},
    {"Helvetica-Bold", "Liberation Sans", "sans-serif", true, false, false},
    {"Helvetica-Oblique", "Liberation Sans", "sans-serif", false, true, false},
    {"Helvetica-BoldOblique", "Liberation Sans", "sans-serif", true, true, false},
    {"Times-Roman", "Liberation Serif", "serif", false, false, false},
    {"Times-Bold", "Liberation Serif", "serif", true, false, false},
    {"Times-Italic", "Liberation Serif", "serif", false, true, false},
    {"Times-BoldItalic", "Liberation Serif", "serif", true, true, false},
    {"Symbol", "Standard Symbols PS", "", false, false, true},
    {"ZapfDingbats", "D050000L", "", false, false, true},
};

}  // namespace

const StandardFont* FindStandardFont(std::string_view name)
{
    for (const auto& font : kStandardFonts) {
        if (font.name == name)
            return &font;
    }
    return nullptr;
}

}  // namespace velmora::pdf
