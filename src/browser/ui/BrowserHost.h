// What the browser's panes ask of the main window: the other panes, the build, the
// settings sheet, the subfolder switch, the status bar and the end of a requested
// build. The main frame implements it; window tests use a fake.
#pragma once
#include <wx/string.h>

class CAddressBar;
class CBuildingDlg;
class CDragDropFileListView;
class CLeftDirectoryTreeView;
class CRightFileListView;

class BrowserHost {
public:
    virtual ~BrowserHost() = default;

    // ---- the panes; the address bar and the build list may be null (not made or hidden)
    virtual CRightFileListView* GetRightFileListView() = 0;
    virtual CLeftDirectoryTreeView* GetLeftDirectoryTreeView() = 0;
    virtual CAddressBar* GetAddressBar() = 0;
    virtual CDragDropFileListView* GetDragDropFileListView() = 0;

    // ---- commands the right-hand list passes on
    // Builds all (true) or the selected files of the right-hand list, whichever list
    // holds the focus.
    virtual void StartBuildOfRightList(bool allFiles) = 0;
    virtual void OpenSettings() = 0;
    virtual bool IsRecursiveBuild() const = 0;
    virtual void ToggleRecursiveBuild() = 0;

    // ---- status bar
    // Shows the totals and the selection of the current build source.
    virtual void UpdateStatusBar() = 0;
    // A context menu's help text for the highlighted item; empty clears it.
    virtual void ShowMenuHelp(const wxString& text) = 0;

    // ---- a build the file manager requested with a request file
    // Overrides the build mode and destination name for this one build.
    virtual void PrepareShellInvokeBuild(const CBuildingDlg& request, int launchMode) = 0;
    // Builds from the request's files, then closes the main window.
    virtual void StartShellInvokeBuild() = 0;
    // The request could not be read, or names no destination: closes the main window,
    // and the program ends with a failed build's exit status.
    virtual void CloseOnRefusedRequest() = 0;

    // Clears the drag-source flags of the build list and the tool lists after a drop.
    virtual void ClearOtherDragSourceFlags() = 0;
};
