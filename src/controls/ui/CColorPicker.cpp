/*
 * Draws a push-button control with a colour swatch and a drop arrow, and opens a CColorPopupWnd
 * below itself on a click or a key. The popup reports back through the OnPopupSel* methods, which
 * update the picker's state. The picker forwards each change to its parent as a command event
 * carrying the colour in its extra long. A DropDownAccess reads the same state through callbacks
 * that work in ColorTable places. One shared, replaceable colour dialog serves every picker.
 */
#include "controls/ui/CColorPicker.h"

#include <algorithm>

#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "controls/ui/CColorPopupWnd.h"
#include "controls/ui/ChooserThreads.h"
#include "controls/ui/access/DropDownAccess.h"

using namespace velmora;

wxDEFINE_EVENT(EVT_COLORPICKER_SELCHANGE, wxCommandEvent);
wxDEFINE_EVENT(EVT_COLORPICKER_DROPDOWN, wxCommandEvent);
wxDEFINE_EVENT(EVT_COLORPICKER_CLOSEUP, wxCommandEvent);
wxDEFINE_EVENT(EVT_COLORPICKER_SELENDOK, wxCommandEvent);
wxDEFINE_EVENT(EVT_COLORPICKER_SELENDCANCEL, wxCommandEvent);

namespace {
constexpr int kPickerArrowWidth = 16;

// `chosen` is written only when the user presses OK. A refused chooser and a cancelled dialog both
// return false.
bool SystemColourDialog(wxWindow* owner, ColorRef initial, ColorRef* chosen)
{
    // The toolkit's colour chooser keeps its custom colours in the desktop's settings,
    // whose worker thread it starts.
    if (!ChooserMayOpen("color chooser"))
        return false;
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(ToWxColour(initial));
    wxColourDialog dialog(owner, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *chosen = FromWxColour(dialog.GetColourData().GetColour());
    return true;
}

CColorPicker::ColourDialog& ColourDialogSlot()
{
    // The slot is function-local and static, so every picker shares the one dialog that
    // SetColourDialog installs.
    static CColorPicker::ColourDialog dialog = SystemColourDialog;
    return dialog;
}
}  // namespace

// kColorDefault shows as the button face colour. Otherwise the bytes unpack as red, green and
// blue, so 0x2068FF gives (255, 104, 32).
wxColour ToWxColour(ColorRef color)
{
    if (color == kColorDefault)
        return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

ColorRef FromWxColour(const wxColour& colour)
{
    return Rgb(colour.Red(), colour.Green(), colour.Blue());
}

CColorPicker::CColorPicker(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS),
      color_(FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE))),
      textColor_(FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)))
{
    // wxAutoBufferedPaintDC in OnPaint needs the paint background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(size);
    Bind(wxEVT_PAINT, &CColorPicker::OnPaint, this);
    // Like a push button, the click opens the popup when it ends on the button; a
    // quick second click counts as a click of its own.
    auto press = [this](wxMouseEvent&) {
        SetFocus();
        // Recording whether the popup was closed at the press means a click that closes the popup
        // cannot reopen it on release. The toolkit sends LEFT_DCLICK in place of the second press,
        // which is why it shares this handler.
        pressing_ = !popupOpen_;
    };
    Bind(wxEVT_LEFT_DOWN, press);
    Bind(wxEVT_LEFT_DCLICK, press);
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        const bool click = pressing_ && wxRect(GetClientSize()).Contains(event.GetPosition());
        pressing_ = false;
        if (click && !popupOpen_)
            OpenPopup();
    });
    Bind(wxEVT_KEY_DOWN, &CColorPicker::OnKeyDown, this);
    // The focus change repaints the focus mark, and Skip lets the default focus handling run as
    // well.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });

    // Both flags come from the texts as they stand during construction, and the lambdas below
    // capture them by value.
    const bool automatic = !defaultText_.empty();
    const bool custom = !customText_.empty();
    access::DropDownChoices choices;
    choices.count = [automatic, custom] { return CellPlaces(automatic, custom); };
    choices.name = [this, automatic, custom](int place) {
        return CellName(CellAtPlace(place, automatic, custom), defaultText_, customText_);
    };
    choices.open = [this] { return popupOpen_; };
    // While the popup is open the keys move its highlight, which is read here: the
    // keyboard's focus stays with the picker's window.
    choices.current = [this, automatic, custom] {
        if (popupOpen_ && popup_ && popup_->GetHotIndex() != kCellNone)
            return PlaceOfCell(popup_->GetHotIndex(), automatic, custom);
        return PlaceOfCell(ChosenCellFor(color_, automatic, custom), automatic, custom);
    };
    choices.screenRect = [this, automatic, custom](int place) {
        if (popupOpen_ && popup_) {
            wxRect cell = popup_->CellRect(CellAtPlace(place, automatic, custom));
            return cell.IsEmpty() ? wxRect() : wxRect(popup_->ClientToScreen(cell.GetPosition()), cell.GetSize());
        }
        // While the popup is closed, only the chosen place has a location, which is the picker's
        // own rectangle on screen.
        const bool chosen = place == PlaceOfCell(ChosenCellFor(color_, automatic, custom), automatic, custom);
        return chosen && IsShownOnScreen() ? GetScreenRect() : wxRect();
    };
    // A colour of the popup is taken as if chosen there; the custom box asks in a
    // dialog, which only the popup opens.
    choices.choose = [this, automatic, custom](int place) {
        const int cell = CellAtPlace(place, automatic, custom);
        // This refuses while the popup is open, and it refuses for the custom box and for none.
        // Choosing place 1 with automatic present sets cell 0's colour and sends SELENDOK.
        if (popupOpen_ || (cell != kCellAutomatic && (cell < 0 || cell >= kColorCount)))
            return false;
        const ColorRef color = cell == kCellAutomatic ? kColorDefault : kColorTable[cell].color;
        SetColor(color);
        Notify(EVT_COLORPICKER_SELENDOK, color);
        return true;
    };
    access_ = std::make_unique<access::DropDownAccess>(this, access::DropDownAccess::Shape::Box, std::move(choices));
}

