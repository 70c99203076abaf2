// The tip-coloured popup beside a font list: the hovered font's name in its own face,
// a line, then the selected fonts (at most ten, then a line saying there are more).
#pragma once
#include <vector>

#include <wx/popupwin.h>

class CFontPreviewWnd : public wxPopupWindow {
public:
    static constexpr int kMargin = 4;
    static constexpr int kFontHeight = 16;
    static constexpr const char* kMoreLine = "...  More selected fonts  ...";

    // `owner`: the list's top window (the list itself destroys the preview).
    explicit CFontPreviewWnd(wxWindow* owner);

    // The first line is the hovered font when `hasHovered`; the last may be kMoreLine.
    void SetLines(std::vector<wxString> lines, bool hasHovered);
    const std::vector<wxString>& GetLines() const { return lines_; }

private:
    void OnPaint(wxPaintEvent& event);
    wxFont LineFont(size_t line) const;

    std::vector<wxString> lines_;
    bool hasHovered_ = false;
    int lineHeight_ = 0;
};
