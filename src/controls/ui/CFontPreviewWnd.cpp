/*
 * Lays out and paints the preview popup from its lines. SetLines measures each line in its own
 * font and sizes the window to the widest line and the tallest line height. OnPaint then draws the
 * lines top to bottom, with a rule after the first line when that line is the hovered font.
 */
#include "controls/ui/CFontPreviewWnd.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "controls/ui/FontFaces.h"

CFontPreviewWnd::CFontPreviewWnd(wxWindow* owner) : wxPopupWindow(owner, wxBORDER_SIMPLE)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    Bind(wxEVT_PAINT, &CFontPreviewWnd::OnPaint, this);
}

// The more-line, and any name whose face cannot be made, is drawn in the popup's own font.
wxFont CFontPreviewWnd::LineFont(size_t line) const
{
    if (lines_[line] == kMoreLine)
        return GetFont();
    const wxFont& face = velmora::FaceFont(lines_[line], kFontHeight);
    return face.IsOk() ? face : GetFont();
}

void CFontPreviewWnd::SetLines(std::vector<wxString> lines, bool hasHovered)
{
    lines_ = std::move(lines);
    hasHovered_ = hasHovered;
    int width = 0;
    lineHeight_ = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        int w = 0, h = 0;
        const wxFont font = LineFont(i);
        GetTextExtent(lines_[i], &w, &h, nullptr, nullptr, &font);
        width = std::max(width, w);
        lineHeight_ = std::max(lineHeight_, h);
    }
    const bool separated = hasHovered_ && lines_.size() > 1;
    // Every line takes the tallest line's height, and the 5 pixels of the rule are dropped when
    // there is no rule. For example, three lines of 20 pixels give a height of 74 with a hovered
    // font and 69 without.
    SetClientSize(width + 9, lineHeight_ * static_cast<int>(lines_.size()) + 14 - (separated ? 0 : 5));
    Refresh();
}

void CFontPreviewWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetTextForeground(GetForegroundColour());
    int y = kMargin;
    for (size_t i = 0; i < lines_.size(); ++i) {
        dc.SetFont(LineFont(i));
        dc.DrawText(lines_[i], kMargin, y);
        y += lineHeight_;
        // The rule needs the hovered line to be followed by others, the same test SetLines used to
        // size the window.
        if (i == 0 && hasHovered_ && lines_.size() > 1) {
            dc.SetPen(wxPen(GetForegroundColour()));
            dc.DrawLine(kMargin, y + 2, GetClientSize().x - kMargin, y + 2);
            y += 5;
        }
    }
}