wxString CColorPicker::CellName(int cell, const wxString& defaultText, const wxString& customText)
{
    if (cell == kCellAutomatic)
        return defaultText;
    if (cell == kCellCustom)
        return customText;
    return cell >= 0 && cell < kColorCount ? wxString::FromUTF8(kColorTable[cell].name) : wxString();
}

CColorPicker::~CColorPicker()
{
    if (popup_)
        popup_->Destroy();
}

void CColorPicker::SetColourDialog(ColourDialog dialog)
{
    ColourDialogSlot() = dialog ? std::move(dialog) : ColourDialog(SystemColourDialog);
}

bool CColorPicker::AskColour(wxWindow* owner, ColorRef initial, ColorRef* chosen)
{
    return ColourDialogSlot()(owner, initial, chosen);
}

wxSize CColorPicker::DoGetBestClientSize() const
{
    // Room for a swatch beside the arrow, as tall as a text line with its edges.
    int edge = std::max(2, wxSystemSettings::GetMetric(wxSYS_EDGE_X));
    // With an edge of 2 and a character height of 15, arrow is 19, so the size is 61 by 27.
    int arrow = std::max(kPickerArrowWidth, GetCharHeight() + 2 * edge);
    return {2 * edge + 3 * arrow, arrow + 2 * edge + 4};
}

void CColorPicker::SetColor(ColorRef color)
{
    color_ = color;
    Refresh();
    // Update paints at once instead of waiting for the next idle paint.
    Update();
    if (access_)
        access_->FollowLater();
}

void CColorPicker::OpenPopup()
{
    // Setting the flag before Refresh makes the repaint draw the button pressed.
    popupOpen_ = true;
    Refresh();
    // The popup's origin is the picker's bottom-left corner in screen coordinates, so it opens
    // just below the button.
    wxPoint origin = ClientToScreen(wxPoint(0, GetClientSize().y));
    popup_ = new CColorPopupWnd(origin, color_, this, defaultText_, customText_);
    access_->OpenChanged();
    Notify(EVT_COLORPICKER_DROPDOWN, color_);
}

