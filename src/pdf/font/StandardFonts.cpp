#include "pdf/font/StandardFonts.h"

namespace velmora::pdf {

namespace {

// Liberation Sans, Serif and Mono are drawn to the widths of Helvetica, Times and
// Courier; the URW faces to those of Symbol and ZapfDingbats.
constexpr StandardFont kStandardFonts[] = {
    {"Courier", "Liberation Mono", false, false, false},
    {"Courier-Bold", "Liberation Mono", true, false, false},
    {"Courier-Oblique", "Liberation Mono", false, true, false},
    {"Courier-BoldOblique", "Liberation Mono", true, true, false},
    {"Helvetica", "Liberation Sans", false, false, false},
    {"Helvetica-Bold", "Liberation Sans", true, false, false},
    {"Helvetica-Oblique", "Liberation Sans", false, true, false},
    {"Helvetica-BoldOblique", "Liberation Sans", true, true, false},
    {"Times-Roman", "Liberation Serif", false, false, false},
    {"Times-Bold", "Liberation Serif", true, false, false},
    {"Times-Italic", "Liberation Serif", false, true, false},
    {"Times-BoldItalic", "Liberation Serif", true, true, false},
    {"Symbol", "Standard Symbols PS", false, false, true},
    {"ZapfDingbats", "D050000L", false, false, true},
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
