/*
 * Presents a wxAuiToolBar's buttons to screen readers as items owned by an ItemsAccessible.
 * ToolBarItems lists the buttons again from the toolbar on each question, so an index always
 * matches the current tools, and finds the focused button through ToolBarKeyboard by command id.
 * ToolBarAccess binds tool clicks and focus changes on the toolbar, passing each on with Skip and
 * posting its own notices with CallAfter so they follow the toolbar's handling; the owner calls
 * FocusMoved when the focus mark moves.
 */
#include "controls/ui/access/ToolBarAccess.h"

#include <vector>

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>

#include "controls/ui/ToolBarKeyboard.h"
#include "controls/ui/access/ItemsAccessible.h"

namespace velmora::access {
namespace {

// The toolbar's buttons in order, the separators, spacers and labels left out.
class ToolBarItems : public AccessibleItems {
public:
    ToolBarItems(wxAuiToolBar* toolbar, const ToolBarKeyboard* keys, std::function<wxString(int)> buttonName)
        : toolbar_(toolbar), keys_(keys), buttonName_(std::move(buttonName))
    {
    }

    ItemsKind Kind() const override { return ItemsKind::ToolBar; }
    wxWindow* FocusWindow() const override { return toolbar_; }
    int Count() const override { return static_cast<int>(Buttons().size()); }
    // Falls back in order: the label without its menu codes ("&Open" gives "Open"), then the
    // tooltip, then buttonName for the command id; the result may still be empty.
    wxString Name(int item) const override
    {
        const wxAuiToolBarItem* tool = Buttons()[item];
        wxString name = wxStripMenuCodes(tool->GetLabel());
        if (name.empty())
            name = tool->GetShortHelp();
        if (name.empty() && buttonName_)
            name = buttonName_(tool->GetId());
        return name;
    }
    wxString Description(int item) const override
    {
        const wxAuiToolBarItem* tool = Buttons()[item];
        // The tooltip is a description only when it adds something: when Name already came from
        // it, returning empty keeps it from being read twice.
        return tool->GetShortHelp() == Name(item) ? wxString() : tool->GetShortHelp();
    }
    bool Selectable() const override { return false; }
    bool IsSelected(int) const override { return false; }
    int Focused() const override
    {
        // A command with no match among the listed buttons gives -1, as does no focus mark at all.
        const int command = keys_ ? keys_->FocusedTool() : wxID_NONE;
        if (command == wxID_NONE)
            return -1;
        const std::vector<wxAuiToolBarItem*>& buttons = Buttons();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->GetId() == command)
                return static_cast<int>(i);
        return -1;
    }
    // Hidden tools, tools clipped wholly outside the client area and a toolbar off screen all give
    // an empty rectangle.
    wxRect ScreenRect(int item) const override
    {
        const wxAuiToolBarItem* tool = Buttons()[item];
        if (tool->GetState() & wxAUI_BUTTON_STATE_HIDDEN)
            return wxRect();
        wxRect rect = toolbar_->GetToolRect(tool->GetId());
        rect.Intersect(wxRect(toolbar_->GetClientSize()));
        if (rect.IsEmpty() || !toolbar_->IsShownOnScreen())
            return wxRect();
        rect.SetPosition(toolbar_->ClientToScreen(rect.GetPosition()));
        return rect;
    }
    bool Enabled(int item) const override { return !(Buttons()[item]->GetState() & wxAUI_BUTTON_STATE_DISABLED); }
    bool IsToggle(int item) const override
    {
        const int kind = Buttons()[item]->GetKind();
        return kind == wxITEM_CHECK || kind == wxITEM_RADIO;
    }
    bool Pressed(int item) const override { return (Buttons()[item]->GetState() & wxAUI_BUTTON_STATE_CHECKED) != 0; }
    // The click is left to PressTool, whose result is returned as is.
    bool Activate(int item) override { return PressTool(toolbar_, Buttons()[item]->GetId()); }
    wxString ActionName() const override { return "click"; }

private:
    // Refilled on every call into the mutable buttons_, so a reference from an earlier call
    // changes under its holder; each caller indexes into it at once. IsToolButton decides which
    // tools count as buttons.
    const std::vector<wxAuiToolBarItem*>& Buttons() const
    {
        buttons_.clear();
        for (size_t i = 0; i < toolbar_->GetToolCount(); ++i)
            if (wxAuiToolBarItem* tool = toolbar_->FindToolByIndex(static_cast<int>(i)); tool && IsToolButton(tool))
                buttons_.push_back(tool);
        return buttons_;
    }

    wxAuiToolBar* toolbar_;
    const ToolBarKeyboard* keys_;
    std::function<wxString(int)> buttonName_;
    mutable std::vector<wxAuiToolBarItem*> buttons_;
};

}  // namespace

ToolBarAccess::ToolBarAccess(wxAuiToolBar* toolbar, const ToolBarKeyboard* keys, const wxString& name,
                             std::function<wxString(int)> buttonName)
    : toolbar_(toolbar),
      accessible_(std::make_unique<ItemsAccessible>(
          std::make_unique<ToolBarItems>(toolbar, keys, std::move(buttonName)), name))
{
    // The same three bindings are undone in the destructor with identical arguments, which Unbind
    // needs in order to match them.
    toolbar_->Bind(wxEVT_TOOL, &ToolBarAccess::OnTool, this);
    toolbar_->Bind(wxEVT_SET_FOCUS, &ToolBarAccess::OnFocus, this);
    toolbar_->Bind(wxEVT_KILL_FOCUS, &ToolBarAccess::OnFocus, this);
}

ToolBarAccess::~ToolBarAccess()
{
    toolbar_->Unbind(wxEVT_TOOL, &ToolBarAccess::OnTool, this);
    toolbar_->Unbind(wxEVT_SET_FOCUS, &ToolBarAccess::OnFocus, this);
    toolbar_->Unbind(wxEVT_KILL_FOCUS, &ToolBarAccess::OnFocus, this);
}

void ToolBarAccess::FocusMoved()
{
    accessible_->FocusMoved();
}

void ToolBarAccess::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // Losing focus is told at once; gaining it is posted for later.
    if (event.GetEventType() == wxEVT_KILL_FOCUS) {
        accessible_->FocusLeft();
        return;
    }
    // After the toolkit has announced the toolbar itself.
    toolbar_->CallAfter([this] { accessible_->FocusEntered(); });
}

void ToolBarAccess::SetName(const wxString& name)
{
    accessible_->SetName(name);
}

void ToolBarAccess::OnTool(wxCommandEvent& event)
{
    // Skip lets the click still reach the toolbar's own handlers, so the pressed states are read
    // after they have run.
    event.Skip();
    // A toggle's new state, once the toolbar has handled the click.
    toolbar_->CallAfter([this] { accessible_->StatesChanged(); });
}

}  // namespace velmora::access
