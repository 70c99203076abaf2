#include "browser/ui/CRightFileListCtrl.h"

#include "browser/ui/CRightFileListView.h"
#include "filelists/ui/PathDropTarget.h"

CRightFileListCtrl::CRightFileListCtrl(CRightFileListView* view, wxWindowID id)
    : FileListCtrlBase(view, id, wxLC_REPORT | wxLC_VIRTUAL | wxLC_EDIT_LABELS, view)
{
    SetDropTarget(new velmora::PathDropTarget([view](const std::vector<wxString>& paths) { view->OnDroppedPaths(paths); }));
}
