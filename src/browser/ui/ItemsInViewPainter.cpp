#include "browser/ui/ItemsInViewPainter.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "filelists/ui/FileListCtrlBase.h"

namespace velmora {

ItemsInViewPainter::ItemsInViewPainter(wxListCtrl* list, wxWindow* area, ListRowSource* rows)
    : list_(list), area_(area), rows_(rows)
{
    area_->Bind(wxEVT_PAINT, &ItemsInViewPainter::OnPaint, this);
}

ItemsInViewPainter::~ItemsInViewPainter()
{
    // The list area outlives the control that holds this painter.
    area_->Unbind(wxEVT_PAINT, &ItemsInViewPainter::OnPaint, this);
}

void ItemsInViewPainter::OnPaint(wxPaintEvent& event)
{
    if (list_->InReportView()) {
        event.Skip();
        return;
    }
    // Once its items changed, the control lays them out again at idle time; until then
    // every question about an item's place lays all of them out again (the control's
    // own painting waits for that idle time instead). Lay them out once, now, as idle
    // time would: it asks for one more paint, which finds them in place.
    list_->OnInternalIdle();
    wxPaintDC dc(area_);
    dc.SetBackground(wxBrush(list_->GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(list_->GetFont());

    // Item rectangles are in window coordinates, already moved by the scroll position.
    const wxRect view = area_->GetUpdateRegion().GetBox();
    const bool focused = wxWindow::FindFocus() == area_;
    const long current = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    const long count = list_->GetItemCount();
    for (long item = 0; item < count; ++item) {
        wxRect bounds;
        if (list_->GetItemRect(item, bounds, wxLIST_RECT_BOUNDS) && bounds.Intersects(view))
            PaintItem(dc, item, current, focused);
    }
}

void ItemsInViewPainter::PaintItem(wxDC& dc, long item, long current, bool focused) const
{
    wxListItem info;
    info.SetId(item);
    info.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_STATE);
    info.SetStateMask(wxLIST_STATE_SELECTED);
    list_->GetItem(info);
    const bool selected = (info.GetState() & wxLIST_STATE_SELECTED) != 0;
    const bool large = list_->HasFlag(wxLC_ICON);
    wxImageList* images = list_->GetImageList(large ? int(wxIMAGE_LIST_NORMAL) : int(wxIMAGE_LIST_SMALL));
    const int icon = rows_->GetRowIcon(static_cast<int>(item));
    const int image = images && icon >= 0 && icon < images->GetImageCount() ? icon : -1;
    wxSize iconSize;
    if (image >= 0)
        images->GetSize(image, iconSize.x, iconSize.y);
    const ItemParts parts = Layout(dc, item, info.GetText(), iconSize);

    if (selected) {
        int flags = wxCONTROL_SELECTED;
        if (focused)
            flags |= wxCONTROL_FOCUSED;
        if (item == current)
            flags |= wxCONTROL_CURRENT;
        wxRendererNative::Get().DrawItemSelectionRect(area_, dc, parts.highlight, flags);
        dc.SetTextForeground(
            wxSystemSettings::GetColour(focused ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXHIGHLIGHTTEXT));
    } else {
        dc.SetTextForeground(list_->GetForegroundColour());
    }
    if (image >= 0)
        images->Draw(image, dc, parts.icon.x, parts.icon.y, wxIMAGELIST_DRAW_TRANSPARENT);
    {
        wxDCClipper clip(dc, parts.label);
        dc.DrawText(info.GetText(), parts.label.x, parts.label.y);
    }
    if (item == current && focused)
        wxRendererNative::Get().DrawFocusRect(area_, dc, parts.highlight, selected ? int(wxCONTROL_SELECTED) : 0);
}

ItemsInViewPainter::ItemParts ItemsInViewPainter::Layout(wxDC& dc, long item, const wxString& text,
                                                         const wxSize& icon) const
{
    // The rectangles the control itself gives each part of an item: the list layout
    // puts the icon before the name and marks the whole item; the icon layouts centre
    // the icon above the name and mark the name alone.
    wxRect bounds;
    list_->GetItemRect(item, bounds, wxLIST_RECT_BOUNDS);
    ItemParts parts;
    if (list_->HasFlag(wxLC_LIST)) {
        parts.icon = wxRect(bounds.GetPosition() + wxPoint(2, 2), icon);
        const int labelX = icon.x > 0 ? bounds.x + 7 + icon.x : bounds.x + 2;
        parts.label = wxRect(labelX, bounds.y + 2, bounds.GetRight() + 1 - labelX, bounds.height - 2);
        parts.highlight = bounds;
        return parts;
    }
    const wxSize extent = dc.GetTextExtent(text);
    parts.icon = wxRect(wxPoint(bounds.x + (bounds.width - icon.x) / 2, bounds.y + 4), icon);
    const int labelX = std::max(bounds.x + 2, bounds.x + (bounds.width - extent.x) / 2);
    parts.label = wxRect(labelX, bounds.GetBottom() + 1 - extent.y, std::min(extent.x, bounds.width - 4), extent.y);
    parts.highlight = wxRect(parts.label).Inflate(2);
    return parts;
}

}  // namespace velmora
