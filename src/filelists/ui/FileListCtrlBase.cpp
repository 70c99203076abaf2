#include "filelists/ui/FileListCtrlBase.h"

#include "filelists/ui/FileListInput.h"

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

    // The list changes its selection after the handlers bound here have run (a plain
    // click on a row of a multi-selection narrows it only when the button goes up), and
    // clearing a whole virtual list's selection reports no single row: the listener is
    // told once the list is done.
    const auto listChange = [this](wxListEvent& event) {
        event.Skip();
        NotifySelectionSoon();
    };
    Bind(wxEVT_LIST_ITEM_SELECTED, listChange);
    Bind(wxEVT_LIST_ITEM_DESELECTED, listChange);
    Bind(wxEVT_LIST_ITEM_FOCUSED, listChange);
    const auto mouse = [this](wxMouseEvent& event) {
        event.Skip();
        NotifySelectionSoon();
    };
    const auto key = [this](wxKeyEvent& event) {
        event.Skip();
        NotifySelectionSoon();
    };
    wxWindow* area = ListArea();
    area->Bind(wxEVT_LEFT_DOWN, mouse);
    area->Bind(wxEVT_LEFT_UP, mouse);
    area->Bind(wxEVT_RIGHT_DOWN, mouse);
    area->Bind(wxEVT_RIGHT_UP, mouse);
    area->Bind(wxEVT_KEY_DOWN, key);
    area->Bind(wxEVT_KEY_UP, key);
}

void FileListCtrlBase::SetContextMenuHandler(std::function<void(const wxPoint& screen)> show)
{
    // The generic list control raises the event of a right click on the control itself;
    // the Menu key raises it on the window holding the focus, the list area, from which
    // it climbs to the control. Bound here, every way in opens the menu exactly once.
    Bind(wxEVT_CONTEXT_MENU, [this, show = std::move(show)](wxContextMenuEvent& event) {
        show(ContextMenuPosition(event));
        NotifySelectionSoon();
    });
}

void FileListCtrlBase::NotifySelectionSoon()
{
    if (!selectionListener_ || selectionNoticePending_)
        return;
    selectionNoticePending_ = true;
    CallAfter([this] {
        selectionNoticePending_ = false;
        if (selectionListener_)
            selectionListener_();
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
    NotifySelectionSoon();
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
    NotifySelectionSoon();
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
