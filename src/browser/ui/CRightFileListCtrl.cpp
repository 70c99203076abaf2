#include "browser/ui/CRightFileListCtrl.h"

#include <cstdlib>

#include <wx/wupdlock.h>

#include "browser/ui/CRightFileListView.h"
#include "filelists/ui/PathDropTarget.h"

CRightFileListCtrl::CRightFileListCtrl(CRightFileListView* view, wxWindowID id)
    : FileListCtrlBase(view, id, wxLC_REPORT | wxLC_VIRTUAL | wxLC_EDIT_LABELS, view)
{
    SetDropTarget(new velmora::PathDropTarget([view](const std::vector<wxString>& paths) { view->OnDroppedPaths(paths); }));
    SetAccessibleName("Files");
}

void CRightFileListCtrl::SetLayout(long layout)
{
    if (layout == GetLayout())
        return;
    CancelLabelEdit();
    wxWindowUpdateLocker noFlicker(this);
    const int count = GetItemCount();
    const velmora::RowStates states = ReadRowStates();
    if (IsVirtual())
        SetItemCount(0);
    else
        DeleteAllItems();

    long style = GetWindowStyleFlag() & ~(wxLC_MASK_TYPE | wxLC_VIRTUAL);
    style |= layout;
    if (layout == wxLC_REPORT)
        style |= wxLC_VIRTUAL;
    SetWindowStyleFlag(style);
    // A virtual list keeps a row of its own for drawing; a list of items must start
    // without it.
    if (!IsVirtual())
        DeleteAllItems();

    ShowRowCount(count);
    ApplyRowStates(states);
    if (states.focused >= 0 && states.focused < count)
        ShowRow(states.focused);
    AccessibleRowsChanged();
}

void CRightFileListCtrl::ShowRowCount(int count)
{
    CancelLabelEdit();
    NotifySelectionSoon();
    if (IsVirtual()) {
        SetItemCount(count);
        Refresh();
        return;
    }
    wxWindowUpdateLocker noFlicker(this);
    // Once its items are laid out, the generic control measures every item again for
    // each one deleted or inserted before the end: a few rows are changed one by one,
    // more than that means a new set of items, which costs one layout in all.
    const int kept = GetItemCount();
    if (std::abs(count - kept) > kFewRows) {
        DeleteAllItems();
        for (int row = 0; row < count; ++row)
            InsertItem(row, Rows().GetCellText(row, 0), velmora::ItemsInViewPainter::kPlaceholderIcon);
        return;
    }
    while (GetItemCount() > count)
        DeleteItem(GetItemCount() - 1);
    while (GetItemCount() < count)
        InsertItem(GetItemCount(), wxString());
    FillItems();
}

void CRightFileListCtrl::RefreshRows()
{
    CancelLabelEdit();
    if (!IsVirtual()) {
        wxWindowUpdateLocker noFlicker(this);
        FillItems();
    }
    Refresh();
    AccessibleRowsChanged();
}

void CRightFileListCtrl::ShowRow(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    if (!IsVirtual())
        OnInternalIdle();
    EnsureVisible(row);
}

void CRightFileListCtrl::FillItems()
{
    for (int row = 0; row < GetItemCount(); ++row)
        SetItem(row, 0, Rows().GetCellText(row, 0), velmora::ItemsInViewPainter::kPlaceholderIcon);
}

void CRightFileListCtrl::CancelLabelEdit()
{
    if (GetEditControl())
        EndEditLabel(true);
}
