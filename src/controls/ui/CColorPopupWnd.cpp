/*
 * Runs the colour picker's drop-down as a transient popup window that also filters every event of
 * the program while it is open. The constructor lays out the Automatic box, the colour grid and
 * the custom box, installs the filter and opens the popup. Mouse moves and arrow keys go through
 * ChangeSelection, which moves hot_ and reports each highlight to the picker. A release, Enter,
 * Escape, an outside press, the toolkit's dismissal or the loss of app activation all end in
 * EndSelection. EndSelection runs at most once: it removes the filter, hides the popup, may ask
 * the colour dialog, tells the picker the result and destroys the window.
 */
#include "controls/ui/CColorPopupWnd.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/app.h>
#include <wx/settings.h>

#include "controls/ui/CColorPicker.h"
#include "controls/ui/access/DropDownAccess.h"

using namespace velmora;

namespace {
// Edge width from the system, or 2 when the metric is not available (GetMetric gives -1 then).
int SystemEdge()
{
    int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X);
    return edge > 0 ? edge : 2;
}
}  // namespace

CColorPopupWnd::CColorPopupWnd(const wxPoint& origin, ColorRef color, CColorPicker* picker,
                               const wxString& defaultText, const wxString& customText)
    : wxPopupTransientWindow(picker, wxBORDER_NONE),
      picker_(picker),
      defaultText_(defaultText),
      customText_(customText),
      margin_(SystemEdge()),
      initial_(color),
      current_(color)
{
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Keeps at least 5 pixels of swatch inside a box. With margin 2: 18-4-2=12, so the box stays
    // at 18. With margin 6: 18-12-2=4, so the box grows to 19.
    if (boxSize_ - 2 * margin_ - 2 < 5)
        boxSize_ = 2 * margin_ + 7;
    Layout(origin);
    // Computed after Layout because it depends only on the colour and on which boxes exist, not on
    // the sizes.
    chosen_ = ChosenCellFor(color, !defaultText_.empty(), !customText_.empty());

    // The app-level handler is unbound in the destructor; the filter is removed there too unless
    // EndSelection already did it.
    Bind(wxEVT_PAINT, &CColorPopupWnd::OnPaint, this);
    // Another application taking the activation cancels the choice.
    if (wxTheApp)
        wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CColorPopupWnd::OnActivateApp, this);
    // A transient popup takes the pointer and the keys from a modal dialog it opens
    // over. What it is sent is looked at before any window sees it, so that keys and a
    // press outside go nowhere else.
    wxEvtHandler::AddFilter(this);
    filtering_ = true;

    const bool automatic = !defaultText_.empty();
    const bool custom = !customText_.empty();
    // Accessibility works in "places", the cells in reading order; each callback maps a place to a
    // cell through CellAtPlace, using the same automatic/custom flags as the layout.
    access::DropDownChoices choices;
    choices.count = [automatic, custom] { return CellPlaces(automatic, custom); };
    choices.name = [this, automatic, custom](int place) {
        return CColorPicker::CellName(CellAtPlace(place, automatic, custom), defaultText_, customText_);
    };
    choices.current = [this, automatic, custom] { return PlaceOfCell(hot_, automatic, custom); };
    choices.screenRect = [this, automatic, custom](int place) {
        wxRect rect = CellRect(CellAtPlace(place, automatic, custom));
        // An empty rect means no such cell, or the popup is not on screen.
        if (rect.IsEmpty() || !IsShownOnScreen())
            return wxRect();
        rect.SetPosition(ClientToScreen(rect.GetPosition()));
        return rect;
    };
    choices.choose = [this, automatic, custom](int place) {
        const int cell = CellAtPlace(place, automatic, custom);
        // Once the popup has ended, no choice made through accessibility can change the highlight
        // any more.
        if (cell == kCellNone || ended_)
            return false;
        ChangeSelection(cell);
        return true;
    };
    access_ = std::make_unique<access::DropDownAccess>(this, access::DropDownAccess::Shape::List, std::move(choices),
                                                       access::DropDownAccess::NameOf(picker));
    SetCanFocus(true);
    // Popup(this) gives the focus to the popup itself, so keys reach the filter even before any
    // pointer movement.
    Popup(this);
    SetFocus();
}

