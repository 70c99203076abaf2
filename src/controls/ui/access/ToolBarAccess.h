// A toolbar read by screen readers: each button (not the separators) as a push or a
// toggle button with its name, whether it is enabled and pressed, and a "click" action
// that does what a click does. Owned by the toolbar.
#pragma once
#include <functional>
#include <memory>

#include <wx/string.h>

class wxAuiToolBar;
class wxCommandEvent;

namespace velmora::access {

class ItemsAccessible;

class ToolBarAccess {
public:
    // `buttonName` names a button whose label and tooltip are both empty (a button
    // shown without text); it may be empty.
    ToolBarAccess(wxAuiToolBar* toolbar, const wxString& name, std::function<wxString(int command)> buttonName);
    ~ToolBarAccess();
    ToolBarAccess(const ToolBarAccess&) = delete;
    ToolBarAccess& operator=(const ToolBarAccess&) = delete;

    void SetName(const wxString& name);

private:
    void OnTool(wxCommandEvent& event);

    wxAuiToolBar* toolbar_;
    std::unique_ptr<ItemsAccessible> accessible_;
};

}  // namespace velmora::access
