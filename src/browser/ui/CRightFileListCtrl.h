// The right-hand file list's list control: it shows the rows of its view's listing as
// large icons, small icons, a list or details, keeps a flag while it holds the
// keyboard focus, and hands dropped paths to its view.
//
// The control is a virtual list (rows drawn on demand from the view) that keeps the
// rows' count and their selected and focused states in every layout. It draws the
// details layout itself; the other three are drawn by an icon grid beside it, which
// lays out and draws only the items in view and changes the same states, so a layout
// change keeps them as they are. The view tells the control whenever its rows change
// (ShowRowCount, RefreshRows), whichever window shows them.
#pragma once
#include <array>

#include "browser/ui/IconGridCtrl.h"
#include "filelists/ui/FileListCtrlBase.h"

class CRightFileListView;

class CRightFileListCtrl : public velmora::FileListCtrlBase {
public:
    // Made in the view, which also lays out the icon grid (IconGrid) beside it.
    CRightFileListCtrl(CRightFileListView* view, wxWindowID id);
    ~CRightFileListCtrl() override;

    // wxLC_ICON, wxLC_SMALL_ICON, wxLC_LIST or wxLC_REPORT. The rows and their selected
    // and focused states stay as they were; the window that shows them takes the focus
    // if the other one had it.
    void SetLayout(long layout);
    long GetLayout() const { return layout_; }
    velmora::IconGridCtrl* IconGrid() const { return grid_; }
    // Both windows that may show the rows, for handlers of their keys and clicks.
    std::array<wxWindow*, 2> RowAreas() const { return {FileListCtrlBase::ListArea(), grid_}; }
    // The window that shows the rows now.
    wxWindow* ListArea() const override;

    // The view now has this many rows; the rows kept keep their states. A label being
    // edited is cancelled: its row may now show another item.
    void ShowRowCount(int count);
    // The rows' texts or order changed: shows them again, cancelling an edited label.
    void RefreshRows();
    // Scrolls the row into view.
    void ShowRow(int row);

    // The rename box, in whichever window shows the rows.
    wxTextCtrl* EditLabel(long row);
    wxTextCtrl* GetEditControl() const;
    bool EndEditLabel(bool cancel);

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

protected:
    void RowStatesChanged() override;

private:
    bool InGrid() const { return layout_ != wxLC_REPORT; }

    long layout_ = wxLC_REPORT;
    velmora::IconGridCtrl* grid_ = nullptr;
};
