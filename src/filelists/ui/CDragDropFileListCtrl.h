// The build list's virtual report list control: it draws the rows of its view's store
// on demand, keeps a flag while it holds the keyboard focus, and hands dropped files
// and folders to its view.
#pragma once
#include "filelists/ui/FileListCtrlBase.h"

class CDragDropFileListView;
class wxDropTarget;

class CDragDropFileListCtrl : public velmora::FileListCtrlBase {
public:
    // A control that does not accept drops leaves dropped files to whatever is below it.
    CDragDropFileListCtrl(CDragDropFileListView* view, wxWindowID id, bool acceptsDrops = true);

    // A drop target that hands dropped files and folders to the view, for windows
    // around a list (a page) whose drops the list takes.
    static wxDropTarget* NewDropTarget(CDragDropFileListView* view);
};
