/*
 * Paints each item the layout puts in view whose cell meets the update rectangle, asking the row
 * source for that item's icon and first-column text only then. PaintItem takes the icon size from
 * the image list and the label rectangle from LabelArea. It fits the name to the label width with
 * FitName, then draws the selection mark through the native renderer, the icon and the text lines
 * clipped to the cell. LabelArea is static and needs no painter state.
 */
#include "browser/ui/ItemsInViewPainter.h"

#include <algorithm>
#include <vector>

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "browser/ui/IconGridLayout.h"
#include "filelists/ui/FileListCtrlBase.h"

namespace velmora {

namespace {

// The name in up to `lines` lines of `width`: broken after a space, dash, underscore or
// dot where one lies in the first line, else where the line is full; the last line cut
// with an ellipsis.
std::vector<wxString> FitName(wxDC& dc, const wxString& name, int width, int lines)
{
    std::vector<wxString> fitted;
    wxString rest = name;
    while (lines-- > 1 && dc.GetTextExtent(rest).x > width) {
        wxArrayInt widths;
        dc.GetPartialTextExtents(rest, widths);
        size_t fits = 0;
        // widths[i] is the extent of the first i+1 characters, so this counts the characters that
        // fit in the width.
        while (fits < widths.size() && widths[fits] <= width)
            ++fits;
        // At least one character goes on each line, so a cell narrower than one character still
        // moves on through the name.
        fits = std::max<size_t>(fits, 1);
        size_t cut = fits;
        // This searches back from the last fitting character for a break character and keeps it on
        // the first line; the name's first character is never a break. Example: if "report_fi"
        // fits, the cut falls after "_", giving "report_" and "final.pdf".
        for (size_t at = fits; at > 1; --at) {
            if (wxString(" -_.").Find(rest[at - 1]) != wxNOT_FOUND) {
                cut = at;
                break;
            }
        }
        fitted.push_back(rest.Left(cut));
        rest = rest.Mid(cut);
    }
    // The remaining text is shortened with an end ellipsis when it is wider than the width,
    // whether or not any lines were broken off.
    fitted.push_back(wxControl::Ellipsize(rest, dc, wxELLIPSIZE_END, width));
    return fitted;
}

}  // namespace

wxRect ItemsInViewPainter::LabelArea(const IconGridLayout& layout, const wxRect& cell, const wxSize& icon,
                                     int lineHeight)
{
    // Above: the label starts below the top padding, the icon and another padding, spans the cell
    // less padding on each side, and runs down to the cell bottom less padding.
    if (layout.IconsAbove())
        return wxRect(cell.x + kPadding, cell.y + 2 * kPadding + icon.y, cell.width - 2 * kPadding,
                      cell.GetBottom() + 1 - kPadding - (cell.y + 2 * kPadding + icon.y));
    // Beside: the label starts after the icon with padding on both sides, is one text line high,
    // is centred vertically and ends one padding before the cell's right edge.
    const int x = cell.x + 2 * kPadding + icon.x;
    return wxRect(x, cell.y + (cell.height - lineHeight) / 2, cell.GetRight() + 1 - kPadding - x, lineHeight);
}

void ItemsInViewPainter::Paint(wxDC& dc, const IconGridLayout& layout, wxImageList* images, const wxRect& update,
                               const ItemLook& look) const
{
    // Only items from the first to one past the last in view are visited, so the work follows the
    // window's size, not the number of rows.
    const int end = layout.EndOfView();
    for (int item = layout.FirstInView(); item < end; ++item) {
        if (layout.CellRect(item).Intersects(update))
            PaintItem(dc, layout, images, item, look);
    }
}

void ItemsInViewPainter::PaintItem(wxDC& dc, const IconGridLayout& layout, wxImageList* images, int item,
                                   const ItemLook& look) const
{
    const wxRect cell = layout.CellRect(item);
    const int icon = rows_->GetRowIcon(item);
    // An icon index the image list lacks draws no icon, but the label is still placed after the
    // icon's space.
    const int image = images && icon >= 0 && icon < images->GetImageCount() ? icon : -1;
    wxSize iconSize;
    // The icon size is read from image 0, since every image in a wxImageList has one size. With no
    // image list the size stays zero and the label starts at the padding.
    if (images)
        images->GetSize(0, iconSize.x, iconSize.y);
    const int lineHeight = dc.GetCharHeight();
    const wxRect label = LabelArea(layout, cell, iconSize, lineHeight);
    const std::vector<wxString> lines =
        FitName(dc, rows_->GetCellText(item, 0), label.width, layout.IconsAbove() ? 2 : 1);

    // The icon layouts mark the name alone, centred under the icon; the list layouts the
    // whole cell.
    wxRect highlight = cell;
    std::vector<wxPoint> at;
    if (layout.IconsAbove()) {
        // The widest fitted line sets the mark's width so that it is centred under the icon;
        // Inflate(2) adds a margin around the text.
        int widest = 0;
        for (size_t line = 0; line < lines.size(); ++line) {
            const int width = dc.GetTextExtent(lines[line]).x;
            widest = std::max(widest, width);
            at.emplace_back(label.x + (label.width - width) / 2, label.y + static_cast<int>(line) * lineHeight);
        }
        highlight = wxRect(label.x + (label.width - widest) / 2, label.y, widest,
                           lineHeight * static_cast<int>(lines.size()))
                        .Inflate(2);
    } else {
        at.emplace_back(label.x, label.y);
        // Shrinking the cell by one pixel on each side leaves a gap between the marks of
        // neighbouring selected cells.
        highlight.Deflate(1);
    }

    const bool selected = look.selected(item);
    if (selected) {
        int flags = wxCONTROL_SELECTED;
        // The renderer is told whether the area has the focus and whether this item is the focused
        // one, so it can draw the focus frame and the unfocused mark.
        if (look.focused)
            flags |= wxCONTROL_FOCUSED;
        if (item == look.current)
            flags |= wxCONTROL_CURRENT;
        wxRendererNative::Get().DrawItemSelectionRect(area_, dc, highlight, flags);
        // The text colour follows the focus: the highlight text colour with focus, the list-box
        // highlight text colour without it.
        dc.SetTextForeground(
            wxSystemSettings::GetColour(look.focused ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXHIGHLIGHTTEXT));
    } else {
        // An unselected item uses the area's own foreground colour.
        dc.SetTextForeground(area_->GetForegroundColour());
    }
    if (image >= 0) {
        const wxPoint place = layout.IconsAbove()
                                  ? wxPoint(cell.x + (cell.width - iconSize.x) / 2, cell.y + kPadding)
                                  : wxPoint(cell.x + kPadding, cell.y + (cell.height - iconSize.y) / 2);
        images->Draw(image, dc, place.x, place.y, wxIMAGELIST_DRAW_TRANSPARENT);
    }
    // The clipper covers only the text, drawn last; the icon is drawn before it and is not clipped
    // to the cell.
    wxDCClipper clip(dc, cell);
    for (size_t line = 0; line < lines.size(); ++line)
        dc.DrawText(lines[line], at[line]);
}

}  // namespace velmora