CColorPopupWnd::~CColorPopupWnd()
{
    if (filtering_)
        wxEvtHandler::RemoveFilter(this);
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CColorPopupWnd::OnActivateApp, this);
}

// Window size: the grid is columns × boxSize_ plus a margin on each side, widened to fit the wider
// caption. With m=2 and a caption 60×13: text becomes 64×23. The Automatic rect is then (2, 2,
// width-4, 25) and adds 29 to the height.
void CColorPopupWnd::Layout(const wxPoint& origin)
{
    const int m = margin_;
    wxSize text;
    if (!defaultText_.empty() || !customText_.empty()) {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        for (const wxString& caption : {defaultText_, customText_}) {
            wxSize extent = dc.GetTextExtent(caption);
            text.x = std::max(text.x, extent.x);
            text.y = std::max(text.y, extent.y);
        }
        text.x += 2 * m;
        text.y += 4 * m + 2;
    }
    // The origin is in screen coordinates, so the window rect is too.
    wxRect window(origin, wxSize(kColorColumns * boxSize_ + 2 * m, kColorRows * boxSize_ + 2 * m));
    if (!defaultText_.empty()) {
        window.width = std::max(window.width, text.x);
        text.x = window.width - 2 * m;
        automaticRect_ = wxRect(m, m, text.x, text.y + m);
        window.height += automaticRect_.height + 2 * m;
    }
    if (!customText_.empty()) {
        window.width = std::max(window.width, text.x);
        text.x = window.width - 2 * m;
        // Placed at the height reached so far, so it sits below the grid and below the Automatic
        // box when that exists.
        customRect_ = wxRect(m, window.height, text.x, m + text.y);
        window.height += customRect_.height + 2 * m;
    }

    // Stay on the screen: shift left at the right edge, open above the button at the bottom.
    wxRect screen = wxDisplay(wxDisplay::GetFromPoint(origin) == wxNOT_FOUND ? 0u
                                  : static_cast<unsigned>(wxDisplay::GetFromPoint(origin)))
                        .GetGeometry();
    // Right edge at 1930 on a screen ending at 1919 moves the window left by 11. The following
    // check keeps it from going off the left side.
    if (window.GetRight() >= screen.GetRight())
        window.x -= window.GetRight() - screen.GetRight();
    if (window.x < screen.x)
        window.x = screen.x;
    // Moves the window up by the picker's height plus its own height, so it opens above the button
    // instead of below it.
    if (window.GetBottom() >= screen.GetBottom())
        window.y -= picker_->GetSize().y + window.height;
    SetSize(window);
}

// The Automatic and custom rects are returned even when their text is empty; they are then default
// (empty) rects. Any other index outside the grid gives an empty rect.
wxRect CColorPopupWnd::CellRect(int cell) const
{
    if (cell == kCellAutomatic)
        return automaticRect_;
    if (cell == kCellCustom)
        return customRect_;
    if (cell < 0 || cell >= kColorCount)
        return {};
    // The row is cell / columns and the column is cell % columns; the grid moves down by the
    // Automatic box's height plus a margin when that box exists.
    int top = (cell / kColorColumns) * boxSize_ + margin_;
    if (!defaultText_.empty())
        top += automaticRect_.height + margin_;
    return {(cell % kColorColumns) * boxSize_ + margin_, top, boxSize_, boxSize_};
}

int CColorPopupWnd::CellAt(const wxPoint& client) const
{
    // The boxes are tested before the grid; each box counts only when its text is non-empty.
    if (!customText_.empty() && customRect_.Contains(client))
        return kCellCustom;
    if (!defaultText_.empty() && automaticRect_.Contains(client))
        return kCellAutomatic;
    for (int cell = 0; cell < kColorCount; ++cell)
        if (CellRect(cell).Contains(client))
            return cell;
    return kCellNone;
}

