// Copy of files for the file managers: what every pane's "Copy" puts on the clipboard.
#pragma once
#include <vector>

#include <wx/string.h>

namespace velmora {

// Puts the files on the clipboard as GNOME Files, Nemo, Thunar and Dolphin paste them
// (CopiedFiles.h); false when the clipboard cannot be opened or refuses the data.
bool CopyFilesToClipboard(const std::vector<wxString>& paths);

}  // namespace velmora
