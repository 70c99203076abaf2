// The colour picker's popup: an "Automatic" box, the grid of 40 named colours and a
// custom box that opens the colour dialog. While it is open it sees the pointer and the
// keys of the whole program first: moving over it highlights, a release inside it or
// Enter chooses, Esc or a press outside it cancels (and that press reaches nothing
// else). It tells the picker the outcome and then closes. Screen readers read it as a
// list of its cells by name, the highlighted cell named as it moves.
#pragma once
#include <memory>

#include <wx/eventfilter.h>
#include <wx/popupwin.h>

#include "controls/ColorTable.h"

class CColorPicker;
namespace velmora::access {
class DropDownAccess;
}

class CColorPopupWnd : public wxPopupTransientWindow, public wxEventFilter {
public:
    static constexpr int kBoxSize = 18;

    // Opens at `origin` (screen coordinates) for `picker`; empty texts leave the boxes out.
    CColorPopupWnd(const wxPoint& origin, velmora::ColorRef color, CColorPicker* picker,
                   const wxString& defaultText, const wxString& customText);
    ~CColorPopupWnd() override;

    int GetHotIndex() const { return hot_; }
    int GetChosenIndex() const { return chosen_; }
    // The cell at a client point, or kCellNone.
    int CellAt(const wxPoint& client) const;
    wxRect CellRect(int cell) const;

    void ChangeSelection(int cell);
    // Arrow keys, Enter, Space and Escape; false for any other key.
    bool HandleKey(int keyCode);
    void EndSelection(bool ok);

    int FilterEvent(wxEvent& event) override;

protected:
    // The toolkit closed the popup (the pointer went elsewhere): a cancel.
    void OnDismiss() override;

private:
    void Layout(const wxPoint& origin);
    void OnPaint(wxPaintEvent& event);
    // Pointer events of any window of the program, at a point of the screen.
    int FilterMouse(wxMouseEvent& event, const wxPoint& screen);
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
    bool filtering_ = false;
    bool pressedInside_ = false;
    std::unique_ptr<velmora::access::DropDownAccess> access_;
};
