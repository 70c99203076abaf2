/*
 * Gives a wxAuiToolBar a keyboard focus mark. The constructor installs a drawing art that asks
 * this object which button is marked, and binds the key and focus handlers on the toolbar. On each
 * key or focus change, Reachable() rebuilds the ordered commands of the buttons the mark may
 * visit. OnKey moves marked_ among them through MarkTool, which repaints and reports the move.
 * Pressing a button and opening its menu go through the free PressTool and OpenToolMenu, which
 * send the events a pointer click sends. The art keeps a plain pointer back to this object, which
 * the destructor clears with Forget().
 */
#include "controls/ui/ToolBarKeyboard.h"

#include <algorithm>

#include <wx/aui/auibar.h>
#include <wx/dc.h>
#include <wx/settings.h>

namespace velmora {

// Separators, spacers, labels and embedded controls have other kinds, so this returns false for
// them and the mark never reaches them.
bool IsToolButton(const wxAuiToolBarItem* tool)
{
    const int kind = tool->GetKind();
    return kind == wxITEM_NORMAL || kind == wxITEM_CHECK || kind == wxITEM_RADIO || kind == wxITEM_DROPDOWN;
}

namespace {

// The toolbar's looks: a button under the pointer shows its hot picture (the toolkit's
// looks draw only the hover frame), and the marked button is drawn as under the
// pointer, inside a frame in the selection colour that stands out on any theme.
class FocusMarkArt : public wxAuiGenericToolBarArt {
public:
    // keys_ is not owned and becomes null after Forget(); Marked() checks for that before using
    // it.
    explicit FocusMarkArt(const ToolBarKeyboard* keys) : keys_(keys) {}

    // A clone points at the same keyboard object, so a copied art draws the same mark.
    wxAuiToolBarArt* Clone() override { return new FocusMarkArt(keys_); }
    void Forget() { keys_ = nullptr; }

    // The button is drawn from a modified copy of the item, so the toolbar's own item state is
    // never changed; the frame is then drawn over it.
    void DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override
    {
        wxAuiGenericToolBarArt::DrawButton(dc, wnd, Shown(item), rect);
        if (Marked(item))
            DrawMark(dc, rect);
    }
    void DrawDropDownButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override
    {
        wxAuiGenericToolBarArt::DrawDropDownButton(dc, wnd, Shown(item), rect);
        if (Marked(item))
            DrawMark(dc, rect);
    }

private:
    // FocusedTool() gives wxID_NONE while the toolbar lacks the focus, so the mark vanishes as
    // soon as the focus leaves. The explicit wxID_NONE test keeps an item whose id is wxID_NONE
    // from ever matching.
    bool Marked(const wxAuiToolBarItem& item) const
    {
        return keys_ && keys_->FocusedTool() != wxID_NONE && keys_->FocusedTool() == item.GetId();
    }
    // The item as drawn: hovered when marked, with its hot picture when hovered.
    wxAuiToolBarItem Shown(const wxAuiToolBarItem& item) const
    {
        // Only this copy changes, since `item` is const and belongs to the toolbar.
        wxAuiToolBarItem shown(item);
        if (Marked(item))
            shown.SetState(item.GetState() | wxAUI_BUTTON_STATE_HOVER);
        const int state = shown.GetState();
        // A disabled button keeps its normal picture even when hovered, and a button with no hover
        // bitmap keeps its normal one.
        if ((state & wxAUI_BUTTON_STATE_HOVER) && !(state & wxAUI_BUTTON_STATE_DISABLED) &&
            shown.GetHoverBitmapBundle().IsOk())
            shown.SetBitmap(shown.GetHoverBitmapBundle());
        return shown;
    }
    // A 2-pixel pen on the rectangle shrunk by one pixel per side keeps the line along the
    // button's edges. For example, a 24×24 rect at (0,0) becomes 22×22 at (1,1).
    static void DrawMark(wxDC& dc, const wxRect& rect)
    {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(rect).Deflate(1));
    }

    const ToolBarKeyboard* keys_;
};

}  // namespace

// The toolbar takes the art as its provider. marked_ starts at wxID_NONE, so nothing is marked
// until the focus first arrives.
ToolBarKeyboard::ToolBarKeyboard(wxAuiToolBar* toolbar) : toolbar_(toolbar), marked_(wxID_NONE)
{
    toolbar_->SetArtProvider(new FocusMarkArt(this));
    toolbar_->Bind(wxEVT_KEY_DOWN, &ToolBarKeyboard::OnKey, this);
    toolbar_->Bind(wxEVT_SET_FOCUS, &ToolBarKeyboard::OnFocus, this);
    toolbar_->Bind(wxEVT_KILL_FOCUS, &ToolBarKeyboard::OnKillFocus, this);
}

// Forget() stops the art, which the toolbar keeps and may still draw with, from reading this
// object after it is gone. Unbinding stops the toolbar from calling its handlers.
ToolBarKeyboard::~ToolBarKeyboard()
{
    if (auto* art = dynamic_cast<FocusMarkArt*>(toolbar_->GetArtProvider()))
        art->Forget();
    toolbar_->Unbind(wxEVT_KEY_DOWN, &ToolBarKeyboard::OnKey, this);
    toolbar_->Unbind(wxEVT_SET_FOCUS, &ToolBarKeyboard::OnFocus, this);
    toolbar_->Unbind(wxEVT_KILL_FOCUS, &ToolBarKeyboard::OnKillFocus, this);
}

