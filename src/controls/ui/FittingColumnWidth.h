// The default width of a list column at the font the list draws with. Widths given in
// pixels suit ordinary text only: with a larger font (a larger text size chosen for the
// desktop) sizes, dates with their time and headers would be cut. The column is widened
// until its header (with room for the sort arrow) and a value it typically shows fit;
// it never becomes narrower than the given width.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace velmora {

struct ColumnText {
    wxString heading;
    wxString typical;  // a value about as wide as the column usually shows; may be empty
};

// `iconWidth` is the width of the icon drawn before the text (the first column), 0 for none.
int FittingColumnWidth(const wxWindow& list, int width, const ColumnText& text, int iconWidth = 0);

}  // namespace velmora
