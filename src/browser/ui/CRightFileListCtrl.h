// The right-hand file list's virtual list control: it draws the rows of its view's
// listing on demand, keeps a flag while it holds the keyboard focus, and hands dropped
// paths to its view.
#pragma once
#include <wx/listctrl.h>

class CRightFileListView;

class CRightFileListCtrl : public wxListCtrl {
public:
    CRightFileListCtrl(CRightFileListView* view, wxWindowID id);

    // True while the control holds the keyboard focus; the main frame reads it to
    // choose the build source and the pane to give the focus back to.
    bool HasFocus() const { return hasFocus_; }
    // The window that takes the focus, the keys and the mouse in the list.
    wxWindow* ListArea() const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    int OnGetItemColumnImage(long item, long column) const override;

private:
    CRightFileListView* view_;
    bool hasFocus_ = false;
};
