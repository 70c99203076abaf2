#include "controls/ui/CFontNameCombo.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/settings.h>

#include "controls/FontManager.h"
#include "controls/ui/DarkColour.h"
#include "controls/ui/EscapeCloses.h"
#include "controls/ui/FontFaces.h"
#include "controls/ui/access/DropDownAccess.h"

using namespace velmora;

namespace {
constexpr int kMarkLeft = 5;
constexpr int kMarkTop = 4;
constexpr int kTextStart = kMarkLeft + 15 + 10;
}  // namespace

CFontNameCombo::CFontNameCombo(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, wxDefaultPosition, size, 0, nullptr, wxCB_READONLY)
{
    // The dropped list is our own window, which need not hold the keyboard: Esc would
    // then reach the dialog and cancel it with every edit made in it. While the list is
    // down, Esc closes the list only.
    Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
        escape_ = std::make_unique<EscapeCloses>([this] { Dismiss(); });
        FollowDroppedList();
        listOpen_ = true;
        access_->OpenChanged();
        event.Skip();
    });
    Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& event) {
        escape_.reset();
        listOpen_ = false;
        access_->OpenChanged();
        event.Skip();
    });

    access::DropDownChoices choices;
    choices.count = [this] { return static_cast<int>(GetCount()); };
    choices.name = [this](int item) { return GetString(static_cast<unsigned>(item)); };
    choices.open = [this] { return listOpen_; };
    choices.current = [this] { return IsPopupShown() ? DroppedList()->GetSelection() : GetSelection(); };
    choices.screenRect = [this](int item) {
        if (!IsPopupShown())
            return item == GetSelection() && IsShownOnScreen() ? GetScreenRect() : wxRect();
        wxVListBox* list = DroppedList();
        wxRect rect = list->GetItemRect(static_cast<size_t>(item));
        rect.Intersect(wxRect(list->GetClientSize()));
        if (rect.IsEmpty())
            return wxRect();
        rect.SetPosition(list->ClientToScreen(rect.GetPosition()));
        return rect;
    };
    choices.choose = [this](int item) {
        if (item < 0 || item >= static_cast<int>(GetCount()))
            return false;
        SetSelection(item);
        wxCommandEvent chosen(wxEVT_COMBOBOX, GetId());
        chosen.SetEventObject(this);
        chosen.SetInt(item);
        chosen.SetString(GetString(static_cast<unsigned>(item)));
        GetEventHandler()->ProcessEvent(chosen);
        access_->FollowLater();
        return true;
    };
    access_ = std::make_unique<access::DropDownAccess>(this, access::DropDownAccess::Shape::Box, std::move(choices));
    // Up and Down choose the next font in the closed box, and move the highlight in
    // the dropped list. Space and Enter open the closed box, as in the toolkit's
    // drop-down lists: Enter would otherwise reach the dialog's default button and end
    // the dialog with every edit made in it.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (!IsPopupShown() && event.GetModifiers() == wxMOD_NONE &&
            (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
            Popup();
            return;
        }
        access_->FollowLater();
        event.Skip();
    });
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        access_->FollowLater();
        event.Skip();
    });
}

wxVListBox* CFontNameCombo::DroppedList() const
{
    return static_cast<wxVListBox*>(GetVListBoxComboPopup());
}

void CFontNameCombo::FollowDroppedList()
{
    if (followsList_)
        return;
    followsList_ = true;
    wxVListBox* list = DroppedList();
    auto follow = [this](auto& event) {
        access_->FollowLater();
        event.Skip();
    };
    list->Bind(wxEVT_KEY_DOWN, follow);
    list->Bind(wxEVT_MOTION, follow);
}

CFontNameCombo::~CFontNameCombo() = default;

void CFontNameCombo::AddChild(wxWindowBase* child)
{
    wxOwnerDrawnComboBox::AddChild(child);
    SetCanFocus(true);
}

void CFontNameCombo::FillFontList(int index)
{
    FillFontList(index, TheFontManager().Names());
}

void CFontNameCombo::FillFontList(int index, const std::vector<wxString>& trueTypeNames)
{
    for (const wxString& name : trueTypeNames) {
        // Sorted like the font list itself, without regard to case.
        unsigned position = 0;
        while (position < GetCount() && GetString(position).CmpNoCase(name) <= 0)
            ++position;
        Insert(name, position);
    }
    SetSelection(index >= 0 && index < static_cast<int>(GetCount()) ? index : wxNOT_FOUND);
    access_->FollowLater();
    int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) + 15 + kTextStart;
    for (unsigned i = 0; i < GetCount(); ++i)
        OnMeasureItemWidth(i);
    width += nameColumnWidth_;
    if (m_drawingStyle == kSampleOnly)
        width += sampleColumnWidth_;
    else if (m_drawingStyle == kNameThenSample || m_drawingStyle == kSampleThenName)
        width += sampleColumnWidth_ + 20;
    SetPopupMinWidth(width);
}

