// A password edit whose text can be shown in clear or hidden: two edits over one
// value, of which one is shown at a time.
#pragma once
#include <wx/panel.h>

class wxTextCtrl;

namespace velmora {

class PasswordField : public wxPanel {
public:
    PasswordField(wxWindow* parent, wxWindowID id);

    wxString GetValue() const;
    void SetValue(const wxString& text);
    void ShowInClear(bool clear);
    bool IsShownInClear() const;

private:
    wxTextCtrl* hidden_;
    wxTextCtrl* clear_;
};

}  // namespace velmora
