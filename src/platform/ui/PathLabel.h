// A path shown in a label, shortened with an ellipsis to fit the label's width in its
// font (the start and the end of the path stay, the middle folders go).
#pragma once
#include <wx/string.h>

class wxWindow;

namespace velmora {

// The path shortened to `width` pixels of the window's font; the window's client
// width when width is negative.
wxString CompactPathForWindow(const wxWindow& window, const wxString& path, int width = -1);

// Shows the path in the control, shortened to its client width. A label control shows
// the text as it is ("&" is no mnemonic there).
void SetPathLabel(wxWindow& control, const wxString& path);

}  // namespace velmora
