/*
 * Shows the view's rows either as a virtual report list or, in the icon, small-icon and list
 * layouts, through an icon grid that takes the list's place. Edit, refresh and scroll calls go to
 * whichever window is visible, chosen by InGrid. Both windows get drop targets that pass paths to
 * the same view callback. AttachArea gives the base class the grid's row rectangles.
 */
#include "browser/ui/CRightFileListCtrl.h"

#include <wx/textctrl.h>

#include "browser/ui/CRightFileListView.h"
#include "filelists/ui/PathDropTarget.h"

CRightFileListCtrl::CRightFileListCtrl(CRightFileListView* view, wxWindowID id)
    : FileListCtrlBase(view, id, wxLC_REPORT | wxLC_VIRTUAL | wxLC_EDIT_LABELS, view)
{
    const auto dropped = [view](const std::vector<wxString>& paths) { view->OnDroppedPaths(paths); };
    SetDropTarget(new velmora::PathDropTarget(dropped));
    grid_ = new velmora::IconGridCtrl(view, this, view);
    grid_->Hide();
    grid_->SetDropTarget(new velmora::PathDropTarget(dropped));
    AttachArea(grid_, [grid = grid_](int row) { return grid->RowRect(row); });
    SetAccessibleName("Files");
}

CRightFileListCtrl::~CRightFileListCtrl()
{
    // The grid goes first: it reads this list's rows to the end.
    DetachArea();
    grid_->Destroy();
}

wxWindow* CRightFileListCtrl::ListArea() const
{
    return InGrid() ? grid_ : FileListCtrlBase::ListArea();
}

void CRightFileListCtrl::SetLayout(long layout)
{
    if (layout == layout_)
        return;
    // The edit box belongs to the window about to be hidden, so it is cancelled before the switch.
    EndEditLabel(true);
    // Read before the list is hidden, so the focus can move to the window shown next.
    const bool hadFocus = HasFocus();
    layout_ = layout;
    if (InGrid()) {
        using Kind = velmora::IconGridLayout::Kind;
        // wxLC_ICON maps to LargeIcons, wxLC_SMALL_ICON to SmallIcons, and anything else in the
        // grid branch (wxLC_LIST) to List.
        grid_->SetKind(layout == wxLC_ICON ? Kind::LargeIcons : layout == wxLC_SMALL_ICON ? Kind::SmallIcons : Kind::List);
        grid_->Show();
        Hide();
    } else {
        Show();
        grid_->Hide();
    }
    GetParent()->Layout();
    if (hadFocus)
        ListArea()->SetFocus();
    // When no row is focused, GetNextItem returns -1, which ShowRow ignores.
    ShowRow(static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED)));
    AccessibleRowsChanged();
}

void CRightFileListCtrl::ShowRowCount(int count)
{
    EndEditLabel(true);
    NotifySelectionSoon();
    SetItemCount(count);
    grid_->RowsChanged();
    Refresh();
}

void CRightFileListCtrl::RefreshRows()
{
    EndEditLabel(true);
    grid_->RowsChanged();
    Refresh();
    AccessibleRowsChanged();
}

void CRightFileListCtrl::ShowRow(int row)
{
    // Ignores -1 and rows past the end, so callers may pass an unchecked index.
    if (row < 0 || row >= GetItemCount())
        return;
    if (InGrid())
        grid_->ShowRow(row);
    else
        EnsureVisible(row);
}

wxTextCtrl* CRightFileListCtrl::EditLabel(long row)
{
    if (!InGrid())
        return FileListCtrlBase::EditLabel(row);
    grid_->EditLabel(static_cast<int>(row));
    return grid_->GetEditControl();
}

wxTextCtrl* CRightFileListCtrl::GetEditControl() const
{
    return InGrid() ? grid_->GetEditControl() : FileListCtrlBase::GetEditControl();
}

bool CRightFileListCtrl::EndEditLabel(bool cancel)
{
    // The grid's edit box is checked whatever the layout, so an edit left open there is still
    // ended.
    if (grid_->GetEditControl()) {
        grid_->EndEditLabel(cancel);
        return true;
    }
    // Returns false when no edit box is open in either window.
    return FileListCtrlBase::GetEditControl() && FileListCtrlBase::EndEditLabel(cancel);
}

void CRightFileListCtrl::Refresh(bool eraseBackground, const wxRect* rect)
{
    FileListCtrlBase::Refresh(eraseBackground, rect);
    // grid_ may still be null if Refresh runs before the constructor has created the grid.
    if (grid_ && InGrid())
        grid_->Refresh();
}

void CRightFileListCtrl::RowStatesChanged()
{
    if (InGrid())
        grid_->Refresh();
}
