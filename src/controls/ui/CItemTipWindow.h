// The one small window that shows a text too wide for the place it is shown in: a
// yellowish box with a frame and the text in the status-bar font, placed over the
// place, shown without taking the focus, hidden again after a while or when the
// pointer leaves its owner.
#pragma once
#include <wx/popupwin.h>
#include <wx/timer.h>

class CItemTipWindow : public wxPopupWindow {
public:
    static constexpr int kDisplayMilliseconds = 9000;

    // The shared tip window over `owner`'s top-level window (made on first use).
    static CItemTipWindow* For(wxWindow* owner);
    // The shared tip window when one exists, else null.
    static CItemTipWindow* Current();

    // Shows `text` at `screenRect` (grown to fit the text's width) for `owner`.
    void ShowTip(wxWindow* owner, const wxString& text, const wxRect& screenRect);
    void HideTip();
    const wxString& GetText() const { return text_; }
    wxWindow* GetOwner() const { return owner_; }
    // The width `text` needs in the tip's font.
    int TextWidth(const wxString& text);

private:
    explicit CItemTipWindow(wxWindow* parent);
    void OnPaint(wxPaintEvent& event);
    // Hides the tip once the pointer is over neither the tip nor its owner.
    void CheckPointer();

    wxString text_;
    wxWindow* owner_ = nullptr;
    wxTimer timer_;
    wxTimer track_;
};
