// The folder tree of the main window's left pane. Selecting a folder fills the
// right-hand file list with it, shows it in the address bar and updates the status
// bar; during a navigation only the target folder is listed, not the levels passed on
// the way. Items offer the file commands of a file manager on the right mouse button;
// Tab, F5 and drops of files or folders are handled.
#pragma once
#include <memory>

#include "browser/ui/CShellContextMenu.h"
#include "browser/ui/CShellTreeCtrl.h"

class BrowserDialogs;
class BrowserHost;

class CShellFolderTreeCtrl : public CShellTreeCtrl {
public:
    CShellFolderTreeCtrl(wxWindow* parent, wxWindowID id, long style, BrowserHost* host, velmora::Shell* shell,
                         BrowserDialogs* dialogs);

    // The path of the item selected last (empty for the computer); before the first
    // selection the desktop folder.
    wxString GetCurrentPath() const { return currentPath_; }
    // Counts the clicks and keys in the tree: the person's own moves, which a walk
    // still waiting for its way gives way to.
    unsigned OwnMoves() const { return ownMoves_; }
    // Whether the text names the computer folder, case ignored.
    static bool IsComputerFolderName(const wxString& text);
    // A tree item's path or the computer's name goes into the address bar's history.
    void ShowInAddressBar(const wxString& text);

    // The context menu of an item (none when it would be empty); with Ctrl held the
    // commands are grouped in a "&Shell" submenu.
    std::unique_ptr<wxMenu> CreateItemMenu(const wxTreeItemId& item, bool ctrlDown);
    // Shows the context menu of an item at a point in client coordinates.
    void ShowItemMenu(const wxTreeItemId& item, const wxPoint& point, bool ctrlDown);
    // Runs a command of the item menu; the file list is refreshed after a move to the trash.
    void RunShellCommand(int id);
    // Drops what the item menu still reads (its Properties): the window went.
    void DropReadings() { shellMenu_.DropReadings(); }
    void OnDroppedPaths(const std::vector<wxString>& paths);

private:
    void OnSelectionChanged(wxTreeEvent& event);
    void OnKeyDown(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void RefillFromFolder(const wxString& path);
    void ClearNavigationPath();

    BrowserHost* host_;
    CShellContextMenu shellMenu_;
    wxString currentPath_;
    unsigned ownMoves_ = 0;
};
