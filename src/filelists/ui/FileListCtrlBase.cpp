#include "filelists/ui/FileListCtrlBase.h"

#include <algorithm>

#include <wx/settings.h>

#include "filelists/ui/FileListInput.h"

namespace velmora {

FileListCtrlBase::FileListCtrlBase(wxWindow* parent, wxWindowID id, long style, ListRowSource* rows)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style), rows_(rows)
{
    // The generic list control draws its rows in a child window of its own, which
    // takes the focus and the keys; the header is its other child.
    listArea_ = this;
    for (wxWindow* child : GetChildren()) {
        if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin))
            listArea_ = child;
    }
    BindHandlers(true);
    access_ = std::make_unique<access::ListCtrlAccess>(this, listArea_, wxString());
    // A focused row is tinted (OnGetItemAttr); with no row focused, and in an empty list,
    // the whole list is marked.
    focusMark_ = std::make_unique<FocusMark>(listArea_, [this] {
        if (GetItemCount() > 0 && GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) >= 0)
            return wxRect();
        return wxRect(listArea_->GetClientSize());
    });
}

FileListCtrlBase::~FileListCtrlBase()
{
    // The list control destroys its list area after this class is gone, and the area
    // still reports focus and selection changes while it goes: they must not reach
    // this class's handlers any more.
    BindHandlers(false);
    DetachArea();
    access_.reset();
    focusMark_.reset();
}

void FileListCtrlBase::AttachArea(wxWindow* area, std::function<wxRect(int row)> rowRect)
{
    DetachArea();
    attachedArea_ = area;
    BindAreaHandlers(area, true);
    attachedAccess_ = std::make_unique<access::ListCtrlAccess>(this, area, accessibleName_, rowRect);
    // The focused row is framed; with no row focused, and with no rows, the whole area.
    attachedFocusMark_ = std::make_unique<FocusMark>(area, [this, area, rowRect = std::move(rowRect)] {
        const long focused = GetItemCount() > 0 ? GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) : -1;
        return focused >= 0 ? rowRect(static_cast<int>(focused)) : wxRect(area->GetClientSize());
    });
}

void FileListCtrlBase::DetachArea()
{
    if (!attachedArea_)
        return;
    attachedFocusMark_.reset();
    attachedAccess_.reset();
    BindAreaHandlers(attachedArea_, false);
    attachedArea_ = nullptr;
}

void FileListCtrlBase::SetAccessibleName(const wxString& name)
{
    accessibleName_ = name;
    access_->SetName(name);
    if (attachedAccess_)
        attachedAccess_->SetName(name);
}

void FileListCtrlBase::AccessibleRowsChanged()
{
    access_->RowsChanged();
    if (attachedAccess_)
        attachedAccess_->RowsChanged();
}

void FileListCtrlBase::BindHandlers(bool bind)
{
    const auto handle = [bind, this](wxEvtHandler* source, const auto& type, auto handler) {
        if (bind)
            source->Bind(type, handler, this);
        else
            source->Unbind(type, handler, this);
    };
    BindAreaHandlers(listArea_, bind);
    // The list changes its selection after the handlers bound here have run (a plain
    // click on a row of a multi-selection narrows it only when the button goes up), and
    // clearing a whole virtual list's selection reports no single row: the listener is
    // told once the list is done.
    handle(this, wxEVT_LIST_ITEM_SELECTED, &FileListCtrlBase::OnRowStateChange);
    handle(this, wxEVT_LIST_ITEM_DESELECTED, &FileListCtrlBase::OnRowStateChange);
    handle(this, wxEVT_LIST_ITEM_FOCUSED, &FileListCtrlBase::OnRowStateChange);
    // The generic list control raises the event of a right click on the control itself;
    // the Menu key raises it on the window holding the focus, the list area, from which
    // it climbs to the control. Bound here, every way in opens the menu exactly once.
    handle(this, wxEVT_CONTEXT_MENU, &FileListCtrlBase::OnContextMenu);
}

