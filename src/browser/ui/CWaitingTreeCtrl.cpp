#include "browser/ui/CWaitingTreeCtrl.h"

#include <wx/wupdlock.h>

CWaitingTreeCtrl::CWaitingTreeCtrl(wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CWaitingTreeCtrl::OnItemExpanding, this);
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

void CWaitingTreeCtrl::OnItemExpanding(wxTreeEvent& event)
{
    event.Skip();
    const wxTreeItemId item = event.GetItem();
    // An item is filled once; collapsing it keeps its children.
    if (item.IsOk() && GetChildrenCount(item, false) == 0)
        Fill(item);
}

void CWaitingTreeCtrl::Fill(const wxTreeItemId& item)
{
    wxWindowUpdateLocker frozen(this);
    const bool setChildrenFlag = FillItem(item);
    const bool hasChildren = GetChildrenCount(item, false) > 0;
    if (item != GetRootItem()) {
        if (setChildrenFlag)
            SetItemHasChildren(item, hasChildren);
        else if (!hasChildren && IsExpanded(item))
            Collapse(item);
    }
}

void CWaitingTreeCtrl::RefreshItem(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    wxWindowUpdateLocker frozen(this);
    DeleteChildren(item);
    Fill(item);
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = GetFirstChild(item, cookie);
    if (first.IsOk() && IsExpanded(item))
        EnsureVisible(first);
}
