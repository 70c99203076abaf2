// The texts of the main status bar: the totals of the listed files and of the selected
// ones, what a reading waits for, and the width of the selection pane.
#pragma once
#include <wx/string.h>

namespace velmora {

wxString FormatTotalText(const wxString& sizeText, int count);
wxString FormatSelectedText(const wxString& sizeText, int count);
// What the person waits for while the folder (or file) `place` does not answer.
wxString FormatWaitingText(const wxString& place);
// The selection pane takes this much of a bar `barWidth` wide; the totals the rest.
int SelectedPaneWidth(int barWidth);

}  // namespace velmora
