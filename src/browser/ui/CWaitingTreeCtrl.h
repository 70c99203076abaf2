// A tree control whose items get their children only when they are first expanded.
// A fill may read beside the window: the item then opens once its children are in.
// While an item is being filled the tree does not redraw; collapsing keeps the
// children, RefreshItem reads them again.
#pragma once
#include <memory>
#include <set>

#include <wx/treectrl.h>

#include "controls/ui/FocusMark.h"
#include "controls/ui/access/TreeCtrlAccess.h"

class CWaitingTreeCtrl : public wxTreeCtrl {
public:
    CWaitingTreeCtrl(wxWindow* parent, wxWindowID id, long style);
    ~CWaitingTreeCtrl() override;

    // Throws the item's children away and fills them again; its expanded state stays.
    void RefreshItem(const wxTreeItemId& item);

protected:
    enum class Filled {
        kSetButton,   // the children are in; the item's button follows them (an empty folder loses it)
        kKeepButton,  // the children are in; the item keeps its button (a medium that may come later)
        kReading,     // the children are read beside the window: FillRead follows
    };
    virtual Filled FillItem(const wxTreeItemId& item) = 0;
    // The children read for the item are in: its button follows as for Filled, and an
    // item the person opened meanwhile opens now.
    void FillRead(const wxTreeItemId& item, Filled filled);

private:
    void OnItemExpanding(wxTreeEvent& event);
    void OnItemDeleted(wxTreeEvent& event);
    // False while the children are read beside the window.
    bool Fill(const wxTreeItemId& item);
    void ShowFilled(const wxTreeItemId& item, Filled filled);

    // Items opened whose children are still read.
    std::set<void*> openWhenRead_;
    // What screen readers read of the tree.
    std::unique_ptr<velmora::access::TreeCtrlAccess> access_;
    // A visible mark around the focused item.
    std::unique_ptr<velmora::FocusMark> focusMark_;
};
