// The toolkit's file, folder and color choosers start threads of their own, and the toolkit
// ends the program when the system refuses one (the session's task limit reached). A
// chooser therefore opens only while the system still gives the program threads;
// else the person is told why, and the lists and settings stay as they were.
#pragma once
#include <wx/string.h>

namespace velmora {

// True when the chooser may open; else a message saying why it could not, naming it
// ("file chooser", "folder chooser", "color chooser"), and false.
bool ChooserMayOpen(const wxString& chooser);

}  // namespace velmora
