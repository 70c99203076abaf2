/*
 * Gives the keyboard focus to one of the main window's four panes and brings its current row or
 * item into view. FocusNeighbourPane walks the Pane order from a given pane, wrapping at either
 * end. It stops at the first pane that FocusPane finds present and shown on screen. If no other
 * pane qualifies, the focus stays where it was.
 */
#include "browser/ui/PaneFocus.h"

#include <wx/listctrl.h>

#include "browser/ui/BrowserHost.h"
#include "browser/ui/CAddressBar.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CRightFileListView.h"
#include "browser/ui/CShellFolderTreeCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"

namespace velmora {

void FocusList(wxListCtrl* list, wxWindow* rowArea)
{
    // The focus goes to the row area window, while the rows' states are read from the list itself.
    rowArea->SetFocus();
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // With no matching row (-1) the scroll position is left alone.
    if (row >= 0)
        list->EnsureVisible(row);
}

void FocusTree(CLeftDirectoryTreeView* pane)
{
    CShellFolderTreeCtrl* tree = pane->GetTreeCtrl();
    tree->SetFocus();
    // A tree with no selection is only focused, not scrolled.
    if (tree->GetSelection().IsOk())
        tree->EnsureVisible(tree->GetSelection());
}

namespace {

// Gives the pane the focus; false when it is not there or not shown.
bool FocusPane(BrowserHost& host, Pane pane)
{
    switch (pane) {
    case Pane::AddressBar:
        if (CAddressBar* bar = host.GetAddressBar(); bar && bar->IsShownOnScreen()) {
            bar->GetHistoryCombo()->SetFocus();
            return true;
        }
        return false;
    case Pane::FolderTree:
        if (CLeftDirectoryTreeView* tree = host.GetLeftDirectoryTreeView(); tree && tree->IsShownOnScreen()) {
            FocusTree(tree);
            return true;
        }
        return false;
    case Pane::BuildList:
        if (CDragDropFileListView* list = host.GetDragDropFileListView(); list && list->IsShownOnScreen()) {
            FocusList(list->GetListCtrl(), list->GetListCtrl()->ListArea());
            return true;
        }
        return false;
    case Pane::RightList:
        if (CRightFileListView* list = host.GetRightFileListView(); list && list->IsShownOnScreen()) {
            FocusList(list->GetListCtrl(), list->GetListCtrl()->ListArea());
            return true;
        }
        return false;
    }
    // This is reached only for a value outside the enum's four panes.
    return false;
}

}  // namespace

void FocusNeighbourPane(BrowserHost& host, Pane from, bool forward)
{
    constexpr int kCount = 4;
    const int start = static_cast<int>(from);
    // Steps 1 to 3 try every other pane once and never the starting one.
    for (int step = 1; step < kCount; ++step) {
        // Going backwards adds kCount less the step, which subtracts the step modulo 4 without a
        // negative index. Example: from AddressBar (0) backwards, step 1 gives 3, RightList.
        const int index = (start + (forward ? step : kCount - step)) % kCount;
        if (FocusPane(host, static_cast<Pane>(index)))
            return;
    }
}

}  // namespace velmora
