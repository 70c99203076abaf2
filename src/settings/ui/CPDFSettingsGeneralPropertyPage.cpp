/*
 * Builds the General page: radio groups for build mode, destination name, destination path and the
 * existing-file action, plus check boxes from kGeneralFlags. Each radio vector's order is the
 * index stored in GeneralValues, so RadioIndex and SetRadioIndex exchange it directly. Radio
 * clicks re-run the matching Update function, and All to One forces the set-name option. InitPage
 * exchanges once before and once after the model's PrepareDialogPath. When the build list is
 * focused, it turns the path box on.
 */
#include "settings/ui/CPDFSettingsGeneralPropertyPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/ui/CFolderDialog.h"
#include "controls/ui/access/ReaderName.h"
#include "resources/ids.h"

using namespace velmora;

namespace {
using namespace ids::settings::general;

// Each entry ties a check box id and label to a GeneralValues member. The constructor,
// ChecksToControls and ChecksFromControls all walk this one table, so a new row gets both its box
// and its exchange.
const ControlBinding<GeneralValues> kGeneralFlags[] = {
    {kHideMinimized, "Hide main window when minimized", &GeneralValues::hideWhenMinimized},
    {kSkipUnsupported, "Always skip building unsupported files", &GeneralValues::skipUnsupportedFile},
    {kOpenAfter, "Open PDF file automatically after building", &GeneralValues::openPdfAutomatically},
    {kTurnOff, "Turn off computer when building finished", &GeneralValues::turnPcOffAutomatically},
};
}  // namespace

