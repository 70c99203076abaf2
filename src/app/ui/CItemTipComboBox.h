// A combo box whose text, when it is too wide for its field, shows whole in a tip
// while the mouse rests on the field (for 9 seconds at most).
#pragma once
#include <wx/combobox.h>

class CItemTipComboBox : public wxComboBox {
public:
    static constexpr int kDisplayMilliseconds = 9000;

    CItemTipComboBox(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize);

    // The tip the field shows now: the text when it does not fit, else nothing.
    wxString GetTipText() const;

private:
    void UpdateTip();
};