void CColorPopupWnd::ChangeSelection(int cell)
{
    // Any index past the grid is treated as the custom box.
    if (cell >= kColorCount)
        cell = kCellCustom;
    int previous = hot_;
    hot_ = cell;
    // The old and new cells are repaired before the kCellNone return, so moving to nothing still
    // erases the old highlight.
    if (previous != kCellNone)
        RefreshRect(CellRect(previous));
    if (hot_ != kCellNone)
        RefreshRect(CellRect(hot_));
    if (hot_ == kCellNone)
        return;
    if (access_)
        access_->Follow();

    // The custom box reports the initial colour and leaves current_ alone; its real colour comes
    // only from the dialog in EndSelection.
    ColorRef reported = initial_;
    if (hot_ == kCellAutomatic)
        reported = current_ = kColorDefault;
    else if (hot_ >= 0)
        reported = current_ = kColorTable[hot_].color;
    // Only grid cells get a tooltip (the colour's name); the boxes clear it.
    if (hot_ >= 0)
        SetToolTip(wxString::FromUTF8(kColorTable[hot_].name));
    else
        UnsetToolTip();
    picker_->OnPopupSelChange(reported);
}

bool CColorPopupWnd::HandleKey(int keyCode)
{
    const bool automatic = !defaultText_.empty();
    const bool custom = !customText_.empty();
    switch (keyCode) {
    case WXK_DOWN: ChangeSelection(NextPopupCell(hot_, PopupKey::Down, automatic, custom)); return true;
    case WXK_UP: ChangeSelection(NextPopupCell(hot_, PopupKey::Up, automatic, custom)); return true;
    case WXK_RIGHT: ChangeSelection(NextPopupCell(hot_, PopupKey::Right, automatic, custom)); return true;
    case WXK_LEFT: ChangeSelection(NextPopupCell(hot_, PopupKey::Left, automatic, custom)); return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE: EndSelection(true); return true;
    case WXK_ESCAPE:
        // Restores the colour before the cancel, so the picker gets back what was open at the
        // start.
        current_ = initial_;
        EndSelection(false);
        return true;
    default: return false;
    }
}

// Must be the only way out. ended_ is set before anything else, so a re-entry during Dismiss, the
// dialog or the notification (OnDismiss, the filter, activation) returns at once.
void CColorPopupWnd::EndSelection(bool ok)
{
    if (ended_)
        return;
    ended_ = true;
    if (filtering_) {
        wxEvtHandler::RemoveFilter(this);
        filtering_ = false;
    }
    // Hiding gives the pointer and the keys back, before the colour dialog needs them.
    Dismiss();
    // Enter or a release on the custom box opens the dialog from the initial colour; cancelling
    // the dialog turns the whole choice into a cancel.
    if (ok && hot_ == kCellCustom) {
        ColorRef chosen = initial_;
        if (CColorPicker::AskColour(this, initial_, &chosen))
            current_ = chosen;
        else
            ok = false;
    }
    if (!ok)
        current_ = initial_;
    if (ok)
        picker_->OnPopupSelEndOk(current_);
    else
        picker_->OnPopupSelEndCancel(current_);
    // The picker keeps only a weak reference, which becomes null once the window is gone.
    Destroy();
}

// Once ended, everything passes through untouched, including events for the colour dialog.
int CColorPopupWnd::FilterEvent(wxEvent& event)
{
    if (ended_)
        return Event_Skip;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) {
        // Keys go to whatever holds the focus; while the popup is open they steer it.
        return HandleKey(static_cast<wxKeyEvent&>(event).GetKeyCode()) ? Event_Processed : Event_Skip;
    }
    if (type == wxEVT_MOTION || type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP || type == wxEVT_LEFT_DCLICK ||
        type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_DOWN) {
        // Mouse positions are relative to the window that got the event, so they are converted to
        // screen coordinates before the popup tests them.
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!window)
            return Event_Skip;
        auto& mouse = static_cast<wxMouseEvent&>(event);
        return FilterMouse(mouse, window->ClientToScreen(mouse.GetPosition()));
    }
    return Event_Skip;
}

