// The clipboard: the copy of files for the file managers (what every pane's "Copy"
// puts there) and any other data a pane copies.
#pragma once
#include <vector>

#include <wx/string.h>

class wxDataObject;

namespace velmora {

// Hands `data` to the clipboard (which owns it from then on, also on failure); false
// when the clipboard cannot be opened or refuses it.
bool PutOnClipboard(wxDataObject* data);

// Puts the files on the clipboard as GNOME Files, Nemo, Thunar and Dolphin paste them
// (CopiedFiles.h); false when the clipboard cannot be opened or refuses the data.
bool CopyFilesToClipboard(const std::vector<wxString>& paths);

}  // namespace velmora
