// Adds to a list of the build-list family the way a drop does, and waits until the
// records are read beside the window and show as rows.
#pragma once
#include <vector>

#include <wx/string.h>

#include "filelists/ui/CDragDropFileListView.h"
#include "support/ui/UserInput.h"

namespace velmora::test {

// Drops the paths on the list (as its drop target hands them over); false when the
// rows did not come.
inline bool DropOnList(CDragDropFileListView* view, const std::vector<wxString>& paths)
{
    view->OnDroppedPaths(paths);
    return WaitUntil([view] { return !view->IsAddingPaths(); });
}

}  // namespace velmora::test
