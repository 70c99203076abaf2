// How the file dialog's Windows-style arguments (a "|"-separated filter ending in
// "||", OFN_ flags, a default extension) map to the toolkit's file dialog.
#pragma once
#include <wx/string.h>

namespace velmora {

constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
constexpr unsigned OFN_HIDEREADONLY = 0x4;
constexpr unsigned OFN_ALLOWMULTISELECT = 0x200;
constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
constexpr unsigned OFN_EXPLORER = 0x80000;

// The toolkit compares file patterns case by case; camera and scanner files are often
// named in capitals. "*.jpg" -> "*.[jJ][pP][gG]", which lists IMG_0001.JPG too.
wxString AnyCasePattern(const wxString& pattern);
// "Project Files (*.upr)|*.upr||" -> "Project Files (*.upr)|*.[uU][pP][rR]": every
// pattern matches its extension in any case.
wxString FilterToWildcard(const wxString& filter);
// The file dialog style bits for the flags of an open or a save dialog.
long FileDialogStyle(bool open, unsigned flags);
// A saved name without an extension gets the first default extension.
wxString WithDefaultExtension(const wxString& path, const wxString& defaultExtensions);

}  // namespace velmora
