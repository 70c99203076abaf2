// Windows no larger than the screen they open on: on a small screen a window takes the
// work area (the screen less the desktop's panels) and its pages scroll what it cannot
// show at once.
#pragma once
#include <vector>

#include <wx/gdicmn.h>

class wxScrolledWindow;
class wxTopLevelWindow;
class wxWindow;

namespace velmora {

// `window` has the size its content asks for. Each of `pages` scrolls the part of its
// content it cannot show; the window's whole frame, title bar included, is made no
// larger than the work area, and kept inside it whenever its size changes (the window
// manager tells how wide its frame is only after the window shows; until then room is
// left for one). A window made smaller than its content can be resized.
void KeepInWorkArea(wxTopLevelWindow* window, const std::vector<wxScrolledWindow*>& pages);

// How much wider and higher the window's whole frame would be than the work area, with
// a client area of `client` (0 where it fits): what a window that lays itself out for
// the screen gives up before it scrolls.
wxSize ExcessOverWorkArea(wxTopLevelWindow* window, const wxSize& client);

}  // namespace velmora
