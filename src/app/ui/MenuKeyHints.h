// Menu items whose text names a key after a tab ("Select &all\tCtrl+A"). The key shows
// at the item's right as a hint, but it is no shortcut of the window: the control that
// holds the keyboard keeps the key for itself (Backspace and Del in a text field, say),
// and the panes that answer the key do so on their own.
#pragma once
#include <wx/string.h>

class wxMenu;
class wxMenuItem;

namespace velmora {

// Appends the item (a check item when `check`), showing the key after the tab as a hint.
wxMenuItem* AppendWithKeyHint(wxMenu& menu, int id, const wxString& text, bool check = false);

}  // namespace velmora
