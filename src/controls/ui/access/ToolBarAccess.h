// A toolbar read by screen readers: each button (not the separators) as a push or a
// toggle button with its name, whether it is enabled and pressed, and a "click" action
// that does what a click does; the button with the keyboard's focus mark as the focused
// one, named each time the mark moves. Owned by the toolbar.
#pragma once
#include <functional>
#include <memory>

#include <wx/string.h>

class wxAuiToolBar;
class wxCommandEvent;
class wxFocusEvent;

namespace velmora {
class ToolBarKeyboard;
}

namespace velmora::access {

class ItemsAccessible;

class ToolBarAccess {
public:
    // `keys` tells which button has the focus mark (may be null: none ever has);
    // `buttonName` names a button whose label and tooltip are both empty (a button
    // shown without text); it may be empty.
    ToolBarAccess(wxAuiToolBar* toolbar, const ToolBarKeyboard* keys, const wxString& name,
                  std::function<wxString(int command)> buttonName);
    ~ToolBarAccess();
    ToolBarAccess(const ToolBarAccess&) = delete;
    ToolBarAccess& operator=(const ToolBarAccess&) = delete;

    void SetName(const wxString& name);
    // The focus mark moved to another button.
    void FocusMoved();

private:
    void OnTool(wxCommandEvent& event);
    void OnFocus(wxFocusEvent& event);

    wxAuiToolBar* toolbar_;
    std::unique_ptr<ItemsAccessible> accessible_;
};

}  // namespace velmora::access
