// The right-hand file list's list control: it shows the rows of its view's listing as
// large icons, small icons, a list or details, keeps a flag while it holds the
// keyboard focus, and hands dropped paths to its view.
//
// The details layout draws its rows on demand from the view (a virtual list). The
// generic list control draws only that layout virtually, so the other three hold one
// item per row, its name taken from the view (its icon is asked for as it is painted);
// the view tells the control whenever its rows change (ShowRowCount, RefreshRows) and
// the control keeps both kinds in step the same way.
#pragma once
#include "browser/ui/ItemsInViewPainter.h"
#include "filelists/ui/FileListCtrlBase.h"

class CRightFileListView;

class CRightFileListCtrl : public velmora::FileListCtrlBase {
public:
    CRightFileListCtrl(CRightFileListView* view, wxWindowID id);

    // wxLC_ICON, wxLC_SMALL_ICON, wxLC_LIST or wxLC_REPORT. The rows and their selected
    // and focused states stay as they were.
    void SetLayout(long layout);
    long GetLayout() const { return GetWindowStyleFlag() & wxLC_MASK_TYPE; }

    // The view now has this many rows; the rows kept keep their states. A label being
    // edited is cancelled: its row may now show another item.
    void ShowRowCount(int count);
    // The rows' texts or order changed: shows them again, cancelling an edited label.
    void RefreshRows();
    // Scrolls the row into view. Where the items changed, they are laid out once first,
    // as idle time would: asked for an item's place before that, the control lays out
    // every item, and idle time does it all again.
    void ShowRow(int row);

private:
    // Up to this many rows more or fewer are inserted or deleted one by one.
    static constexpr int kFewRows = 16;

    // Takes every item's name from the view again (not in the details layout).
    void FillItems();
    // Ends an open label edit as cancelled.
    void CancelLabelEdit();

    velmora::ItemsInViewPainter painter_{this, ListArea(), &Rows()};
};
