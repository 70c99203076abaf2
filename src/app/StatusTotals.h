// The two texts of the main status bar: the totals of the listed files and of the
// selected ones, and the width of the selection pane.
#pragma once
#include <wx/string.h>

namespace velmora {

wxString FormatTotalText(const wxString& sizeText, int count);
wxString FormatSelectedText(const wxString& sizeText, int count);
// The selection pane takes this much of a bar `barWidth` wide; the totals the rest.
int SelectedPaneWidth(int barWidth);

}  // namespace velmora
