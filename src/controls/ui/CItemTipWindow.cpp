/*
 * Keeps one tip popup for the whole program, held through a weak reference that reads null once
 * the window is gone. For makes a new one when none exists or the current one belongs to another
 * top-level window. ShowTip sizes the tip over the given screen place and starts two timers: a
 * one-shot that hides it after kDisplayMilliseconds, and a 100 ms repeating one that polls the
 * pointer. HideTip stops both timers and forgets the owner. The constructor binds a single timer
 * handler for both timers, and a click on the tip also hides it.
 */
#include "controls/ui/CItemTipWindow.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {
wxWeakRef<CItemTipWindow>& Shared()
{
    static wxWeakRef<CItemTipWindow> tip;
    return tip;
}
}  // namespace

CItemTipWindow* CItemTipWindow::For(wxWindow* owner)
{
    wxWindow* top = wxGetTopLevelParent(owner);
    // A tip parented to another top-level window is dropped, so that the new one has the owner's
    // top-level window as its parent.
    if (Shared() && Shared()->GetParent() != top)
        Shared()->Destroy();
    if (!Shared())
        Shared() = new CItemTipWindow(top);
    return Shared().get();
}

CItemTipWindow* CItemTipWindow::Current()
{
    return Shared().get();
}

CItemTipWindow::CItemTipWindow(wxWindow* parent)
    : wxPopupWindow(parent, wxBORDER_NONE), timer_(this), track_(this)
{
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    // OnPaint fills the whole client area itself, so the toolkit erases nothing first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CItemTipWindow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { HideTip(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
        // Both timers deliver to this one handler; the address of the firing timer tells them
        // apart.
        if (&event.GetTimer() == &track_)
            CheckPointer();
        else
            HideTip();
    });
}

int CItemTipWindow::TextWidth(const wxString& text)
{
    return GetTextExtent(text).x;
}

void CItemTipWindow::ShowTip(wxWindow* owner, const wxString& text, const wxRect& screenRect)
{
    // Stops the timers of any earlier tip, so the display time and the polling start again for
    // this text.
    HideTip();
    owner_ = owner;
    text_ = text;
    // The text's own width and the place's height, grown by 2 pixels all round.
    wxRect rect(screenRect.x, screenRect.y, TextWidth(text) + 8, screenRect.height);
    // For text 100 pixels wide at (50, 20) with height 24: 108 by 24, then 112 by 28 at (48, 18).
    rect.Inflate(2);
    SetSize(rect);
    Show();
    Refresh();
    timer_.StartOnce(kDisplayMilliseconds);
    // The tip covers the place under the pointer, so the owner hears of no leaving
    // while the pointer is on the tip: the tip watches the pointer itself.
    track_.Start(100);
}

void CItemTipWindow::HideTip()
{
    timer_.Stop();
    track_.Stop();
    owner_ = nullptr;
    if (IsShown())
        Hide();
}

void CItemTipWindow::CheckPointer()
{
    const wxPoint pointer = wxGetMousePosition();
    // A null owner also hides the tip, so the poll stops once HideTip has run.
    if (!owner_ || !(owner_->GetScreenRect().Contains(pointer) || GetScreenRect().Contains(pointer)))
        HideTip();
}

void CItemTipWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxRect rect(GetClientSize());
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(rect);
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The text is centred in the framed box, inside the 4 pixels on each side added to its width.
    dc.DrawLabel(text_, rect, wxALIGN_CENTER);
}
