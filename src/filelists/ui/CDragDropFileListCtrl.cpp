#include "filelists/ui/CDragDropFileListCtrl.h"

#include <wx/dnd.h>

#include "filelists/BuildListColumns.h"
#include "filelists/BuildListSort.h"
#include "filelists/ui/CDragDropFileListView.h"

namespace {

// Hands every dropped path to the view, which decides what each one is.
class BuildListDropTarget : public wxFileDropTarget {
public:
    explicit BuildListDropTarget(CDragDropFileListView* view) : view_(view) {}

    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) override
    {
        view_->OnDroppedPaths(std::vector<wxString>(paths.begin(), paths.end()));
        return true;
    }

private:
    CDragDropFileListView* view_;
};

}  // namespace

CDragDropFileListCtrl::CDragDropFileListCtrl(CDragDropFileListView* view, wxWindowID id, bool acceptsDrops)
    : wxListCtrl(view, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES),
      view_(view)
{
    if (acceptsDrops)
        SetDropTarget(new BuildListDropTarget(view));
    ListArea()->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        hasFocus_ = true;
        event.Skip();
    });
    ListArea()->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        hasFocus_ = false;
        event.Skip();
    });
}

wxWindow* CDragDropFileListCtrl::ListArea() const
{
    // The generic list control draws its rows in a child window of its own, which
    // takes the focus and the keys; the header is its other child.
    for (wxWindow* child : GetChildren()) {
        if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin))
            return child;
    }
    return const_cast<CDragDropFileListCtrl*>(this);
}

wxString CDragDropFileListCtrl::OnGetItemText(long item, long column) const
{
    return view_->ColumnText(static_cast<int>(item), static_cast<int>(column));
}

int CDragDropFileListCtrl::OnGetItemImage(long item) const
{
    return OnGetItemColumnImage(item, 0);
}

int CDragDropFileListCtrl::OnGetItemColumnImage(long item, long column) const
{
    velmora::FileItemStore& store = view_->GetStore();
    if (column != 0 || item < 0 || item >= store.GetCount())
        return -1;
    velmora::FileListItem& record = store.GetItem(item);
    store.EnsureTypeKnown(record);
    return record.iconIndex;
}
