/*
 * Draws every row of a virtual list box itself. The base class asks only for counts and heights,
 * and OnDrawItem hands each row to DrawEntry, which paints it in system colours. Entries are
 * command numbers set by SetCommands. Texts, images and button kinds come from the toolbar passed
 * in, and the screen-reader wrapper reads the same labels through GetString.
 */
#include "app/ui/CButtonListBox.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>

#include "app/ui/CToolBarEx.h"

namespace {
constexpr const char* kSeparatorText = "Separator";
// The strip at the right end of a drop-down button's entry: a menu check mark wide.
constexpr int kArrowWidth = 16;

wxColour Sys(wxSystemColour index)
{
    return wxSystemSettings::GetColour(index);
}

// A 3-D rectangle: `topLeft` on the top and left edges, `bottomRight` on the others.
void Draw3dRect(wxDC& dc, const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight)
{
    dc.SetPen(wxPen(topLeft));
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetLeft(), r.GetBottom());
    dc.SetPen(wxPen(bottomRight));
    dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetRight() + 1, r.GetBottom());
    dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
}

// The menu arrow of a drop-down button, pointing right, centred in `strip`.
void DrawDropArrow(wxDC& dc, const wxRect& strip, const wxColour& colour)
{
    const int h = 4;
    // With a strip 16 wide at x 100, the tip sits at x 110 and the back edge at x 106, 8 pixels
    // tall.
    const wxPoint tip(strip.GetLeft() + strip.GetWidth() / 2 + h / 2, strip.GetTop() + strip.GetHeight() / 2);
    const wxPoint points[3] = {{tip.x - h, tip.y - h}, {tip.x - h, tip.y + h}, tip};
    dc.SetPen(wxPen(colour));
    dc.SetBrush(wxBrush(colour));
    dc.DrawPolygon(3, points);
}
}  // namespace

CButtonListBox::CButtonListBox(wxWindow* parent, int id, CToolBarEx* toolbar, bool withEndEntry)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(200, 260)),
      toolbar_(toolbar),
      withEndEntry_(withEndEntry),
      access_(std::make_unique<velmora::access::VListBoxAccess>(
          this, [this](size_t item) { return GetString(static_cast<int>(item)); }))
{
    SetBackgroundColour(Sys(wxSYS_COLOUR_BTNFACE));
}

wxCoord CButtonListBox::OnMeasureItem(size_t) const
{
    return std::max(kItemSize, GetCharHeight() + 4);
}

void CButtonListBox::SetCommands(const std::vector<int>& commands)
{
    commands_ = commands;
    // The list has one item more than there are commands when it has an end entry. The reader
    // layer is told only after the repaint is queued.
    SetItemCount(commands_.size() + (withEndEntry_ ? 1 : 0));
    Refresh();
    access_->ItemsChanged();
}

bool CButtonListBox::IsEndEntry(int index) const
{
    // The end entry sits just past the last command, at index commands_.size().
    return withEndEntry_ && index == static_cast<int>(commands_.size());
}

wxString CButtonListBox::GetString(int index) const
{
    if (index < 0 || index >= static_cast<int>(GetCount()))
        return wxString();
    // Out-of-range indices read as empty; both the end entry and a 0 command read as "Separator".
    if (IsEndEntry(index) || commands_[index] == 0)
        return kSeparatorText;
    return toolbar_->GetButtonText(commands_[index]);
}

void CButtonListBox::OnDrawBackground(wxDC&, const wxRect&, size_t) const
{
    // DrawEntry paints the whole entry.
}

void CButtonListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    DrawEntry(dc, rect, n, IsSelected(n));
}

void CButtonListBox::DrawEntry(wxDC& dc, const wxRect& rect, size_t n, bool selected) const
{
    const int index = static_cast<int>(n);
    // For kItemSize 24 and a row 200 wide at x 0, the cell covers 0 to 23. The background starts
    // at 25 and is 175 wide; the text starts at 29 and is 169 wide.
    const wxRect cell(rect.GetLeft(), rect.GetTop(), kItemSize, rect.GetHeight());
    const wxRect background(rect.GetLeft() + kItemSize + 1, rect.GetTop(), rect.GetWidth() - kItemSize - 1,
                            rect.GetHeight());
    wxRect text(rect.GetLeft() + kItemSize + 5, rect.GetTop(), rect.GetWidth() - kItemSize - 7, rect.GetHeight());
    const wxColour textColour = Sys(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_BTNTEXT);
    const wxColour backColour = Sys(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_BTNFACE);

    dc.SetPen(*wxTRANSPARENT_PEN);
    // The image cell always keeps the button-face colour; only the area right of it takes the
    // highlight.
    dc.SetBrush(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(cell);
    dc.SetBrush(wxBrush(backColour));
    dc.DrawRectangle(background);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    const wxString label = GetString(index);
    auto drawText = [&](const wxRect& where, const wxColour& colour) {
        dc.SetTextForeground(colour);
        // A label too wide for its rectangle ends in an ellipsis instead of running past it.
        const wxString shown = wxControl::Ellipsize(label, dc, wxELLIPSIZE_END, where.GetWidth());
        dc.DrawLabel(shown, where, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    };

    if (IsEndEntry(index)) {
        // The end position: greyed when selected, else embossed.
        if (selected) {
            drawText(text, Sys(wxSYS_COLOUR_GRAYTEXT));
        } else {
            // A highlight-coloured copy one pixel down and right, under the shadow-coloured text,
            // gives the embossed look.
            drawText(wxRect(text.x + 1, text.y + 1, text.width, text.height), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
            drawText(text, Sys(wxSYS_COLOUR_BTNSHADOW));
        }
        return;
    }
    const int command = commands_[index];
    const velmora::ToolBarButtonRecord* record = toolbar_->FindRecord(command);
    // A command with no record in the toolbar is drawn with the separator's line, though its label
    // still comes from the toolbar.
    if (command == 0 || !record) {
        // An etched line across the middle of the image cell.
        wxRect line = wxRect(cell).Deflate(3);
        line.y = line.GetTop() + line.GetHeight() / 2 - 1;
        line.height = 2;
        Draw3dRect(dc, line, Sys(wxSYS_COLOUR_BTNSHADOW), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
        drawText(text, textColour);
        return;
    }
    if (record->image >= 0) {
        if (selected)
            Draw3dRect(dc, cell, Sys(wxSYS_COLOUR_BTNHIGHLIGHT), Sys(wxSYS_COLOUR_BTNSHADOW));
        const wxBitmap image =
            (selected ? toolbar_->GetHotImage(record->image) : toolbar_->GetImage(record->image)).GetBitmapFor(this);
        if (image.IsOk())
            dc.DrawBitmap(image, cell.GetLeft() + 3, cell.GetTop() + 3, true);
    }
    if (record->kind == velmora::ButtonKind::DropDown || record->kind == velmora::ButtonKind::WholeDropDown) {
        const wxRect strip(text.GetRight() - kArrowWidth + 1, rect.GetTop(), kArrowWidth, rect.GetHeight());
        // The text narrows so its ellipsis stops short of the arrow. With the sizes above, the
        // strip runs from 182 to 197.
        text.width -= kArrowWidth;
        DrawDropArrow(dc, strip, textColour);
    }
    drawText(text, textColour);
}
