/*
 * Keeps a tooltip on a drop-down combo box that shows the whole text only while that text is wider
 * than its field. The tip is worked out again when the mouse enters and on each text change; both
 * handlers skip the event so default handling goes on.
 */
#include "app/ui/CItemTipComboBox.h"

#include <wx/settings.h>
#include <wx/tooltip.h>

CItemTipComboBox::CItemTipComboBox(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxComboBox(parent, id, wxString(), wxDefaultPosition, size, 0, nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER)
{
    // A static call, so this sets the delay for tooltips in general, not for this control alone.
    wxToolTip::SetAutoPop(kDisplayMilliseconds);
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
        UpdateTip();
        event.Skip();
    });
    Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        UpdateTip();
        event.Skip();
    });
}

wxString CItemTipComboBox::GetTipText() const
{
    const wxString text = GetValue();
    if (text.empty())
        return wxString();
    // The field is the control less its drop-down button.
    const int buttonWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 8;
    const int available = GetClientSize().GetWidth() - buttonWidth;
    // Example: client width 200 and a scrollbar metric of 17 leave 175; text 180 wide gets a tip,
    // text 170 wide gets none.
    return GetTextExtent(text).GetWidth() > available ? text : wxString();
}

void CItemTipComboBox::UpdateTip()
{
    const wxString tip = GetTipText();
    if (tip.empty())
        UnsetToolTip();
    else if (!GetToolTip() || GetToolTip()->GetTip() != tip)
        SetToolTip(tip);
}
