// A tree control read by screen readers: its shown items (those of expanded branches)
// as tree items with their levels, parents and expanded states, the selection and the
// focused item, with an event naming the item each time the focus moves. Owned by the
// tree control.
#pragma once
#include <memory>

#include <wx/string.h>

class wxTreeCtrl;
class wxTreeEvent;
class wxFocusEvent;

namespace velmora::access {

class ItemsAccessible;
class TreeCtrlItems;

class TreeCtrlAccess {
public:
    TreeCtrlAccess(wxTreeCtrl* tree, const wxString& name);
    ~TreeCtrlAccess();
    TreeCtrlAccess(const TreeCtrlAccess&) = delete;
    TreeCtrlAccess& operator=(const TreeCtrlAccess&) = delete;

private:
    void OnSelection(wxTreeEvent& event);
    void OnBranch(wxTreeEvent& event);
    void OnFocus(wxFocusEvent& event);
    void Bind(bool bind);

    wxTreeCtrl* tree_;
    TreeCtrlItems* items_;  // owned by the accessible object
    std::unique_ptr<ItemsAccessible> accessible_;
};

}  // namespace velmora::access
