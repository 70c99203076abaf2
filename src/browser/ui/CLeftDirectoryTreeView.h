// The left pane of the main window: the folder tree. Every navigation of the browser
// (address bar, Go menu, drops, Enter on a folder in the file list) ends in
// NavigateTo, which walks the tree down to the path, expanding on the way; the tree's
// selection handler then refills the file list. It also notices when the tree has gone
// stale (a folder made or removed elsewhere) and reads the affected branch again.
// At start-up the way to the start folder is read beside the window first (StartAt),
// so the window shows at once whatever that folder holds or however slowly it answers;
// the walk runs when the reading is done, unless the person went elsewhere meanwhile.
#pragma once
#include <memory>

#include <wx/panel.h>
#include <wx/treebase.h>

#include "browser/StartBranchReader.h"
#include "platform/ui/UiCaller.h"

class BrowserDialogs;
class BrowserHost;
class CShellFolderTreeCtrl;

class CLeftDirectoryTreeView : public wxPanel {
public:
    // Without dialogs, plain message boxes are shown.
    CLeftDirectoryTreeView(wxWindow* parent, BrowserHost* host, velmora::Shell* shell,
                           std::unique_ptr<BrowserDialogs> dialogs = nullptr);
    ~CLeftDirectoryTreeView() override;

    CShellFolderTreeCtrl* GetTreeCtrl() const { return tree_; }

    // Walks the tree to the folder and selects it (empty: the computer); the item
    // reached, or an invalid one after "Path ... is not accessible".
    wxTreeItemId NavigateTo(const wxString& path);
    // Sets the file list's navigation path to the folder, then walks there.
    wxTreeItemId GoTo(const wxString& path);
    // Goes, once the way there is read beside the window, to the last folder (the
    // address bar's last text) if it is still there, to the computer if the text names
    // it, else to the desktop. A navigation meanwhile wins.
    void StartAt(const wxString& last, const wxString& desktop, const wxString& home);
    // Whether the start-up folder's way is still being read.
    bool IsStarting() const { return starting_; }
    // Checks the tree against the file system for the path; when they disagree it reads
    // again the deepest branch shown on the path of an existing folder, or the branch of
    // the file list's folder when the path is gone.
    void SetCurrentPath(const wxString& path);
    // The item of the path, expanding on the way without selecting; invalid when the
    // tree has none.
    wxTreeItemId FindPathItem(const wxString& path);
    // The item of the path among the siblings starting at `first`, going deeper.
    wxTreeItemId FindAndExpand(const wxTreeItemId& first, const wxString& path, bool select);
    // The deepest item on the way to `path` (the path itself when shown), expanding the
    // items above it; `select` selects each item passed on the way. `reached` tells
    // whether that item is the path's own.
    wxTreeItemId DeepestOnPath(const wxTreeItemId& first, const wxString& path, bool select,
                               bool* reached = nullptr);

private:
    // The computer's item; the root is filled first when it has not been.
    wxTreeItemId ComputerItem();
    // NavigateTo without looking whether the tree has gone stale.
    wxTreeItemId Walk(const wxString& path);
    void OnStartBranch(velmora::StartBranch branch);
    void SelectAndShow(const wxTreeItemId& item);

    BrowserHost* host_;
    std::unique_ptr<BrowserDialogs> dialogs_;
    CShellFolderTreeCtrl* tree_ = nullptr;
    // The folder whose branch was read again last because the tree had gone stale.
    wxString anchorPath_;
    unsigned startGeneration_ = 0;
    bool starting_ = false;
    wxTreeItemId selectionAtStart_;
    velmora::UiCallOwner uiCalls_;
    velmora::StartBranchReader startReader_;
};
