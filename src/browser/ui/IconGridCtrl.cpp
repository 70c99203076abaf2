/*
 * Shows the rows of a wxListCtrl in its own window, as a grid of large or small icons or as
 * columns of a list. The grid keeps no selection or focus of its own: it reads both from the list
 * and writes them back with SetItemState. The list's selection and focus events only trigger a
 * repaint. Clicks, keys, drags, activation and label edits become wxListEvents sent through the
 * list's own event handler, so whatever listens to the list handles them as it would from the
 * list's own view. IconGridLayout maps rows to cells and keeps the first line in view, and
 * ItemsInViewPainter draws the cells.
 */
#include "browser/ui/IconGridCtrl.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "filelists/ui/FileListCtrlBase.h"

namespace velmora {

wxBEGIN_EVENT_TABLE(IconGridCtrl, wxWindow)
    // In the event table, after the handlers bound to the window: the keys the list's
    // view uses (Enter, type-ahead, shortcuts) never reach the grid.
    EVT_KEY_DOWN(IconGridCtrl::OnKeyDown)
wxEND_EVENT_TABLE()

namespace {

// Names a large icon's cell holds on a line, and a small icon's or a list's cell.
constexpr int kLargeIconCharacters = 12;
constexpr int kSmallIconCharacters = 20;
// Lines a notch of the mouse wheel scrolls: rows of icons, or columns of the list.
constexpr int kWheelRows = 3;
constexpr int kWheelColumns = 1;

}  // namespace

IconGridCtrl::IconGridCtrl(wxWindow* parent, wxListCtrl* list, ListRowSource* rows)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxWANTS_CHARS | wxVSCROLL | wxHSCROLL | wxFULL_REPAINT_ON_RESIZE | wxBORDER_THEME),
      list_(list),
      rows_(rows),
      painter_(this, rows)
{
    // With the paint background style the paint handler clears the background itself, as OnPaint
    // does, instead of a separate erase step; the colours are taken from the list so both views
    // look alike.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(list_->GetBackgroundColour());
    SetForegroundColour(list_->GetForegroundColour());
    Bind(wxEVT_PAINT, &IconGridCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &IconGridCtrl::OnSize, this);
    Bind(wxEVT_MOUSEWHEEL, &IconGridCtrl::OnWheel, this);
    // Every scrollbar event goes to one handler, which picks the new first line from the event's
    // type.
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &IconGridCtrl::OnScroll, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_RIGHT_DOWN})
        Bind(type, &IconGridCtrl::OnMouse, this);
    Bind(wxEVT_SET_FOCUS, &IconGridCtrl::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &IconGridCtrl::OnFocus, this);
    // The destructor unbinds the same three events so the list stops calling into this window.
    BindList(true);
    // Gives the layout a cell size and extent before the first paint.
    SetKind(IconGridLayout::Kind::LargeIcons);
}

IconGridCtrl::~IconGridCtrl()
{
    BindList(false);
}

void IconGridCtrl::BindList(bool bind)
{
    for (const auto& type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED, wxEVT_LIST_ITEM_FOCUSED}) {
        if (bind)
            list_->Bind(type, &IconGridCtrl::OnListStateChange, this);
        else
            list_->Unbind(type, &IconGridCtrl::OnListStateChange, this);
    }
}

// ------------------------------------------------------------------ layout

wxSize IconGridCtrl::IconSize() const
{
    const bool large = layout_.GetKind() == IconGridLayout::Kind::LargeIcons;
    // Large icons use the list's normal image list and the other kinds the small one; the first
    // image's size counts, else 32x32 or 16x16.
    wxImageList* images = list_->GetImageList(large ? int(wxIMAGE_LIST_NORMAL) : int(wxIMAGE_LIST_SMALL));
    wxSize size(large ? 32 : 16, large ? 32 : 16);
    if (images && images->GetImageCount() > 0)
        images->GetSize(0, size.x, size.y);
    return size;
}

void IconGridCtrl::SetKind(IconGridLayout::Kind kind)
{
    // An open rename box is cancelled because every cell moves.
    EndEditLabel(true);
    layout_.SetKind(kind);
    const wxSize icon = IconSize();
    const int character = GetCharWidth();
    const int line = GetCharHeight();
    const int pad = ItemsInViewPainter::kPadding;
    // For example, 32x32 icons with a character width of 7 and a line height of 15 give a cell
    // max(32, 84) + 2 pads wide and 32 + 30 + 4 pads high.
    if (layout_.IconsAbove()) {
        // The icon over two lines of the name, and room for the selection's mark.
        layout_.SetCellSize(wxSize(std::max(icon.x, kLargeIconCharacters * character) + 2 * pad,
                                   icon.y + 2 * line + 4 * pad));
    } else {
        // The icon sits beside the name, with room for 20 characters and padding at both ends and
        // between them.
        layout_.SetCellSize(wxSize(icon.x + kSmallIconCharacters * character + 3 * pad, std::max(icon.y, line) + 2 * pad));
    }
    // The view goes back to its start, then ShowRow scrolls on only as far as the focused row
    // needs.
    layout_.SetFirstLine(0);
    Relayout();
    ShowRow(Focused());
}

