// The build list's virtual report list control: it draws the rows of its view's store
// on demand, keeps a flag while it holds the keyboard focus, and hands dropped files
// and folders to its view.
#pragma once
#include <wx/listctrl.h>

class CDragDropFileListView;

class CDragDropFileListCtrl : public wxListCtrl {
public:
    // A control that does not accept drops leaves dropped files to whatever is below it.
    CDragDropFileListCtrl(CDragDropFileListView* view, wxWindowID id, bool acceptsDrops = true);

    // True while the control holds the keyboard focus; the main frame reads it to
    // decide which list a build comes from.
    bool HasFocus() const { return hasFocus_; }
    // The window that takes the focus, the keys and the mouse in the list.
    wxWindow* ListArea() const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    int OnGetItemColumnImage(long item, long column) const override;

private:
    CDragDropFileListView* view_;
    bool hasFocus_ = false;
};
