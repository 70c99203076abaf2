// The two splitters of the main window: the outer one holds the browser above the
// build list and remembers the proportion the user dragged its bar to; the inner one
// holds the folder tree beside the right-hand file list. A hidden pane leaves no bar
// to drag.
#pragma once
#include <wx/splitter.h>

class CDragDropSplitterWnd : public wxSplitterWindow {
public:
    explicit CDragDropSplitterWnd(wxWindow* parent);

    bool IsUserDragged() const { return userDragged_; }
    int GetKeptTop() const { return keptTop_; }
    int GetKeptBottom() const { return keptBottom_; }
    // The rows' heights now (0 for a hidden row).
    int GetTopHeight() const;
    int GetBottomHeight() const;
    // What the user's drag to `sashPosition` keeps.
    void RecordUserDrag(int sashPosition);

private:
    bool userDragged_ = false;
    // True from the release of the button that ends a drag of the bar until the
    // splitter has announced where the bar stopped.
    bool endingDrag_ = false;
    int keptTop_ = 0;
    int keptBottom_ = 0;
};

class CMainSplitterWnd : public wxSplitterWindow {
public:
    explicit CMainSplitterWnd(wxWindow* parent);
    // The tree column's width now (0 when hidden).
    int GetTreeWidth() const;
};
