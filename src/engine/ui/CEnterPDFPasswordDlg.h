// "Enter PDF File Password": asks for the owner password of a source PDF that did not
// open without it, or lets the user skip every such file of the run.
#pragma once
#include <wx/dialog.h>

#include "engine/RunView.h"

class wxCheckBox;
class wxTextCtrl;

class CEnterPDFPasswordDlg : public wxDialog {
public:
    CEnterPDFPasswordDlg(wxWindow* parent, const velmora::OwnerPasswordRequest& request);

    // The committed values, valid after OK.
    wxString GetOwnerPassword() const { return password_; }
    int GetSkipProtectedFiles() const { return skip_; }
    int GetSetAsDefault() const { return setAsDefault_; }

private:
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* passwordEdit_;
    wxTextCtrl* confirmEdit_;
    wxCheckBox* skipBox_;
    wxCheckBox* defaultBox_;
    wxString password_;
    int skip_ = 0;
    int setAsDefault_ = 0;
};
