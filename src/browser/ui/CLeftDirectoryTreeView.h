// The left pane of the main window: the folder tree. Every navigation of the browser
// (address bar, Go menu, drops, start-up, Enter on a folder in the file list) ends in
// NavigateTo, which walks the tree down to the path, expanding on the way; the tree's
// selection handler then refills the file list. It also notices when the tree has gone
// stale (a folder made or removed elsewhere) and reads the affected branch again.
#pragma once
#include <memory>

#include <wx/panel.h>
#include <wx/treebase.h>

class BrowserDialogs;
class BrowserHost;
class CShellFolderTreeCtrl;

namespace velmora {
class Shell;
}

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
    wxTreeItemId ComputerItem() const;
    void SelectAndShow(const wxTreeItemId& item);

    BrowserHost* host_;
    std::unique_ptr<BrowserDialogs> dialogs_;
    CShellFolderTreeCtrl* tree_ = nullptr;
    // The folder whose branch was read again last because the tree had gone stale.
    wxString anchorPath_;
};
