/*
 * Builds the "Enter PDF File Password" dialog and commits its answer only through OnOk. The
 * constructor lays out the file path, the password and confirm fields and two check boxes, then
 * routes the OK button to OnOk. OnOk passes the entries to CheckOwnerPasswordEntry and keeps the
 * dialog open while that reports a problem. Once they pass, it stores the password, skip and
 * default flags read by the getters and ends the dialog with wxID_OK.
 */
#include "engine/ui/CEnterPDFPasswordDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/OwnerPassword.h"
#include "resources/ids.h"

using namespace velmora;

CEnterPDFPasswordDlg::CEnterPDFPasswordDlg(wxWindow* parent, const OwnerPasswordRequest& request)
    : wxDialog(parent, ids::password::kDialog, "Enter PDF File Password")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Current PDF file:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(new wxStaticText(this, ids::password::kFilePath, request.filePath, wxDefaultPosition, wxDefaultSize,
                              wxST_ELLIPSIZE_MIDDLE),
             0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "has been protected by Owner Password, please enter the password:"), 0,
             wxALL, 8);

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Enter Owner Password");
    // Two columns with 4-pixel gaps; only column 1 grows, so the edit fields take the extra width
    // and the labels keep theirs.
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    const long editStyle = wxTE_PASSWORD | wxHSCROLL;
    // Controls inside the group are made as children of its static box, as wxStaticBoxSizer
    // expects.
    grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "Password:"), 0, wxALIGN_CENTER_VERTICAL);
    passwordEdit_ = new wxTextCtrl(group->GetStaticBox(), ids::password::kPasswordEdit, "", wxDefaultPosition,
                                   wxDefaultSize, editStyle);
    grid->Add(passwordEdit_, 1, wxEXPAND);
    grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "Confirm:"), 0, wxALIGN_CENTER_VERTICAL);
    confirmEdit_ = new wxTextCtrl(group->GetStaticBox(), ids::password::kConfirmEdit, "", wxDefaultPosition,
                                  wxDefaultSize, editStyle);
    grid->Add(confirmEdit_, 1, wxEXPAND);
    group->Add(grid, 0, wxEXPAND | wxALL, 4);
    skipBox_ = new wxCheckBox(group->GetStaticBox(), ids::password::kSkipProtected,
                              "Skip loading protected PDF files that can't be load successful");
    group->Add(skipBox_, 0, wxALL, 4);
    defaultBox_ = new wxCheckBox(group->GetStaticBox(), ids::password::kSetAsDefault,
                                 "Set current owner password as the default owner password");
    // Hidden and disabled, so the user cannot check it; OnOk still reads it into setAsDefault_.
    defaultBox_->Hide();
    defaultBox_->Disable();
    group->Add(defaultBox_, 0, wxALL, 4);
    top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "&Ok");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"), 0, wxALL, 4);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // Fitted first to the content, then fitted again under a 440-pixel minimum, so the dialog is
    // never narrower than 440.
    SetMinSize(wxSize(440, -1));
    Fit();
    CentreOnParent();
    passwordEdit_->SetFocus();
    // Only OK goes through OnOk; Cancel keeps the dialog's default handling and ends it with
    // wxID_CANCEL, leaving the stored values untouched.
    Bind(wxEVT_BUTTON, &CEnterPDFPasswordDlg::OnOk, this, wxID_OK);
}

void CEnterPDFPasswordDlg::OnOk(wxCommandEvent&)
{
    const wxString password = passwordEdit_->GetValue();
    const bool skip = skipBox_->GetValue();
    // The check sees the skip flag as well as both entries, and a returned problem text is shown
    // as a warning.
    if (const auto problem = CheckOwnerPasswordEntry(password, confirmEdit_->GetValue(), skip)) {
        wxMessageBox(*problem, kPasswordCaption, wxOK | wxICON_WARNING, this);
        return;  // the dialog stays open
    }
    // A skipped file is never tried with any password.
    password_ = skip ? wxString() : password;
    skip_ = skip ? 1 : 0;
    setAsDefault_ = defaultBox_->GetValue() ? 1 : 0;
    EndModal(wxID_OK);
}