void CColorPicker::OnKeyDown(wxKeyEvent& event)
{
    // An existing popup sees every key first, and only a key it declines reaches the open check.
    if (popup_ && popup_->HandleKey(event.GetKeyCode()))
        return;
    // Space, Enter and Alt+Down open the list, as in the toolkit's drop-down lists.
    const int key = event.GetKeyCode();
    const bool opens = event.GetModifiers() == wxMOD_NONE
                           ? key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER
                           : event.GetModifiers() == wxMOD_ALT && (key == WXK_DOWN || key == WXK_NUMPAD_DOWN);
    if (!popup_ && opens) {
        OpenPopup();
        return;
    }
    // Skip passes the unhandled keys on, such as Tab for navigation.
    event.Skip();
}

void CColorPicker::Notify(const wxEventType& type, ColorRef color)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetExtraLong(static_cast<long>(color));
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}

void CColorPicker::OnPopupSelChange(ColorRef color)
{
    // Only the highlight changes here: color_ stays as it is until the popup ends.
    access_->Follow();
    Notify(EVT_COLORPICKER_SELCHANGE, color);
}

void CColorPicker::OnPopupSelEndOk(ColorRef color)
{
    // Clearing the flag before SetColor makes its immediate repaint draw the button released.
    // CLOSEUP always comes before the final event.
    popupOpen_ = false;
    access_->OpenChanged();
    SetColor(color);
    Notify(EVT_COLORPICKER_CLOSEUP, color);
    Notify(EVT_COLORPICKER_SELENDOK, color);
}

void CColorPicker::OnPopupSelEndCancel(ColorRef color)
{
    popupOpen_ = false;
    access_->OpenChanged();
    // The popup supplies the colour to restore on cancel, and the picker stores whatever it is
    // given.
    SetColor(color);
    Notify(EVT_COLORPICKER_CLOSEUP, color);
    Notify(EVT_COLORPICKER_SELENDCANCEL, color);
}

void CColorPicker::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const bool enabled = IsEnabled();
    const bool pressed = popupOpen_;
    // Clearing with the parent's colour fills the corners that the native button may leave
    // undrawn.
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();

    wxRect rect(GetClientSize());
    int flags = 0;
    if (pressed)
        flags |= wxCONTROL_PRESSED;
    if (!enabled)
        flags |= wxCONTROL_DISABLED;
    if (HasFocus())
        flags |= wxCONTROL_FOCUSED;
    wxRendererNative& renderer = wxRendererNative::Get();
    renderer.DrawPushButton(this, dc, rect, flags);

    // While the popup is open, the arrow and the swatch move one pixel down and right to look
    // pressed in.
    int shift = pressed ? 1 : 0;
    wxRect arrow(rect.GetRight() - kPickerArrowWidth - 3 + shift, rect.y + shift, kPickerArrowWidth, rect.height);
    renderer.DrawDropArrow(this, dc, arrow, enabled ? 0 : int(wxCONTROL_DISABLED));
    // The divider between the swatch and the arrow.
    int x = arrow.x - 2;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(x, rect.y + 5, x, rect.GetBottom() - 5);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(x + 1, rect.y + 5, x + 1, rect.GetBottom() - 5);

    // For a 61 by 27 client area, the arrow starts at 41, the divider at 39 and the swatch at (6,
    // 6), 29 wide and 15 high.
    wxRect swatch(rect.x + 6 + shift, rect.y + 6 + shift, x - rect.x - 10, rect.height - 12);
    if (swatch.width > 0 && swatch.height > 0) {
        // A disabled picker or the automatic colour shows a face-coloured swatch.
        bool plain = !enabled || color_ == kColorDefault;
        dc.SetBrush(wxBrush(plain ? face : ToWxColour(color_)));
        dc.SetPen(enabled ? *wxBLACK_PEN : *wxWHITE_PEN);
        dc.DrawRectangle(swatch);
    }
    if (!GetLabel().empty()) {
        dc.SetFont(GetFont());
        if (!enabled) {
            // A disabled label is drawn twice, first in the highlight colour one pixel lower right
            // and then in the shadow colour, to look engraved.
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
            dc.DrawLabel(GetLabel(), wxRect(swatch.x + 1, swatch.y + 1, swatch.width, swatch.height), wxALIGN_CENTER);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
        } else {
            dc.SetTextForeground(textColor_ == kColorDefault ? *wxBLACK : ToWxColour(textColor_));
        }
        dc.DrawLabel(GetLabel(), swatch, wxALIGN_CENTER);
    }
}
