#include "browser/ui/PaneFocus.h"

#include <wx/listctrl.h>

#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CShellFolderTreeCtrl.h"

namespace velmora {

void FocusList(wxListCtrl* list, wxWindow* rowArea)
{
    rowArea->SetFocus();
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (row >= 0)
        list->EnsureVisible(row);
}

void FocusTree(CLeftDirectoryTreeView* pane)
{
    CShellFolderTreeCtrl* tree = pane->GetTreeCtrl();
    tree->SetFocus();
    if (tree->GetSelection().IsOk())
        tree->EnsureVisible(tree->GetSelection());
}

}  // namespace velmora