// Empty while the toolbar is not shown, so Enter() then fails. The order is toolbar index order,
// which is the order Left and Right walk. GetToolFitsByIndex drops buttons cut off at the right
// end.
std::vector<int> ToolBarKeyboard::Reachable() const
{
    std::vector<int> commands;
    if (!toolbar_->IsShownOnScreen())
        return commands;
    for (int i = 0; i < static_cast<int>(toolbar_->GetToolCount()); ++i) {
        const wxAuiToolBarItem* tool = toolbar_->FindToolByIndex(i);
        if (tool && IsToolButton(tool) && tool->IsActive() && !(tool->GetState() & wxAUI_BUTTON_STATE_DISABLED) &&
            !(tool->GetState() & wxAUI_BUTTON_STATE_HIDDEN) && toolbar_->GetToolFitsByIndex(i))
            commands.push_back(tool->GetId());
    }
    return commands;
}

// The mark is set before SetFocus, so OnFocus finds marked_ reachable and keeps it. MarkTool
// reports the move only if the toolbar already had the focus.
bool ToolBarKeyboard::Enter(bool forward)
{
    const std::vector<int> commands = Reachable();
    if (commands.empty())
        return false;
    MarkTool(forward ? commands.front() : commands.back());
    toolbar_->SetFocus();
    return true;
}

// A mark remembered from an earlier visit is not drawn or reported while the focus is elsewhere.
int ToolBarKeyboard::FocusedTool() const
{
    return toolbar_->HasFocus() ? marked_ : wxID_NONE;
}

// Marking the already marked command repaints and reports nothing. Refresh(false) repaints without
// erasing the background.
void ToolBarKeyboard::MarkTool(int command)
{
    if (command == marked_)
        return;
    marked_ = command;
    toolbar_->Refresh(false);
    if (moved_ && toolbar_->HasFocus())
        moved_();
}

// The list is rebuilt on each key, so a button disabled or hidden since the last key is skipped.
// `marked` is false when marked_ is wxID_NONE or names a button no longer reachable.
void ToolBarKeyboard::OnKey(wxKeyEvent& event)
{
    const std::vector<int> commands = Reachable();
    const auto at = std::find(commands.begin(), commands.end(), marked_);
    const bool marked = at != commands.end();
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        // On the first button Left does nothing, with no wrap to the end. With no reachable mark,
        // both Left and Right go to the first button.
        if (marked && at != commands.begin())
            MarkTool(*std::prev(at));
        else if (!marked && !commands.empty())
            MarkTool(commands.front());
        return;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        if (marked && std::next(at) != commands.end())
            MarkTool(*std::next(at));
        else if (!marked && !commands.empty())
            MarkTool(commands.front());
        return;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        if (!commands.empty())
            MarkTool(commands.front());
        return;
    case WXK_END:
    case WXK_NUMPAD_END:
        if (!commands.empty())
            MarkTool(commands.back());
        return;
    // Handled keys return without Skip(), so the toolbar's own key handling and navigation never
    // see them.
    case WXK_SPACE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (marked)
            PressTool(toolbar_, marked_);
        return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        if (marked)
            OpenToolMenu(toolbar_, marked_);
        return;
    // Without a leave callback Tab is skipped on to the toolkit's own navigation.
    case WXK_TAB:
        if (leave_) {
            leave_(!event.ShiftDown());
            return;
        }
        break;
    default:
        break;
    }
    event.Skip();
}

// Skip() lets the toolkit's focus handling run too. The old mark is kept if still reachable, else
// reset to the first button or none. The direct assignment bypasses MarkTool, so entering reports
// no move.
void ToolBarKeyboard::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    const std::vector<int> commands = Reachable();
    if (std::find(commands.begin(), commands.end(), marked_) == commands.end())
        marked_ = commands.empty() ? wxID_NONE : commands.front();
    toolbar_->Refresh(false);
}

// Repaints so the mark, which depends on HasFocus, disappears.
void ToolBarKeyboard::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    toolbar_->Refresh(false);
}

// For a check or radio tool the state flips before the event is sent, and the event's int carries
// the new state: an unchecked toggle becomes checked and its handler sees 1. Returns true once the
// event is sent, whether or not a handler took it.
bool PressTool(wxAuiToolBar* toolbar, int command)
{
    wxAuiToolBarItem* tool = toolbar->FindTool(command);
    if (!tool || (tool->GetState() & wxAUI_BUTTON_STATE_DISABLED))
        return false;
    wxCommandEvent click(wxEVT_TOOL, command);
    click.SetEventObject(toolbar);
    const int kind = tool->GetKind();
    if (kind == wxITEM_CHECK || kind == wxITEM_RADIO) {
        const bool pressed = !(tool->GetState() & wxAUI_BUTTON_STATE_CHECKED);
        toolbar->ToggleTool(command, pressed);
        toolbar->Refresh(false);
        click.SetInt(pressed);
    }
    toolbar->GetEventHandler()->ProcessEvent(click);
    return true;
}

// The click point is the tool's bottom-right corner, so a handler that places the menu at the
// click point opens it under the button's right end. The event carries the toolbar's id, with the
// tool's id set separately.
bool OpenToolMenu(wxAuiToolBar* toolbar, int command)
{
    wxAuiToolBarItem* tool = toolbar->FindTool(command);
    if (!tool || !tool->HasDropDown() || (tool->GetState() & wxAUI_BUTTON_STATE_DISABLED))
        return false;
    wxAuiToolBarEvent open(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, toolbar->GetId());
    open.SetEventObject(toolbar);
    open.SetToolId(command);
    open.SetDropDownClicked(true);
    const wxRect rect = toolbar->GetToolRect(command);
    open.SetItemRect(rect);
    open.SetClickPoint(wxPoint(rect.GetRight(), rect.GetBottom()));
    toolbar->GetEventHandler()->ProcessEvent(open);
    return true;
}

}  // namespace velmora
