#include "browser/ui/CRightFileListCtrl.h"

#include <wx/dnd.h>

#include "browser/ui/CRightFileListView.h"

namespace {

class RightListDropTarget : public wxFileDropTarget {
public:
    explicit RightListDropTarget(CRightFileListView* view) : view_(view) {}

    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) override
    {
        view_->OnDroppedPaths(std::vector<wxString>(paths.begin(), paths.end()));
        return true;
    }

private:
    CRightFileListView* view_;
};

}  // namespace

CRightFileListCtrl::CRightFileListCtrl(CRightFileListView* view, wxWindowID id)
    : wxListCtrl(view, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_EDIT_LABELS),
      view_(view)
{
    SetDropTarget(new RightListDropTarget(view));
    ListArea()->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        hasFocus_ = true;
        event.Skip();
    });
    ListArea()->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        hasFocus_ = false;
        event.Skip();
    });
}

wxWindow* CRightFileListCtrl::ListArea() const
{
    // The generic list control draws its rows in a child window of its own, which
    // takes the focus and the keys; the header is its other child.
    for (wxWindow* child : GetChildren()) {
        if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin))
            return child;
    }
    return const_cast<CRightFileListCtrl*>(this);
}

wxString CRightFileListCtrl::OnGetItemText(long item, long column) const
{
    return view_->GetCellText(static_cast<int>(item), static_cast<int>(column));
}

int CRightFileListCtrl::OnGetItemImage(long item) const
{
    return OnGetItemColumnImage(item, 0);
}

int CRightFileListCtrl::OnGetItemColumnImage(long item, long column) const
{
    return column == 0 ? view_->GetRowIcon(static_cast<int>(item)) : -1;
}
