#include "browser/ui/CWaitingTreeCtrl.h"

#include <wx/wupdlock.h>

CWaitingTreeCtrl::CWaitingTreeCtrl(wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CWaitingTreeCtrl::OnItemExpanding, this);
    Bind(wxEVT_TREE_DELETE_ITEM, &CWaitingTreeCtrl::OnItemDeleted, this);
    access_ = std::make_unique<velmora::access::TreeCtrlAccess>(this, "Folders");
    focusMark_ = std::make_unique<velmora::FocusMark>(this, [this] {
        const wxTreeItemId focused = GetFocusedItem();
        wxRect rect;
        if (!focused.IsOk())
            return wxRect(GetClientSize());
        if (!GetBoundingRect(focused, rect, true))
            return wxRect();
        // Around the item's text and a little beyond, as wide as the selection shows it.
        return rect.Inflate(2, 0);
    });
}

CWaitingTreeCtrl::~CWaitingTreeCtrl()
{
    // The items are deleted by the base class, after this class's members.
    Unbind(wxEVT_TREE_DELETE_ITEM, &CWaitingTreeCtrl::OnItemDeleted, this);
}

void CWaitingTreeCtrl::OnItemExpanding(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // An item is filled once; collapsing it keeps its children.
    if (item.IsOk() && GetChildrenCount(item, false) == 0 && !Fill(item)) {
        // Opened once its children are in; meanwhile the window goes on answering. The
        // tree heeds a veto only from an event handled, not skipped.
        openWhenRead_.insert(item.GetID());
        event.Veto();
        return;
    }
    event.Skip();
}

void CWaitingTreeCtrl::OnItemDeleted(wxTreeEvent& event)
{
    event.Skip();
    openWhenRead_.erase(event.GetItem().GetID());
}

bool CWaitingTreeCtrl::Fill(const wxTreeItemId& item)
{
    wxWindowUpdateLocker frozen(this);
    const Filled filled = FillItem(item);
    if (filled == Filled::kReading)
        return false;
    ShowFilled(item, filled);
    return true;
}

void CWaitingTreeCtrl::ShowFilled(const wxTreeItemId& item, Filled filled)
{
    const bool hasChildren = GetChildrenCount(item, false) > 0;
    if (item == GetRootItem())
        return;
    if (filled == Filled::kSetButton)
        SetItemHasChildren(item, hasChildren);
    else if (!hasChildren && IsExpanded(item))
        Collapse(item);
}

void CWaitingTreeCtrl::FillRead(const wxTreeItemId& item, Filled filled)
{
    ShowFilled(item, filled);
    if (openWhenRead_.erase(item.GetID()) > 0 && GetChildrenCount(item, false) > 0)
        Expand(item);
}

void CWaitingTreeCtrl::RefreshItem(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    wxWindowUpdateLocker frozen(this);
    DeleteChildren(item);
    if (!Fill(item))
        return;
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = GetFirstChild(item, cookie);
    if (first.IsOk() && IsExpanded(item))
        EnsureVisible(first);
}
