/*
 * Shows a combo box's whole text in a shared tip window when the text is too wide for the field.
 * Mouse moves over the field start a one-shot hover timer, and the timer shows the tip. Leaving
 * the box, clicking or moving off the field hides it.
 */
#include "controls/ui/CItemTipComboBox.h"

#include <wx/settings.h>
#include <wx/utils.h>

#include "controls/ui/CItemTipWindow.h"

namespace {
// Room the field keeps between its frame and its text, on each side.
constexpr int kFieldPadding = 6;
}  // namespace

CItemTipComboBox::CItemTipComboBox(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxComboBox(parent, id, wxString(), wxDefaultPosition, size, 0, nullptr, style), hover_(this)
{
    Bind(wxEVT_MOTION, &CItemTipComboBox::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CItemTipComboBox::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        HideTip();
        event.Skip();
    });
    // hover_ is made with the box as its owner, so its timer event arrives here.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowTipNow(); });
}

CItemTipComboBox::~CItemTipComboBox()
{
    HideTip();
}

wxRect CItemTipComboBox::GetFieldRect() const
{
    // The drop-down button is about as wide as the box is high.
    const wxSize client = GetClientSize();
    // For example, a client area of 200 by 24 with 17-pixel scroll bars leaves a field 176 pixels
    // wide.
    const int button = std::max(client.y, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
    return wxRect(0, 0, std::max(0, client.x - button), client.y);
}

wxString CItemTipComboBox::GetTipText() const
{
    const wxString text = GetValue();
    if (text.empty())
        return wxString();
    const int available = GetFieldRect().width - 2 * kFieldPadding;
    return GetTextExtent(text).GetWidth() > available ? text : wxString();
}

void CItemTipComboBox::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!GetFieldRect().Contains(event.GetPosition())) {
        HideTip();
        return;
    }
    CItemTipWindow* tip = CItemTipWindow::Current();
    // While this box's tip shows, motion does not restart the timer. Otherwise each move restarts
    // it, so the tip appears only once the mouse rests.
    if (!(tip && tip->IsShown() && tip->GetOwner() == this))
        hover_.StartOnce(kHoverMilliseconds);
}

void CItemTipComboBox::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    // The tip lies over the field: moving onto it is no leaving.
    CItemTipWindow* tip = CItemTipWindow::Current();
    if (tip && tip->IsShown() && tip->GetScreenRect().Contains(wxGetMousePosition()))
        return;
    HideTip();
}

void CItemTipComboBox::ShowTipNow()
{
    const wxRect field = GetFieldRect();
    // The timer fires later, so the mouse is checked again to be still over the field.
    if (!IsShownOnScreen() || !field.Contains(ScreenToClient(wxGetMousePosition())))
        return;
    const wxString text = GetTipText();
    if (text.empty()) {
        HideTip();
        return;
    }
    wxRect screen(ClientToScreen(field.GetPosition()), field.GetSize());
    screen.Deflate(2, 0);
    CItemTipWindow::For(this)->ShowTip(this, text, screen);
}

void CItemTipComboBox::HideTip()
{
    // Stopping the timer keeps a pending tip from appearing after this. The tip window is shared,
    // so it is hidden only when this box owns it.
    hover_.Stop();
    CItemTipWindow* tip = CItemTipWindow::Current();
    if (tip && tip->GetOwner() == this)
        tip->HideTip();
}