void FileListCtrlBase::BindAreaHandlers(wxWindow* area, bool bind)
{
    const auto handle = [bind, area, this](const auto& type, auto handler) {
        if (bind)
            area->Bind(type, handler, this);
        else
            area->Unbind(type, handler, this);
    };
    handle(wxEVT_SET_FOCUS, &FileListCtrlBase::OnAreaFocus);
    handle(wxEVT_KILL_FOCUS, &FileListCtrlBase::OnAreaFocus);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP})
        handle(type, &FileListCtrlBase::OnAreaMouse);
    handle(wxEVT_KEY_DOWN, &FileListCtrlBase::OnAreaKey);
    handle(wxEVT_KEY_UP, &FileListCtrlBase::OnAreaKey);
    // A window beside the list: its context menu events climb to its own parent.
    if (area != listArea_)
        handle(wxEVT_CONTEXT_MENU, &FileListCtrlBase::OnContextMenu);
}

void FileListCtrlBase::OnAreaFocus(wxFocusEvent& event)
{
    hasFocus_ = event.GetEventType() == wxEVT_SET_FOCUS;
    event.Skip();
    RefreshFocusedRow();
}

void FileListCtrlBase::RefreshFocusedRow()
{
    if (!IsVirtual())
        return;
    const long count = GetItemCount();
    if (tintedRow_ >= 0 && tintedRow_ < count)
        RefreshItem(tintedRow_);
    tintedRow_ = hasFocus_ ? GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) : -1;
    if (tintedRow_ >= 0 && tintedRow_ < count)
        RefreshItem(tintedRow_);
}

void FileListCtrlBase::OnRowStateChange(wxListEvent& event)
{
    event.Skip();
    if (event.GetEventType() == wxEVT_LIST_ITEM_FOCUSED)
        RefreshFocusedRow();
    NotifySelectionSoon();
}

void FileListCtrlBase::OnAreaMouse(wxMouseEvent& event)
{
    event.Skip();
    NotifySelectionSoon();
}

void FileListCtrlBase::OnAreaKey(wxKeyEvent& event)
{
    event.Skip();
    NotifySelectionSoon();
}

void FileListCtrlBase::OnContextMenu(wxContextMenuEvent& event)
{
    if (!showContextMenu_) {
        event.Skip();
        return;
    }
    showContextMenu_(ContextMenuPosition(event));
    NotifySelectionSoon();
}

void FileListCtrlBase::SetContextMenuHandler(std::function<void(const wxPoint& screen)> show)
{
    showContextMenu_ = std::move(show);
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

RowStates FileListCtrlBase::ReadRowStates() const
{
    RowStates states;
    states.selected = ReadSelectedRows();
    states.focused = static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    return states;
}

std::vector<int> FileListCtrlBase::ReadSelectedRows() const
{
    // The count is kept by the list; the rows are found one by one along them.
    const size_t count = static_cast<size_t>(std::max(GetSelectedItemCount(), 0));
    std::vector<int> selected;
    selected.reserve(count);
    for (long row = -1; selected.size() < count;) {
        row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (row == -1)
            break;
        selected.push_back(static_cast<int>(row));
    }
    return selected;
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
    RowStatesChanged();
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
    RowStatesChanged();
}

wxString FileListCtrlBase::OnGetItemText(long item, long column) const
{
    return rows_->GetCellText(static_cast<int>(item), static_cast<int>(column));
}

int FileListCtrlBase::OnGetItemImage(long item) const
{
    return OnGetItemColumnImage(item, 0);
}

wxItemAttr* FileListCtrlBase::OnGetItemAttr(long item) const
{
    // The toolkit's focus mark on a row is a faint dotted line: while the list holds the
    // focus its focused row is tinted with the selection colour as well, so that a person
    // who reaches the list with Tab sees where the keys act. A selected row shows the
    // selection colour already.
    // Asked for every row drawn: the focused row is the one noted when the focus moved.
    if (item != tintedRow_ || GetItemState(item, wxLIST_STATE_SELECTED))
        return nullptr;
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour background = GetBackgroundColour();
    auto mix = [](unsigned char tint, unsigned char base) {
        return static_cast<unsigned char>((tint * 2 + base * 3) / 5);
    };
    focusedRow_.SetBackgroundColour(wxColour(mix(highlight.Red(), background.Red()),
                                             mix(highlight.Green(), background.Green()),
                                             mix(highlight.Blue(), background.Blue())));
    return &focusedRow_;
}

int FileListCtrlBase::OnGetItemColumnImage(long item, long column) const
{
    return column == 0 ? rows_->GetRowIcon(static_cast<int>(item)) : -1;
}

}  // namespace velmora
