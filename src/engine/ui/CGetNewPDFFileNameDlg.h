// "Get New PDF File Name": what to do with a destination that exists already.
#pragma once
#include <wx/dialog.h>

#include "engine/RunView.h"

class wxRadioButton;
class wxTextCtrl;

class CGetNewPDFFileNameDlg : public wxDialog {
public:
    CGetNewPDFFileNameDlg(wxWindow* parent, const velmora::NewNameRequest& request);

    int GetChoice() const { return choice_; }
    wxString GetNewName() const { return newName_; }

private:
    void OnChoice();
    void OnOk(wxCommandEvent& event);

    wxRadioButton* radios_[4];
    wxTextCtrl* nameEdit_;
    int choice_;
    wxString newName_;
};
