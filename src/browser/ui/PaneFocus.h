// Small pieces the browser's panes share: giving the focus to a pane with its current
// row or item in view, and a drop target that hands the dropped paths on.
#pragma once
#include <functional>
#include <vector>

#include <wx/dnd.h>

class CLeftDirectoryTreeView;
class wxListCtrl;

namespace velmora {

// Focuses the list (its row area) and scrolls its first selected and focused row into view.
void FocusList(wxListCtrl* list, wxWindow* rowArea);
// Focuses the folder tree and scrolls its selected item into view.
void FocusTree(CLeftDirectoryTreeView* pane);

class PathDropTarget : public wxFileDropTarget {
public:
    using Handler = std::function<void(const std::vector<wxString>&)>;
    explicit PathDropTarget(Handler handler) : handler_(std::move(handler)) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) override
    {
        handler_(std::vector<wxString>(paths.begin(), paths.end()));
        return true;
    }

private:
    Handler handler_;
};

}  // namespace velmora
