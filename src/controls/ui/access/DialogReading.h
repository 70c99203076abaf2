// A window of ours read by screen readers as the toolkit's own boxes are read: a message
// box as an alert, a box of texts (About) as a dialog, each with its texts as its
// description, so that a reader says them when the window comes, not only its title.
// The toolkit makes every window of ours a frame, whose texts a reader leaves unread
// until the keys reach them, and a box of texts has nothing else for the keys.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace velmora::access {

enum class DialogKind {
    Alert,   // a message to answer
    Dialog,  // any other dialog
};

// `window` is made already (its toolkit window exists). It is read by its own title
// (ReadByItsOwnTitle).
void ReadAsDialog(wxWindow* window, DialogKind kind, const wxString& texts);

// From now on every dialog window of the toolkit's (a settings sheet, Search PDF, a
// tool's options) is read as a dialog as it shows, not as a frame: a screen reader says
// "dialog" with its title and reads it as one. Call once, after the toolkit has started.
void ReadDialogsAsDialogs();

// A window made from another is read by its own title: the toolkit ties the last caption
// of the window it was made from (a progress window's percentage or count) to it, and a
// screen reader then says that caption as its title ("0%" for a run's question). The tie
// is undone whenever it is made while the window lives. `window` is made already.
void ReadByItsOwnTitle(wxWindow* window);

}  // namespace velmora::access
