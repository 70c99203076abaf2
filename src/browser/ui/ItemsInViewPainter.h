// Paints the items of a generic list control in its icon, small icon and list layouts,
// only those that the window shows.
//
// The generic control draws every item at every paint in those layouts, and drawing a
// name lays its text out even where it is clipped away: with ten thousand files in a
// folder a single paint took half a second. This painter draws what the control draws
// (selection, icon, name, focus frame) for the items in view and leaves the details
// layout to the control.
//
// Each item's icon comes from the rows' source as the item is painted: the items hold
// the plain file icon (every icon takes the same place), so that filling the control
// never looks up the type of every file, only of those shown.
#pragma once
#include <wx/listctrl.h>

namespace velmora {

class ListRowSource;

class ItemsInViewPainter {
public:
    // The icon each item holds: its place in the layout, not the one painted.
    static constexpr int kPlaceholderIcon = 0;

    // Paints `area`, the window in which `list` shows its items, from now on, with the
    // icons `rows` gives.
    ItemsInViewPainter(wxListCtrl* list, wxWindow* area, ListRowSource* rows);
    ~ItemsInViewPainter();
    ItemsInViewPainter(const ItemsInViewPainter&) = delete;
    ItemsInViewPainter& operator=(const ItemsInViewPainter&) = delete;

private:
    void OnPaint(wxPaintEvent& event);
    struct ItemParts {
        wxRect icon;
        wxRect label;
        wxRect highlight;  // the selection's mark and the focus frame
    };

    void PaintItem(wxDC& dc, long item, long current, bool focused) const;
    ItemParts Layout(wxDC& dc, long item, const wxString& text, const wxSize& icon) const;

    wxListCtrl* list_;
    wxWindow* area_;
    ListRowSource* rows_;
};

}  // namespace velmora
