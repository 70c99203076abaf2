// What the list controls of the file lists have in common: rows drawn on demand from
// their view, a flag kept while the control holds the keyboard focus, the window that
// takes the keys and the mouse, and reading and setting the rows' selected and focused
// states. The rows' states live in the list even while another window shows them (an
// icon grid attached with AttachArea), so they stay as they were when the layout
// changes.
#pragma once
#include <functional>
#include <memory>

#include <wx/listctrl.h>

#include "controls/ui/FocusMark.h"
#include "controls/ui/access/ListCtrlAccess.h"
#include "filelists/DisplayOrder.h"

namespace velmora {

// The view behind a list control: what each cell says and which icon each row shows.
class ListRowSource {
public:
    virtual ~ListRowSource() = default;
    virtual wxString GetCellText(int row, int column) = 0;
    // The row's index in the control's image lists; -1 for none.
    virtual int GetRowIcon(int row) = 0;
};

class FileListCtrlBase : public wxListCtrl {
public:
    FileListCtrlBase(wxWindow* parent, wxWindowID id, long style, ListRowSource* rows);
    ~FileListCtrlBase() override;

    // True while the control holds the keyboard focus; the main frame reads it to
    // choose the build source and the pane to give the focus back to.
    bool HasFocus() const override { return hasFocus_; }
    // The window that takes the focus, the keys and the mouse in the list: the list's
    // own, or the attached area while that shows the rows.
    virtual wxWindow* ListArea() const { return listArea_; }

    RowStates ReadRowStates() const;
    // The selected rows alone, in order. The list finds them by looking along its rows:
    // this looks no further than the last of them.
    std::vector<int> ReadSelectedRows() const;
    // Clears every row's states, then sets the given ones.
    void ApplyRowStates(const RowStates& states);
    // The focused row when it is also selected; -1 otherwise.
    int SelectedAndFocused() const;
    void SelectAll();

    // Opens the list's context menu at a point on the screen: a right click on a row or
    // beside the rows (at the pointer), the Menu key or Shift+F10 (at the pointer too).
    void SetContextMenuHandler(std::function<void(const wxPoint& screen)> show);
    // Told once the list has finished handling whatever may have changed which rows are
    // selected: a click, a key, rows selected, deselected, added or removed.
    void SetSelectionListener(std::function<void()> listener) { selectionListener_ = std::move(listener); }
    // Tells the selection listener soon, once for any number of calls before it runs.
    void NotifySelectionSoon();

    // What screen readers call the list.
    void SetAccessibleName(const wxString& name);

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;
    ListRowSource& Rows() const { return *rows_; }
    // Screen readers read the rows again (new texts or order, another layout).
    void AccessibleRowsChanged();
    // Another window that shows the rows and takes the focus, the keys and the mouse
    // for them: it tells the focus and the selection listener as the list's own area
    // does, opens the same context menu, carries the same focus mark (around the
    // focused row, placed by `rowRect` in its client coordinates) and reads to screen
    // readers as a list of the rows. Only one; detached before it goes.
    void AttachArea(wxWindow* area, std::function<wxRect(int row)> rowRect);
    void DetachArea();
    // Several rows' states were set at once, which the list reports by no event.
    virtual void RowStatesChanged() {}

private:
    void BindHandlers(bool bind);
    void BindAreaHandlers(wxWindow* area, bool bind);
    void OnAreaFocus(wxFocusEvent& event);
    void OnRowStateChange(wxListEvent& event);
    void OnAreaMouse(wxMouseEvent& event);
    void OnAreaKey(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void RefreshFocusedRow();

    ListRowSource* rows_;
    wxWindow* listArea_ = nullptr;
    wxWindow* attachedArea_ = nullptr;
    wxString accessibleName_;
    std::function<void(const wxPoint& screen)> showContextMenu_;
    std::function<void()> selectionListener_;
    bool selectionNoticePending_ = false;
    bool hasFocus_ = false;
    long tintedRow_ = -1;             // the row drawn with the focus tint
    mutable wxItemAttr focusedRow_;  // how it is drawn
    std::unique_ptr<access::ListCtrlAccess> access_;
    std::unique_ptr<FocusMark> focusMark_;
    std::unique_ptr<access::ListCtrlAccess> attachedAccess_;
    std::unique_ptr<FocusMark> attachedFocusMark_;
};

}  // namespace velmora
