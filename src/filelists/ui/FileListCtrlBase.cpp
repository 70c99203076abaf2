#include "filelists/ui/FileListCtrlBase.h"

namespace velmora {

FileListCtrlBase::FileListCtrlBase(wxWindow* parent, wxWindowID id, long style, ListRowSource* rows)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style), rows_(rows)
{
    ListArea()->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        hasFocus_ = true;
        event.Skip();
    });
    ListArea()->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        hasFocus_ = false;
        event.Skip();
    });
}

wxWindow* FileListCtrlBase::ListArea() const
{
    // The generic list control draws its rows in a child window of its own, which
    // takes the focus and the keys; the header is its other child.
    for (wxWindow* child : GetChildren()) {
        if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin))
            return child;
    }
    return const_cast<FileListCtrlBase*>(this);
}

RowStates FileListCtrlBase::ReadRowStates() const
{
    RowStates states;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        states.selected.push_back(static_cast<int>(row));
    states.focused = static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    return states;
}

void FileListCtrlBase::ApplyRowStates(const RowStates& states)
{
    if (GetItemCount() > 0)
        SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    for (int row : states.selected)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    if (states.focused >= 0 && states.focused < GetItemCount())
        SetItemState(states.focused, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

int FileListCtrlBase::SelectedAndFocused() const
{
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (focused < 0 || !GetItemState(focused, wxLIST_STATE_SELECTED))
        return -1;
    return static_cast<int>(focused);
}

void FileListCtrlBase::SelectAll()
{
    if (GetItemCount() > 0)
        SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

wxString FileListCtrlBase::OnGetItemText(long item, long column) const
{
    return rows_->GetCellText(static_cast<int>(item), static_cast<int>(column));
}

int FileListCtrlBase::OnGetItemImage(long item) const
{
    return OnGetItemColumnImage(item, 0);
}

int FileListCtrlBase::OnGetItemColumnImage(long item, long column) const
{
    return column == 0 ? rows_->GetRowIcon(static_cast<int>(item)) : -1;
}

}  // namespace velmora
