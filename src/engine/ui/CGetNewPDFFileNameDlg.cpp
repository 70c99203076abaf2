#include "engine/ui/CGetNewPDFFileNameDlg.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/FieldHeights.h"
#include "controls/ui/access/DialogReading.h"
#include "controls/ui/access/LabelTies.h"
#include "engine/DestinationNaming.h"
#include "resources/ids.h"

using namespace velmora;

namespace {
struct RadioRow {
    int id;
    const char* label;
};
// In choice order: 0 auto rename, 1 overwrite, 2 skip, 3 enter a name.
const RadioRow kRadios[4] = {
    {ids::build::kNewNameAutoRename, "Auto rename the PDF file"},
    {ids::build::kNewNameOverwrite, "Overwrite the PDF file"},
    {ids::build::kNewNameSkip, "Skip building the PDF file"},
    {ids::build::kNewNameEnter, "Enter a new PDF file name"},
};

long IconStyle(MessageIcon icon) { return icon == MessageIcon::Stop ? wxICON_ERROR : wxICON_WARNING; }
}  // namespace

CGetNewPDFFileNameDlg::CGetNewPDFFileNameDlg(wxWindow* parent, const NewNameRequest& request)
    : wxDialog(parent, ids::build::kNewNameDialog, "Get New PDF File Name"),
      choice_(request.choice >= 0 && request.choice <= 3 ? request.choice : kAskNewName),
      newName_(request.newName)
{
    const wxString reason = request.shownText + " already exist.";
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* destination = new wxStaticBoxSizer(wxVERTICAL, this, "Destination PDF File");
    destination->Add(new wxStaticText(destination->GetStaticBox(), ids::build::kNewNameShownText, reason,
                                      wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE),
                     0, wxEXPAND | wxALL, 5);
    top->Add(destination, 0, wxEXPAND | wxALL, 8);

    auto* policy = new wxStaticBoxSizer(wxVERTICAL, this, "When Destination PDF File Exist");
    for (int i = 0; i < 4; ++i) {
        radios_[i] = new wxRadioButton(policy->GetStaticBox(), kRadios[i].id, kRadios[i].label, wxDefaultPosition,
                                       wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        policy->Add(radios_[i], 0, wxALL, 4);
        radios_[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChoice(); });
    }
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameEdit_ = new wxTextCtrl(policy->GetStaticBox(), ids::build::kNewNameEdit, newName_);
    nameRow->Add(nameEdit_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    nameRow->Add(new wxStaticText(policy->GetStaticBox(), wxID_ANY, ".pdf"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    policy->Add(nameRow, 0, wxEXPAND | wxALL, 4);
    top->Add(policy, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "&Ok");
    ok->SetDefault();  // Enter in the name field answers the dialog
    buttons->Add(ok, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"), 0, wxALL, 4);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    // Read as a question when it opens: why it is asked (the focus goes to the name
    // field, past that text), each group by its own title, and the name field by the
    // choice it belongs to, which stands above it as its caption. Readers say a dialog's
    // texts that caption nothing when it opens; the same text as its description too
    // would be said twice.
    access::ReadAsDialog(this, access::DialogKind::Dialog, wxString());
    access::TieLabelsToTheirFields(this);
    access::TieCaptionAlso(radios_[kAskNewName], nameEdit_);
    FitFieldsToTheirText(this);
    Fit();
    SetMinSize(wxSize(420, -1));
    Fit();
    CentreOnParent();

    if (request.overwriteUnavailable) {
        radios_[kOverwrite]->Disable();
        if (choice_ == kOverwrite)
            choice_ = kAskNewName;
    }
    radios_[choice_]->SetValue(true);
    nameEdit_->Enable(choice_ == kAskNewName);
    Bind(wxEVT_BUTTON, &CGetNewPDFFileNameDlg::OnOk, this, wxID_OK);
    // Asked for a name, the person types it at once: the name field holds the focus
    // (with its text selected) when the dialog opens, not the first radio button.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        if (choice_ == kAskNewName) {
            nameEdit_->SetFocus();
            nameEdit_->SelectAll();
        }
    });
}

void CGetNewPDFFileNameDlg::OnChoice()
{
    for (int i = 0; i < 4; ++i)
        if (radios_[i]->GetValue())
            choice_ = i;
    nameEdit_->Enable(choice_ == kAskNewName);
}

void CGetNewPDFFileNameDlg::OnOk(wxCommandEvent&)
{
    OnChoice();
    const wxString name = nameEdit_->GetValue();
    if (choice_ == kAskNewName) {
        if (const auto problem = CheckNewPdfFileName(name)) {
            wxMessageBox(problem->text, kNewNameCaption, wxOK | IconStyle(problem->icon), this);
            return;  // the dialog stays open
        }
    }
    newName_ = name;
    EndModal(wxID_OK);
}
