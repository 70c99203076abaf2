// Small pieces the browser's panes share: giving the focus to a pane with its current
// row or item in view.
#pragma once
#include <wx/window.h>

class CLeftDirectoryTreeView;
class wxListCtrl;

namespace velmora {

// Focuses the list (its row area) and scrolls its first selected and focused row into view.
void FocusList(wxListCtrl* list, wxWindow* rowArea);
// Focuses the folder tree and scrolls its selected item into view.
void FocusTree(CLeftDirectoryTreeView* pane);

}  // namespace velmora
