// The right-hand file list's list control: it draws the rows of its view's listing on
// demand, keeps a flag while it holds the keyboard focus, and hands dropped paths to
// its view.
#pragma once
#include "filelists/ui/FileListCtrlBase.h"

class CRightFileListView;

class CRightFileListCtrl : public velmora::FileListCtrlBase {
public:
    CRightFileListCtrl(CRightFileListView* view, wxWindowID id);
};
