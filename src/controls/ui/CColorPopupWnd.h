// The colour picker's popup: an "Automatic" box, the grid of 40 named colours and a
// custom box that opens the colour dialog. It takes the mouse while open, is steered by
// the arrow keys its picker passes on, tells the picker the outcome and then closes.
#pragma once
#include <wx/popupwin.h>

#include "controls/ColorTable.h"

class CColorPicker;

class CColorPopupWnd : public wxPopupWindow {
public:
    static constexpr int kBoxSize = 18;

    // Opens at `origin` (screen coordinates) for `picker`; empty texts leave the boxes out.
    CColorPopupWnd(const wxPoint& origin, velmora::ColorRef color, CColorPicker* picker,
                   const wxString& defaultText, const wxString& customText);
    ~CColorPopupWnd() override;

    int GetHotIndex() const { return hot_; }
    int GetChosenIndex() const { return chosen_; }
    velmora::ColorRef GetCurrentColor() const { return current_; }
    // The cell at a client point, or kCellNone.
    int CellAt(const wxPoint& client) const;
    wxRect CellRect(int cell) const;

    void ChangeSelection(int cell);
    // Arrow keys, Enter, Space and Escape; false for any other key.
    bool HandleKey(int keyCode);
    void EndSelection(bool ok);

private:
    void Layout(const wxPoint& origin);
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnActivateApp(wxActivateEvent& event);
    void DrawCell(wxDC& dc, int cell);
    void DrawEdge(wxDC& dc, const wxRect& rect, bool raised);

    CColorPicker* picker_;
    wxString defaultText_;
    wxString customText_;
    int margin_;
    int boxSize_ = kBoxSize;
    int hot_ = velmora::kCellNone;
    int chosen_ = velmora::kCellNone;
    wxRect customRect_;
    wxRect automaticRect_;
    velmora::ColorRef initial_;
    velmora::ColorRef current_;
    bool ended_ = false;
};
