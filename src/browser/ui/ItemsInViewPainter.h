// Paints the icon grid's items that its window shows, as a file manager does: the
// selection's mark, the icon, the name cut with an ellipsis to the cell (up to two lines
// under a large icon, one line beside a small one) and the focused item's frame.
//
// Each item's name and icon are asked of the rows' source only as the item is painted:
// filling a folder never looks up the type of every file, nor measures every name.
#pragma once
#include <functional>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxImageList;
class wxWindow;

namespace velmora {

class IconGridLayout;
class ListRowSource;

class ItemsInViewPainter {
public:
    // Paints in `area` the items that `rows` names and gives icons for.
    ItemsInViewPainter(wxWindow* area, ListRowSource* rows) : area_(area), rows_(rows) {}

    struct ItemLook {
        std::function<bool(int item)> selected;
        int current = -1;      // the focused item
        bool focused = false;  // the area holds the keyboard focus
    };
    // Paints the items of `layout` that meet the `update` rectangle (client coordinates).
    void Paint(wxDC& dc, const IconGridLayout& layout, wxImageList* images, const wxRect& update,
               const ItemLook& look) const;

    // Where the name lies in an item's cell: where a rename box goes.
    static wxRect LabelArea(const IconGridLayout& layout, const wxRect& cell, const wxSize& icon, int lineHeight);
    // The space around an icon and a name inside a cell.
    static constexpr int kPadding = 4;

private:
    void PaintItem(wxDC& dc, const IconGridLayout& layout, wxImageList* images, int item, const ItemLook& look) const;

    wxWindow* area_;
    ListRowSource* rows_;
};

}  // namespace velmora
