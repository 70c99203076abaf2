// Small pieces the browser's panes share: giving the focus to a pane with its current
// row or item in view, and Tab's round of the main window's panes.
#pragma once
#include <wx/window.h>

class BrowserHost;
class CLeftDirectoryTreeView;
class wxListCtrl;

namespace velmora {

// Focuses the list (its row area) and scrolls its first selected and focused row into view.
void FocusList(wxListCtrl* list, wxWindow* rowArea);
// Focuses the folder tree and scrolls its selected item into view.
void FocusTree(CLeftDirectoryTreeView* pane);

// The main window's panes in the order Tab goes round them; Shift+Tab goes the other way.
enum class Pane { AddressBar, FolderTree, BuildList, RightList };
// Tab (forward) or Shift+Tab in `from`: the focus goes to the next showing pane that way.
void FocusNeighbourPane(BrowserHost& host, Pane from, bool forward);

}  // namespace velmora