void IconGridCtrl::RowsChanged()
{
    EndEditLabel(true);
    // An anchor past the end after the list shrank is forgotten.
    if (anchor_ >= list_->GetItemCount())
        anchor_ = -1;
    // A click under way was on a row that may show another item now (a double click
    // that opened a folder).
    pressedRow_ = -1;
    lastPressedRow_ = -1;
    narrowOnRelease_ = -1;
    Relayout();
}

void IconGridCtrl::Relayout()
{
    // The extent must be set before ShowScrollbar, because the line count comes from the client
    // size and the item count.
    layout_.SetExtent(GetClientSize(), list_->GetItemCount());
    ShowScrollbar();
    Refresh();
}

void IconGridCtrl::ShowScrollbar()
{
    const int across = layout_.LinesAreColumns() ? wxHORIZONTAL : wxVERTICAL;
    const int lines = layout_.LineCount();
    const int inView = layout_.LinesInView();
    // A range of 0 hides the bar when every line fits; 10 lines with 4 in view give position =
    // first line, thumb 4, range 10. The other direction is always cleared, since lines scroll
    // along one axis only.
    SetScrollbar(across, layout_.GetFirstLine(), inView, lines > inView ? lines : 0);
    SetScrollbar(across == wxHORIZONTAL ? wxVERTICAL : wxHORIZONTAL, 0, 0, 0);
}

void IconGridCtrl::ScrollTo(int firstLine)
{
    const int before = layout_.GetFirstLine();
    // The scrollbar is reset and the window repainted only when the first line really changed, so
    // repeated scrolls at an end do no work.
    layout_.SetFirstLine(firstLine);
    if (layout_.GetFirstLine() == before)
        return;
    ShowScrollbar();
    Refresh();
}

void IconGridCtrl::ShowRow(int row)
{
    // Rows out of range are ignored, including -1 when no row has the focus.
    if (row < 0 || row >= layout_.GetCount())
        return;
    const int before = layout_.GetFirstLine();
    layout_.ScrollToShow(row);
    if (layout_.GetFirstLine() == before)
        return;
    ShowScrollbar();
    Refresh();
}

void IconGridCtrl::OnSize(wxSizeEvent& event)
{
    // Skipped so the default handling of the resize still runs.
    event.Skip();
    Relayout();
}

void IconGridCtrl::OnScroll(wxScrollWinEvent& event)
{
    const int first = layout_.GetFirstLine();
    const int page = layout_.LinesInView();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP)
        ScrollTo(0);
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        ScrollTo(layout_.LineCount());
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        ScrollTo(first - 1);
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        ScrollTo(first + 1);
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        ScrollTo(first - page);
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        ScrollTo(first + page);
    else
        ScrollTo(event.GetPosition());
}

void IconGridCtrl::OnWheel(wxMouseEvent& event)
{
    // Integer division drops part-notches: with a delta of 120, a rotation of 60 gives 0 and is
    // ignored, and 240 gives 2, which scrolls 6 rows back, or 2 columns; max keeps a zero delta
    // from dividing by zero.
    const int notches = event.GetWheelRotation() / std::max(event.GetWheelDelta(), 1);
    if (notches == 0)
        return;
    ScrollTo(layout_.GetFirstLine() - notches * (layout_.LinesAreColumns() ? kWheelColumns : kWheelRows));
}

// ------------------------------------------------------------------ painting

void IconGridCtrl::OnPaint(wxPaintEvent&)
{
    // The whole window is cleared, and the painter draws only the cells touching the update
    // region's box.
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    const bool large = layout_.GetKind() == IconGridLayout::Kind::LargeIcons;
    ItemsInViewPainter::ItemLook look;
    // Selection is asked of the list row by row while painting, so it always matches the list.
    look.selected = [this](int row) { return IsSelected(row); };
    look.current = Focused();
    look.focused = HasFocus();
    painter_.Paint(dc, layout_, list_->GetImageList(large ? int(wxIMAGE_LIST_NORMAL) : int(wxIMAGE_LIST_SMALL)),
                   GetUpdateRegion().GetBox(), look);
}

void IconGridCtrl::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    Refresh();  // the selection's colour follows the focus
}

void IconGridCtrl::OnListStateChange(wxListEvent& event)
{
    event.Skip();
    // Skipped so the list's other handlers still get the event; a hidden grid does not repaint.
    if (IsShown())
        Refresh();
}

