// The explorer-like main window: the folder tree and the current folder's file list
// side by side on top, the drag-and-drop build list below.
#pragma once
#include <wx/frame.h>

class wxSplitterWindow;
class wxWindow;

class CMainFrame : public wxFrame {
public:
    static constexpr const char* kTitle = "Velmora PDF Manager (Standard Edition)";

    CMainFrame();

    wxSplitterWindow* GetOuterSplitter() const { return outerSplitter_; }
    wxSplitterWindow* GetInnerSplitter() const { return innerSplitter_; }
    wxWindow* GetTreePane() const { return treePane_; }
    wxWindow* GetRightListPane() const { return rightListPane_; }
    wxWindow* GetBuildListPane() const { return buildListPane_; }

private:
    void CreatePanes();

    wxSplitterWindow* outerSplitter_ = nullptr;  // rows: top panes / build list
    wxSplitterWindow* innerSplitter_ = nullptr;  // columns: tree / right file list
    wxWindow* treePane_ = nullptr;
    wxWindow* rightListPane_ = nullptr;
    wxWindow* buildListPane_ = nullptr;
};
