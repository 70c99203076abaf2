// What the build list asks of the main window and of the panes beside it. The main
// frame implements it; window tests use a fake.
#pragma once
#include <wx/string.h>

class BuildListHost {
public:
    virtual ~BuildListHost() = default;
    // Starts a build of all entries (true) or of the selected entries of the build list,
    // whichever list holds the focus.
    virtual void StartBuildOfBuildList(bool allEntries) = 0;
    // Opens the settings sheet.
    virtual void OpenSettings() = 0;
    // Makes the build list the build source of the right-hand list's accessors and
    // shows its totals in the status bar.
    virtual void UseBuildListAsBuildSource() = 0;
    // Shows the totals and the selection of the current build source in the status bar.
    virtual void ShowStatusTotals() = 0;
    // Tab (forward) or Shift+Tab: the focus goes to the main window's next or previous pane.
    virtual void FocusNextPane(bool forward) = 0;
    // Clears the drag-source flags of the other lists after a drop on the build list.
    virtual void ClearOtherDragSourceFlags() = 0;
    // The folder the right-hand list shows (empty: none), where the file chooser of
    // "Add files" opens.
    virtual wxString FolderShown() const { return wxString(); }
};
