// A tree control whose items get their children only when they are first expanded.
// While an item is being filled the tree does not redraw; collapsing keeps the
// children, RefreshItem reads them again.
#pragma once
#include <memory>

#include <wx/treectrl.h>

#include "controls/ui/FocusMark.h"
#include "controls/ui/access/TreeCtrlAccess.h"

class CWaitingTreeCtrl : public wxTreeCtrl {
public:
    CWaitingTreeCtrl(wxWindow* parent, wxWindowID id, long style);

    // Throws the item's children away and fills them again; its expanded state stays.
    void RefreshItem(const wxTreeItemId& item);

protected:
    // Inserts the item's children; true when the item's children flag may be set from
    // the result (an empty folder loses its expand button), false when the item keeps
    // its button (a medium that may come later).
    virtual bool FillItem(const wxTreeItemId& item) = 0;

private:
    void OnItemExpanding(wxTreeEvent& event);
    void Fill(const wxTreeItemId& item);

    // What screen readers read of the tree.
    std::unique_ptr<velmora::access::TreeCtrlAccess> access_;
    // A visible mark around the focused item.
    std::unique_ptr<velmora::FocusMark> focusMark_;
};
