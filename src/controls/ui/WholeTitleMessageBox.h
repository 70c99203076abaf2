// A message box as wide as its title needs. The toolkit's own box is as wide as its
// text, and the window manager cuts a title longer than that in its middle ("PDF
// Doc...o Finder"); this one leaves room for the whole title and the title bar's
// buttons. Screen readers read it as an alert, as they read the toolkit's box.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace velmora {

// As wxMessageBox: `style` wxOK, wxYES_NO, wxCANCEL and an icon; answers wxOK, wxYES,
// wxNO or wxCANCEL.
int WholeTitleMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent);

}  // namespace velmora
