/*
 * Builds the virtual report control with row and column rules. When asked, it also adds a drop
 * target that forwards every dropped path list to the owning view's OnDroppedPaths.
 */
#include "filelists/ui/CDragDropFileListCtrl.h"

#include "filelists/ui/CDragDropFileListView.h"
#include "filelists/ui/PathDropTarget.h"

CDragDropFileListCtrl::CDragDropFileListCtrl(CDragDropFileListView* view, wxWindowID id, bool acceptsDrops)
    : FileListCtrlBase(view, id, wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES, view)
{
    if (acceptsDrops)
        SetDropTarget(NewDropTarget(view));
}

wxDropTarget* CDragDropFileListCtrl::NewDropTarget(CDragDropFileListView* view)
{
    // The view decides what each dropped path is.
    return new velmora::PathDropTarget([view](const std::vector<wxString>& paths) { view->OnDroppedPaths(paths); });
}
