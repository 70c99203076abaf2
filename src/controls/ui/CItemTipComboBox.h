// A combo box whose text, when it is too wide for its field, shows whole in a tip
// window once the mouse rests on the field; the tip goes when the mouse leaves, on a
// click, or after 9 seconds. The dropped list of the toolkit is as wide as its widest
// item, so its items need no tips.
#pragma once
#include <wx/combobox.h>
#include <wx/timer.h>

class CItemTipComboBox : public wxComboBox {
public:
    static constexpr int kDisplayMilliseconds = 9000;
    // How long the mouse rests before the tip shows.
    static constexpr int kHoverMilliseconds = 400;

    CItemTipComboBox(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize,
                     long style = wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    ~CItemTipComboBox() override;

    // The tip the field shows now: the text when it does not fit, else nothing.
    wxString GetTipText() const;
    // The field's text area, in client coordinates: the box without its button.
    wxRect GetFieldRect() const;

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void ShowTipNow();
    void HideTip();

    wxTimer hover_;
};