int CColorPopupWnd::FilterMouse(wxMouseEvent& event, const wxPoint& screen)
{
    const bool inside = GetScreenRect().Contains(screen);
    const wxEventType type = event.GetEventType();
    // Hovering outside is passed on, so other windows still see plain movement; only movement
    // inside is consumed.
    if (type == wxEVT_MOTION) {
        const int cell = inside ? CellAt(ScreenToClient(screen)) : kCellNone;
        if (cell != kCellNone && cell != hot_)
            ChangeSelection(cell);
        return inside ? Event_Processed : Event_Skip;
    }
    if (type == wxEVT_LEFT_UP) {
        // Released inside the popup (on a cell or not) takes the last highlighted
        // colour; a press in it released outside cancels.
        if (inside || pressedInside_) {
            // Released inside chooses the current highlight, even when the press started
            // elsewhere. Released outside after a press inside cancels. Released outside with no
            // press inside is passed on.
            EndSelection(inside);
            return Event_Processed;
        }
        return Event_Skip;
    }
    if (inside) {
        // Only a left press records pressedInside_; other presses inside are simply consumed.
        pressedInside_ = pressedInside_ || type == wxEVT_LEFT_DOWN;
        return Event_Processed;
    }
    // A press outside the popup cancels, and goes no further.
    if (type != wxEVT_RIGHT_UP)
        EndSelection(false);
    return Event_Processed;
}

void CColorPopupWnd::OnDismiss()
{
    EndSelection(false);
}

void CColorPopupWnd::OnActivateApp(wxActivateEvent& event)
{
    // Skipped so that the application's other activation handlers still run.
    event.Skip();
    if (!event.GetActive())
        EndSelection(false);
}

// Raised puts the light colour on the top and left and the dark colour on the bottom and right;
// sunken swaps them.
void CColorPopupWnd::DrawEdge(wxDC& dc, const wxRect& rect, bool raised)
{
    wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(wxPen(raised ? light : dark));
    dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetLeft(), rect.GetTop());
    dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
    dc.SetPen(wxPen(raised ? dark : light));
    dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
    // Extends one pixel past the left edge so the bottom line reaches the corner.
    dc.DrawLine(rect.GetRight(), rect.GetBottom(), rect.GetLeft() - 1, rect.GetBottom());
}

void CColorPopupWnd::DrawCell(wxDC& dc, int cell)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const bool hot = cell == hot_;
    // The hot cell wins: a cell that is both hot and chosen is drawn as hot (raised), never as
    // chosen (sunken).
    const bool chosen = cell == chosen_ && !hot;
    wxRect rect = CellRect(cell);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (cell >= 0) {
        dc.SetBrush(wxBrush(chosen ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : face));
        dc.DrawRectangle(rect);
    } else {
        if (cell == kCellCustom) {
            // An etched line separates the custom box from the grid.
            wxRect body(rect.x, rect.y + 2 * margin_, rect.width, rect.height - 2 * margin_);
            dc.SetBrush(wxBrush(face));
            dc.DrawRectangle(body);
            int y = rect.y;
            dc.SetPen(wxPen(shadow));
            dc.DrawLine(rect.x + 2 * margin_, y, rect.GetRight() - 2 * margin_, y);
            dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
            dc.DrawLine(rect.x + 2 * margin_, y + 1, rect.GetRight() - 2 * margin_, y + 1);
            rect = body;
        } else {
            dc.SetBrush(wxBrush(face));
            dc.DrawRectangle(rect);
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(chosen ? wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT) : face));
        // This Deflate overload changes rect itself, so the frame, the edge and the label that
        // follow all use the rect one pixel in.
        dc.DrawRectangle(rect.Deflate(1));
        if (cell == kCellAutomatic) {
            dc.SetPen(wxPen(shadow));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(wxRect(rect).Deflate(2 * margin_));
        }
    }
    if (hot || chosen)
        DrawEdge(dc, rect, hot);
    if (cell >= 0) {
        // The swatch sits margin+1 inside the cell, outlined in the shadow colour.
        wxRect swatch = wxRect(rect).Deflate(margin_ + 1);
        dc.SetPen(wxPen(shadow));
        dc.SetBrush(wxBrush(ToWxColour(kColorTable[cell].color)));
        dc.DrawRectangle(swatch);
    } else {
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        dc.DrawLabel(cell == kCellAutomatic ? defaultText_ : customText_, rect, wxALIGN_CENTER);
    }
}

void CColorPopupWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // The background style is PAINT, so the whole client area is cleared here before the cells are
    // drawn over it.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (!defaultText_.empty())
        DrawCell(dc, kCellAutomatic);
    for (int cell = 0; cell < kColorCount; ++cell)
        DrawCell(dc, cell);
    if (!customText_.empty())
        DrawCell(dc, kCellCustom);
    // The raised frame goes around the whole client area, drawn last so that it lies over the
    // cells.
    DrawEdge(dc, wxRect(GetClientSize()), true);
}