wxCoord CFontNameCombo::OnMeasureItem(size_t item) const
{
    if (m_drawingStyle == kNameOnly)
        return GetCharHeight() + 4;
    const wxFont& font = FaceFont(GetString(static_cast<unsigned>(item)), kFontHeight);
    if (!font.IsOk())
        return GetCharHeight() + 4;
    int height = 0;
    GetTextExtent("Ag", nullptr, &height, nullptr, nullptr, &font);
    return std::max(height, GetCharHeight()) + 4;
}

wxCoord CFontNameCombo::OnMeasureItemWidth(size_t item) const
{
    const wxString name = GetString(static_cast<unsigned>(item));
    if (m_drawingStyle == kNameThenSample || m_drawingStyle == kSampleThenName) {
        int nameWidth = GetTextExtent(name).x;
        int sampleWidth = 0;
        const wxFont& font = FaceFont(name, kFontHeight);
        if (font.IsOk())
            GetTextExtent(sampleText_, &sampleWidth, nullptr, nullptr, nullptr, &font);
        nameColumnWidth_ = std::max(nameColumnWidth_, nameWidth);
        sampleColumnWidth_ = std::max(sampleColumnWidth_, sampleWidth);
    } else {
        nameColumnWidth_ = 150;
        sampleColumnWidth_ = 0;
    }
    return -1;
}

wxFont CFontNameCombo::FieldFont(const wxString& name) const
{
    // The closed box is read at a glance: the name at the box's own text size, in its
    // own face where that face is installed and draws at about that size, else in the
    // box's face.
    wxFont face = GetFont();
    if (!face.SetFaceName(name) || !face.IsOk())
        return GetFont();
    int ownHeight = 0;
    int normalHeight = 0;
    GetTextExtent(name, nullptr, &ownHeight, nullptr, nullptr, &face);
    GetTextExtent(name, nullptr, &normalHeight, nullptr, nullptr);
    if (ownHeight * 3 < normalHeight * 2 || ownHeight > normalHeight * 2)
        return GetFont();
    return face;
}

void CFontNameCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (item == wxNOT_FOUND)
        return;
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    const bool field = (flags & wxODCB_PAINTING_CONTROL) != 0;
    const wxString name = GetString(static_cast<unsigned>(item));
    // The box's own colours, which follow the theme: on a dark one the mark takes its
    // light look and the sample a light red.
    const bool dark = IsDarkColour(GetBackgroundColour());
    const wxColour text =
        selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT) : GetForegroundColour();
    dc.SetBackgroundMode(wxTRANSPARENT);
    DrawTrueTypeMark(dc, rect.x + kMarkLeft, rect.y + (rect.height - 11) / 2, selected || dark);
    const int start = rect.x + kTextStart;
    wxFont face;
    if (field && m_drawingStyle == kNameInOwnFace) {
        face = FieldFont(name);
    } else if (m_drawingStyle != kNameOnly) {
        face = FaceFont(name, kFontHeight);
        if (!face.IsOk())
            return;
    }
    auto draw = [&](const wxString& s, const wxFont& font, const wxColour& colour, int x) {
        dc.SetFont(font);
        dc.SetTextForeground(colour);
        wxSize extent = dc.GetTextExtent(s);
        dc.DrawText(s, x, rect.y + (rect.height - extent.y) / 2);
        return extent.x;
    };
    const wxColour sample = selected ? text : dark ? sampleColourOnDark_ : sampleColour_;
    switch (m_drawingStyle) {
    case kNameInOwnFace: draw(name, face, text, start); break;
    case kNameOnly: draw(name, GetFont(), text, start); break;
    case kNameThenSample: {
        int width = draw(name, GetFont(), text, start);
        draw(sampleText_, face, sample, start + (field ? width : nameColumnWidth_) + 20);
        break;
    }
    case kSampleThenName: {
        int width = draw(sampleText_, face, sample, start);
        draw(name, GetFont(), text, start + (field ? width : sampleColumnWidth_) + 20);
        break;
    }
    default: draw(sampleText_, face, sample, start); break;
    }
}
