// A toolbar used from the keyboard as the toolkit's own toolbars are. Once it holds the
// focus (Enter, called by its window's key for the next area), one button carries a
// focus mark: Left and Right move it (Home and End to the first and last), Space and
// Enter press that button, Down opens a drop-down button's menu, Tab and Shift+Tab
// leave the toolbar. Buttons that are disabled, hidden or cut off at the right end are
// passed over. Owned by the toolbar.
#pragma once
#include <functional>
#include <vector>

class wxAuiToolBar;
class wxAuiToolBarItem;
class wxFocusEvent;
class wxKeyEvent;

namespace velmora {

class ToolBarKeyboard {
public:
    explicit ToolBarKeyboard(wxAuiToolBar* toolbar);
    ~ToolBarKeyboard();
    ToolBarKeyboard(const ToolBarKeyboard&) = delete;
    ToolBarKeyboard& operator=(const ToolBarKeyboard&) = delete;

    // Gives the toolbar the focus with the mark on its first button (the last one going
    // backwards); false when no button can take it.
    bool Enter(bool forward);
    // The command of the marked button; wxID_NONE while the toolbar lacks the focus.
    int FocusedTool() const;

    // Tab and Shift+Tab: where the focus goes from the toolbar.
    void SetLeave(std::function<void(bool forward)> leave) { leave_ = std::move(leave); }
    // The mark moved to another button while the toolbar holds the focus.
    void SetFocusMoved(std::function<void()> moved) { moved_ = std::move(moved); }

private:
    void OnKey(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // The buttons the mark can go to, in order.
    std::vector<int> Reachable() const;
    void MarkTool(int command);

    wxAuiToolBar* toolbar_;
    int marked_;
    std::function<void(bool)> leave_;
    std::function<void()> moved_;
};

// A button (not a separator, spacer, label or control).
bool IsToolButton(const wxAuiToolBarItem* tool);
// What a click on the button does: a toggle changes its state first, then the command
// goes to the toolbar's handlers. False for a disabled or unknown button.
bool PressTool(wxAuiToolBar* toolbar, int command);
// What a click on a drop-down button's arrow does: its menu opens under it.
bool OpenToolMenu(wxAuiToolBar* toolbar, int command);

}  // namespace velmora
