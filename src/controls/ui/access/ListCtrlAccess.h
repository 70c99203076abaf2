// A list control read by screen readers: its rows (in the details layout a table of
// cells under the column headers, in the icon and list layouts a list), its selection
// and its focused row, with an event naming the row each time the focus or the
// selection moves. Owned by the list control; made once its list area exists.
// The rows may be shown by another window than the list's own (an icon grid that takes
// the list's rows and states): they read as a list there, each where that window puts
// it.
#pragma once
#include <functional>
#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxListCtrl;
class wxWindow;
class wxListEvent;
class wxFocusEvent;

namespace velmora::access {

class ItemsAccessible;

class ListCtrlAccess {
public:
    // `area` is the window that draws the rows and takes the focus. Where that is not
    // the list's own, `rowRect` places each row in the area's client coordinates.
    ListCtrlAccess(wxListCtrl* list, wxWindow* area, const wxString& name,
                   std::function<wxRect(int row)> rowRect = {});
    ~ListCtrlAccess();
    ListCtrlAccess(const ListCtrlAccess&) = delete;
    ListCtrlAccess& operator=(const ListCtrlAccess&) = delete;

    // The rows were filled again, their order changed, or the layout changed.
    void RowsChanged();
    void SetName(const wxString& name);

private:
    void OnFocused(wxListEvent& event);
    void OnSelection(wxListEvent& event);
    void OnAreaFocus(wxFocusEvent& event);
    void Bind(bool bind);

    wxListCtrl* list_;
    wxWindow* area_;
    std::unique_ptr<ItemsAccessible> accessible_;
    bool selectionPending_ = false;
};

}  // namespace velmora::access
