// The right-hand file list in its large icons, small icons and list layouts: a window
// that lays out its items in cells of one size and draws only those it shows, however
// many rows there are.
//
// The rows' count and their selected and focused states stay in the list control it
// stands beside (a virtual list), which reports every change as it does in its own
// details layout; this window changes them as a person clicks and presses keys, and
// raises the list's own events (activated, drag started, label edit begun and ended)
// from the list, so that whoever handles the list handles this window alike.
#pragma once
#include <wx/window.h>

#include "browser/ui/IconGridLayout.h"
#include "browser/ui/ItemsInViewPainter.h"

class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

namespace velmora {

class ListRowSource;

class IconGridCtrl : public wxWindow {
public:
    // `list` keeps the rows' count and states; `rows` names them and gives their icons
    // (indexes into the list's image lists).
    IconGridCtrl(wxWindow* parent, wxListCtrl* list, ListRowSource* rows);
    ~IconGridCtrl() override;

    // Cells of the layout's size, from the font and the icons.
    void SetKind(IconGridLayout::Kind kind);
    IconGridLayout::Kind GetKind() const { return layout_.GetKind(); }
    // The list's rows came or went, or their texts or order changed.
    void RowsChanged();
    // Scrolls as little as it takes to show the row.
    void ShowRow(int row);
    // The row's cell in client coordinates; the row under a client point (-1 for none).
    wxRect RowRect(int row) const { return layout_.CellRect(row); }
    int RowAt(const wxPoint& point) const { return layout_.ItemAt(point); }
    const IconGridLayout& Layout() const { return layout_; }

    // A rename box over the row's name, opened unless the list's handler vetoes it.
    void EditLabel(int row);
    // The open rename box; null when none is open.
    wxTextCtrl* GetEditControl() const { return editor_; }
    // Closes the rename box, telling the list's handler the text or that it was cancelled.
    void EndEditLabel(bool cancel);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnListStateChange(wxListEvent& event);
    void BindList(bool bind);

    void Relayout();
    void ScrollTo(int firstLine);
    void ShowScrollbar();
    wxSize IconSize() const;

    int Focused() const;
    bool IsSelected(int row) const;
    // A row chosen as a click or an arrow key chooses it: alone, added or taken away
    // (Ctrl: `toggle`), or the rows from the anchor to it (Shift: `range`).
    void Choose(int row, bool range, bool toggle);
    void SelectOnly(int row);
    void FocusRow(int row);
    void MoveBy(IconGridLayout::Move move, bool range, bool focusOnly);
    // Raises the list's event of this type for the row; false when its handler vetoed it.
    bool SendListEvent(wxEventType type, int row, wxListEvent* event = nullptr);

    wxListCtrl* list_;
    ListRowSource* rows_;
    IconGridLayout layout_;
    ItemsInViewPainter painter_;
    int anchor_ = -1;          // where a Shift range starts
    int pressedRow_ = -1;      // the row the left button went down on, for a drag
    int lastPressedRow_ = -1;  // and the one before, for a double click
    wxPoint pressedAt_;
    int narrowOnRelease_ = -1;  // a plain click on a selected row selects it alone when the button goes up
    wxTextCtrl* editor_ = nullptr;
    int editedRow_ = -1;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace velmora
