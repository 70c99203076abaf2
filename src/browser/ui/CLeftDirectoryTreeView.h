// The left pane of the main window: the folder tree. Every navigation of the browser
// (address bar, Go menu, drops, Enter on a folder in the file list) ends in
// NavigateTo, which has the way to the path read beside the window, then walks the
// tree down to the path, expanding on the way; the tree's selection handler then
// refills the file list. Before the walk it notices when the tree has gone stale (a
// folder made or removed elsewhere) and reads the affected branch again.
// At start-up the way to the start folder is read the same way (StartAt), so the
// window shows at once whatever that folder holds or however slowly it answers. A walk
// whose way is still read gives way to a newer one, and to a click or key of the
// person's in the tree meanwhile.
#pragma once
#include <functional>
#include <memory>

#include <wx/panel.h>
#include <wx/treebase.h>

#include "browser/TreeWayReader.h"
#include "platform/ui/WindowReadings.h"

class BrowserDialogs;
class BrowserHost;
class CShellFolderTreeCtrl;

class CLeftDirectoryTreeView : public wxPanel {
public:
    // What runs once a walk is done: the item reached, invalid after "Path ... is not
    // accessible".
    using Reached = std::function<void(const wxTreeItemId& reached)>;

    // Without dialogs, plain message boxes are shown.
    CLeftDirectoryTreeView(wxWindow* parent, BrowserHost* host, velmora::Shell* shell,
                           std::unique_ptr<BrowserDialogs> dialogs = nullptr);
    ~CLeftDirectoryTreeView() override;

    CShellFolderTreeCtrl* GetTreeCtrl() const { return tree_; }
    // Drops what the tree's item menu still reads (its Properties): the window went.
    void DropReadings();

    // Walks the tree to the folder and selects it (empty: the computer), once its way
    // is read; a folder that is not there says "Path ... is not accessible". A goal
    // other than the folder itself (a dropped path, the nearest existing folder) is
    // found by the reading, and the file list's navigation path follows it there.
    void NavigateTo(const wxString& path, Reached reached = {},
                    velmora::WayPlaces::Goal goal = velmora::WayPlaces::Goal::kFolder);
    // Sets the file list's navigation path to the folder, then walks there.
    void GoTo(const wxString& path);
    // A dropped file or folder: goes to the folder, or to the folder holding the file.
    void GoToDropped(const wxString& path);
    // A typed path: when it is there, `found` runs and the tree goes there; else the
    // tree's stale branch is read again and `missing` runs. When it cannot be looked at
    // (the system gives no thread for it), a message says why and `unread` runs.
    void GoToTyped(const wxString& path, std::function<void()> found, std::function<void()> missing,
                   std::function<void()> unread = {});
    // Goes, once the way there is read beside the window, to the last folder (the
    // address bar's last text) if it is still there, to the computer if the text names
    // it, else to the desktop. A navigation meanwhile wins.
    void StartAt(const wxString& last, const wxString& desktop, const wxString& home);
    // Whether the start-up folder's way is still being read.
    bool IsStarting() const { return wayReading_ && purpose_ == Purpose::kStart; }
    // Whether a walk waits for its way to be read.
    bool IsReadingWay() const { return wayReading_; }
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
    enum class Purpose { kStart, kNavigate, kGoTo, kTyped };

    velmora::WayPlaces PlacesFor(velmora::WayPlaces::Goal goal, const wxString& target) const;
    void ReadWay(Purpose purpose, const velmora::WayPlaces& places);
    void OnWay(velmora::TreeWay way);
    // The way could not be read: says why, and nothing moves.
    void WayFailed(const wxString& message);
    // The computer's item; the root is filled first when it has not been.
    wxTreeItemId ComputerItem();
    // Walks to the path and selects it, or says it is not accessible.
    wxTreeItemId Walk(const wxString& path);
    // Checks the tree against what was read of the path; when they disagree it reads
    // again the deepest branch shown on the path of an existing folder, or the branch
    // of the list's folder (`anchor`) when the path is gone.
    void FreshenStaleBranch(const wxString& path, bool exists, const wxString& anchor);
    void SelectAndShow(const wxTreeItemId& item);

    BrowserHost* host_;
    std::unique_ptr<BrowserDialogs> dialogs_;
    CShellFolderTreeCtrl* tree_ = nullptr;
    // The folder whose branch was read again last because the tree had gone stale.
    wxString anchorPath_;
    // The walk waiting for its way.
    unsigned wayGeneration_ = 0;
    bool wayReading_ = false;
    Purpose purpose_ = Purpose::kNavigate;
    velmora::WayPlaces::Goal goal_ = velmora::WayPlaces::Goal::kFolder;
    unsigned ownMovesAtRequest_ = 0;
    Reached reached_;
    std::function<void()> found_;
    std::function<void()> missing_;
    std::function<void()> unread_;
    velmora::TreeWayReader wayReader_;
};