// ------------------------------------------------------------------ rows' states

int IconGridCtrl::Focused() const
{
    // -1 when no row has the focus.
    return static_cast<int>(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
}

bool IconGridCtrl::IsSelected(int row) const
{
    return list_->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

void IconGridCtrl::SelectOnly(int row)
{
    // Index -1 stands for every row, so all rows are deselected before one is selected.
    if (list_->GetItemCount() > 0)
        list_->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    list_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Refresh();
}

void IconGridCtrl::FocusRow(int row)
{
    list_->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    ShowRow(row);
    Refresh();
}

void IconGridCtrl::Choose(int row, bool range, bool toggle)
{
    if (range) {
        // The range runs from the anchor, or from the row itself when there is no valid anchor.
        // With anchor 2, a Shift click on 5 selects 2 to 5 and the anchor stays 2, so a following
        // Shift click on 0 selects 0 to 2.
        const int from = anchor_ >= 0 && anchor_ < layout_.GetCount() ? anchor_ : row;
        if (!toggle && list_->GetItemCount() > 0)
            list_->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        for (int each = std::min(from, row); each <= std::max(from, row); ++each)
            list_->SetItemState(each, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        anchor_ = from;
    } else if (toggle) {
        // Ctrl flips only this row and makes it the new anchor.
        list_->SetItemState(row, IsSelected(row) ? 0 : wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        anchor_ = row;
    } else {
        SelectOnly(row);
        anchor_ = row;
    }
    // Every choice also moves the focus to the row and scrolls it into view.
    FocusRow(row);
}

void IconGridCtrl::MoveBy(IconGridLayout::Move move, bool range, bool focusOnly)
{
    // A negative target means the move leads nowhere, and nothing changes.
    const int target = layout_.Target(Focused(), move);
    if (target < 0)
        return;
    if (focusOnly)
        FocusRow(target);
    else
        Choose(target, range, false);
}

// ------------------------------------------------------------------ mouse and keys

void IconGridCtrl::OnMouse(wxMouseEvent& event)
{
    event.Skip();  // the list's view and the context menu follow the same clicks
    const wxEventType type = event.GetEventType();
    const int row = layout_.ItemAt(event.GetPosition());
    if (type == wxEVT_MOTION) {
        // A drag starts only after a press on a row, with the button still down, once the pointer
        // has gone past the system drag distance on either axis.
        if (pressedRow_ < 0 || !event.LeftIsDown())
            return;
        const wxPoint moved = event.GetPosition() - pressedAt_;
        if (std::abs(moved.x) <= wxSystemSettings::GetMetric(wxSYS_DRAG_X, this) &&
            std::abs(moved.y) <= wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this))
            return;
        // Clearing the pressed row makes one press start at most one drag; clearing
        // narrowOnRelease_ keeps the dragged selection whole after the release.
        const int dragged = pressedRow_;
        pressedRow_ = -1;
        narrowOnRelease_ = -1;
        SendListEvent(wxEVT_LIST_BEGIN_DRAG, dragged);
        return;
    }
    if (type == wxEVT_LEFT_UP) {
        // A press on a selected row that did not become a drag narrows the selection to that row
        // on release.
        if (narrowOnRelease_ >= 0 && narrowOnRelease_ < layout_.GetCount())
            SelectOnly(narrowOnRelease_);
        narrowOnRelease_ = -1;
        pressedRow_ = -1;
        return;
    }
    // A press takes the focus and commits any open rename before it acts.
    SetFocus();
    EndEditLabel(false);
    if (type == wxEVT_RIGHT_DOWN) {
        // The menu that follows acts on the row clicked, and on the others selected with it.
        if (row >= 0 && !IsSelected(row))
            Choose(row, false, false);
        else if (row >= 0)
            FocusRow(row);
        return;
    }
    // The left button. The toolkit sends a double click in place of the second press.
    const bool again = type == wxEVT_LEFT_DCLICK && row >= 0 && row == lastPressedRow_;
    // RowsChanged clears this, so a double click whose first click changed the rows does not count
    // as pressing the same row twice.
    lastPressedRow_ = row;
    pressedRow_ = row;
    pressedAt_ = event.GetPosition();
    if (again) {
        // Only the row pressed twice opens: not one that a first click's folder showed
        // in its place.
        pressedRow_ = -1;
        SelectOnly(row);
        FocusRow(row);
        SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, row);
        return;
    }
    // A click on empty space clears the selection unless Ctrl or Shift is held.
    if (row < 0) {
        if (!event.ControlDown() && !event.ShiftDown() && list_->GetItemCount() > 0) {
            list_->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
            Refresh();
        }
        return;
    }
    // A plain click on a selected row keeps the others selected until the button goes
    // up: they may be dragged together.
    if (!event.ControlDown() && !event.ShiftDown() && IsSelected(row)) {
        narrowOnRelease_ = row;
        anchor_ = row;
        FocusRow(row);
        return;
    }
    // Shift selects a range from the anchor, Ctrl toggles the row, and both together add the range
    // without clearing the rest.
    Choose(row, event.ShiftDown(), event.ControlDown());
}

void IconGridCtrl::OnKeyDown(wxKeyEvent& event)
{
    using Move = IconGridLayout::Move;
    // Every case that leaves move unset returns before it is used.
    Move move;
    switch (event.GetKeyCode()) {
    case WXK_UP: case WXK_NUMPAD_UP: move = Move::Up; break;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: move = Move::Down; break;
    case WXK_LEFT: case WXK_NUMPAD_LEFT: move = Move::Left; break;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: move = Move::Right; break;
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: move = Move::PageUp; break;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: move = Move::PageDown; break;
    case WXK_HOME: case WXK_NUMPAD_HOME: move = Move::Home; break;
    case WXK_END: case WXK_NUMPAD_END: move = Move::End; break;
    // Space selects the focused row alone, or with Ctrl toggles it.
    case WXK_SPACE: {
        const int focused = Focused();
        if (focused >= 0)
            Choose(focused, false, event.ControlDown());
        return;
    }
    // Other keys are skipped so the window's later handlers see them.
    default: event.Skip(); return;
    }
    // Shift extends the selection from the anchor, Ctrl alone moves only the focus, and Ctrl with
    // Shift extends as Shift does.
    MoveBy(move, event.ShiftDown(), event.ControlDown() && !event.ShiftDown());
}

bool IconGridCtrl::SendListEvent(wxEventType type, int row, wxListEvent* event)
{
    // An event passed in, such as EndEditLabel's with its text and cancel flag, is filled in and
    // sent; otherwise a local one is. Id and object name the list, so handlers take it for the
    // list's own event.
    wxListEvent own;
    wxListEvent& sent = event ? *event : own;
    sent.SetEventType(type);
    sent.SetId(list_->GetId());
    sent.SetEventObject(list_);
    sent.SetIndex(row);
    list_->GetEventHandler()->ProcessEvent(sent);
    return sent.IsAllowed();
}

// ------------------------------------------------------------------ rename box

void IconGridCtrl::EditLabel(int row)
{
    EndEditLabel(true);
    if (row < 0 || row >= layout_.GetCount())
        return;
    // A handler that vetoes the begin event keeps the box from opening.
    if (!SendListEvent(wxEVT_LIST_BEGIN_LABEL_EDIT, row))
        return;
    ShowRow(row);
    const wxRect label = ItemsInViewPainter::LabelArea(layout_, layout_.CellRect(row), IconSize(), GetCharHeight());
    editedRow_ = row;
    // The box starts with the text of column 0 and is at least 8 characters wide.
    editor_ = new wxTextCtrl(this, wxID_ANY, rows_->GetCellText(row, 0), label.GetPosition(), wxDefaultSize,
                             wxTE_PROCESS_ENTER);
    editor_->SetSize(label.x, label.y, std::max(label.width, 8 * GetCharWidth()), wxDefaultCoord);
    editor_->SelectAll();
    editor_->SetFocus();
    editor_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // Deferred so the box is not destroyed inside its own key handler; Escape cancels and
        // Enter commits.
        if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE)
            CallAfter([this, cancel = key == WXK_ESCAPE] { EndEditLabel(cancel); });
        else
            event.Skip();
    });
    editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        // Losing the focus commits; when EndEditLabel has already run, editor_ is null and this
        // later call returns at once.
        CallAfter([this] { EndEditLabel(false); });
    });
}

void IconGridCtrl::EndEditLabel(bool cancel)
{
    if (!editor_)
        return;
    // editor_ is cleared before the end event goes out, so a handler that reaches EndEditLabel
    // again returns at once.
    wxTextCtrl* editor = std::exchange(editor_, nullptr);
    // The grid takes the focus back only when the box had it, so a click elsewhere that closed the
    // box keeps its focus.
    const bool hadFocus = wxWindow::FindFocus() == editor;
    wxListEvent ended;
    wxListItem item;
    item.SetText(editor->GetValue());
    ended.SetItem(item);
    ended.SetEditCanceled(cancel);
    SendListEvent(wxEVT_LIST_END_LABEL_EDIT, editedRow_, &ended);
    editedRow_ = -1;
    // Hidden now and destroyed after the current handlers have returned.
    editor->Hide();
    // Not within the box's own handlers: it goes once they have returned.
    CallAfter([editor] { editor->Destroy(); });
    if (hadFocus)
        SetFocus();
    Refresh();
}

}  // namespace velmora
