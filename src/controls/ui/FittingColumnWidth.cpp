#include "controls/ui/FittingColumnWidth.h"

#include <algorithm>

#include <wx/window.h>

namespace velmora {

int FittingColumnWidth(const wxWindow& list, int width, const ColumnText& text, int iconWidth)
{
    const int charWidth = list.GetCharWidth();
    const int charHeight = list.GetCharHeight();
    // A cell's text is cut 8 pixels before the column's edge, and an icon takes a margin
    // of its own; a header keeps a margin on each side and a place for the sort arrow.
    // Both get a character's width to spare.
    const int cellMargin = 8 + charWidth + (iconWidth > 0 ? iconWidth + 6 : 0);
    const int headerMargin = 3 * charWidth + charHeight;
    int fitting = width;
    if (!text.typical.empty())
        fitting = std::max(fitting, list.GetTextExtent(text.typical).GetWidth() + cellMargin);
    if (!text.heading.empty())
        fitting = std::max(fitting, list.GetTextExtent(text.heading).GetWidth() + headerMargin);
    return fitting;
}

}  // namespace velmora