CPDFSettingsGeneralPropertyPage::CPDFSettingsGeneralPropertyPage(wxWindow* parent, SettingsSheetHost& host,
                                                                 GeneralSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* mode = Group("Build Mode");
    buildMode_ = {Radio(mode->GetStaticBox(), kOneToOne,
                        "Convert one source file to one PDF file (\"One to One\" mode)", true),
                  Radio(mode->GetStaticBox(), kAllToOne,
                        "Convert all source files to one PDF file (\"All to One\" mode)")};
    for (auto* radio : buildMode_)
        mode->Add(radio, 0, wxALL, 3);
    top->Add(mode, 0, wxEXPAND | wxALL, 5);

    auto* name = Group("Destination PDF File Name");
    nameOption_ = {Radio(name->GetStaticBox(), kSameName, "Destination PDF file name is same as source file name", true),
                   Radio(name->GetStaticBox(), kSetName, "Set destination PDF file name:")};
    name->Add(nameOption_[0], 0, wxALL, 3);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(nameOption_[1], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    nameRow->Add(Row(name->GetStaticBox(), "", Edit(name->GetStaticBox(), kNameEdit), ".pdf"), 1, wxEXPAND);
    name->Add(nameRow, 0, wxEXPAND | wxALL, 3);
    top->Add(name, 0, wxEXPAND | wxALL, 5);

    auto* path = Group("Destination PDF File Path");
    pathOption_ = {Radio(path->GetStaticBox(), kSamePath, "Destination PDF file path is same as source file path", true),
                   Radio(path->GetStaticBox(), kSetPath, "Set destination PDF file path:")};
    path->Add(pathOption_[0], 0, wxALL, 3);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(pathOption_[1], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    pathRow->Add(Edit(path->GetStaticBox(), kPathEdit), 1, wxALIGN_CENTER_VERTICAL);
    auto* browse = new wxButton(path->GetStaticBox(), kBrowse, "...", wxDefaultPosition, wxSize(40, -1));
    // The button's caption is only "...", so it is given a descriptive name.
    access::SetReaderName(browse, "Browse for the output folder");
    pathRow->Add(browse, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 3);
    path->Add(pathRow, 0, wxEXPAND | wxALL, 3);
    top->Add(path, 0, wxEXPAND | wxALL, 5);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    auto* exist = Group("When Destination PDF File Exist");
    existingOption_ = {Radio(exist->GetStaticBox(), kAutoRename, "Auto rename the PDF file", true),
                       Radio(exist->GetStaticBox(), kOverwrite, "Overwrite the PDF file"),
                       Radio(exist->GetStaticBox(), kSkip, "Skip building the PDF file"),
                       Radio(exist->GetStaticBox(), kAskName, "Enter a new PDF file name")};
    for (auto* radio : existingOption_)
        exist->Add(radio, 0, wxALL, 3);
    lower->Add(exist, 1, wxEXPAND | wxRIGHT, 5);
    auto* misc = Group("Miscellaneous");
    for (const auto& flag : kGeneralFlags)
        misc->Add(new wxCheckBox(misc->GetStaticBox(), flag.id, flag.label), 0, wxALL, 3);
    lower->Add(misc, 1, wxEXPAND);
    top->Add(lower, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    // The name and path edits have no label of their own; each is linked to the radio that enables
    // it.
    CaptionedBy(nameOption_[1], kNameEdit);
    CaptionedBy(pathOption_[1], kPathEdit);

    // The build mode can force the set-name radio, so the name box's state is updated right after
    // it.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateBuildModeControls(); UpdateFileNameControls(); }, kOneToOne, kAllToOne);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateFileNameControls(); }, kSameName, kSetName);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateFilePathControls(); }, kSamePath, kSetPath);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseDestinationPath(); }, kBrowse);
}

void CPDFSettingsGeneralPropertyPage::InitPage()
{
    // The first pass shows the stored values and sets the enabled states before the dialog path is
    // prepared.
    ExchangeToControls();
    UpdateControls();
    const SettingsSheetServices& services = host_.Services();
    // PrepareDialogPath gets the current folder, or an empty string when the host supplies no
    // callback. The second exchange then shows what it changed.
    model_.PrepareDialogPath(services.currentFolder ? services.currentFolder() : wxString());
    ExchangeToControls();
    // With the build list focused, the path box and Browse are on and the same-path radio is off,
    // whatever path radio is set.
    if (model_.IsBuildListFocused()) {
        Enable({kPathEdit, kBrowse}, true);
        Enable({kSamePath}, false);
    } else {
        UpdateFilePathControls();
    }
}

void CPDFSettingsGeneralPropertyPage::ExchangeToControls()
{
    const GeneralValues& v = model_.Edited();
    SetRadioIndex(buildMode_, v.buildMode);
    SetRadioIndex(nameOption_, v.nameOption);
    Find<wxTextCtrl>(kNameEdit)->ChangeValue(v.name);
    SetRadioIndex(pathOption_, v.pathOption);
    Find<wxTextCtrl>(kPathEdit)->ChangeValue(v.path);
    SetRadioIndex(existingOption_, v.existingFileOption);
    ChecksToControls(kGeneralFlags, v);
}

bool CPDFSettingsGeneralPropertyPage::ExchangeFromControls()
{
    GeneralValues& v = model_.Edited();
    v.buildMode = RadioIndex(buildMode_);
    v.nameOption = RadioIndex(nameOption_);
    v.name = Find<wxTextCtrl>(kNameEdit)->GetValue();
    v.pathOption = RadioIndex(pathOption_);
    v.path = Find<wxTextCtrl>(kPathEdit)->GetValue();
    v.existingFileOption = RadioIndex(existingOption_);
    ChecksFromControls(kGeneralFlags, v);
    return true;
}

// Reads the radio straight into the edited values without a full exchange: 0 is One to One and 1
// is All to One.
int CPDFSettingsGeneralPropertyPage::GetBuildModeFromControls()
{
    model_.Edited().buildMode = buildMode_[0]->GetValue() ? 0 : 1;
    return model_.Edited().buildMode;
}

void CPDFSettingsGeneralPropertyPage::UpdateControls()
{
    UpdateBuildModeControls();
    UpdateFileNameControls();
    UpdateFilePathControls();
}

void CPDFSettingsGeneralPropertyPage::UpdateBuildModeControls()
{
    if (buildMode_[0]->GetValue()) {
        nameOption_[0]->Enable();
        return;
    }
    // An All to One build always uses a set name.
    nameOption_[1]->SetValue(true);
    // Same name stays unavailable until One to One is chosen again.
    nameOption_[0]->Disable();
}

void CPDFSettingsGeneralPropertyPage::UpdateFileNameControls()
{
    // The name box follows the set-name radio, including when UpdateBuildModeControls has just
    // forced that radio on.
    Enable({kNameEdit}, nameOption_[1]->GetValue());
}

void CPDFSettingsGeneralPropertyPage::UpdateFilePathControls()
{
    Enable({kPathEdit, kBrowse}, pathOption_[1]->GetValue());
}

void CPDFSettingsGeneralPropertyPage::OnBrowseDestinationPath()
{
    // Every box is saved first so the dialog starts at the typed path, and so that the later
    // ExchangeToControls does not lose other unsaved edits.
    ExchangeFromControls();
    CFolderDialog dialog("Set destination PDF file path:", model_.Edited().path, this,
                         CFolderDialog::BIF_RETURNONLYFSDIRS | CFolderDialog::BIF_EDITBOX |
                             CFolderDialog::BIF_NEWDIALOGSTYLE);
    // On cancel the controls keep what the user typed.
    if (dialog.DoModal() != CFolderDialog::IDOK)
        return;
    // Restores every control from the edited values. The chosen folder is put only in the path
    // box, and it reaches the model at the next ExchangeFromControls.
    ExchangeToControls();
    // An empty folder from the dialog leaves the previous path in the box.
    if (!dialog.GetFolderPath().empty())
        Find<wxTextCtrl>(kPathEdit)->ChangeValue(dialog.GetFolderPath());
}
