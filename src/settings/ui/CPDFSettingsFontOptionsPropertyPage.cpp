#include "settings/ui/CPDFSettingsFontOptionsPropertyPage.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

using namespace velmora;

namespace {
enum : int {
    kEmbed = 2640, kSubset = 2641, kEmbedSelected = 1148, kEmbedAll = 1147, kAvailable = 1149, kAdd = 1150,
    kRemove = 1251, kSelected = 1152,
};
}  // namespace

CPDFSettingsFontOptionsPropertyPage::CPDFSettingsFontOptionsPropertyPage(wxWindow* parent, SettingsSheetHost& host,
                                                                         FontEmbedSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* options = Group("Font Embedding Options");
    wxWindow* box = options->GetStaticBox();
    options->Add(new wxCheckBox(box, kEmbed, "Enable font embedding into destination PDF document"), 0, wxALL, 3);
    options->Add(new wxCheckBox(box, kSubset,
                                "Enable font subsetting (only embed characters used in destination PDF document) "),
                 0, wxALL, 3);
    mode_ = {Radio(box, kEmbedSelected, "Embed selected fonts if used in destination PDF document", true),
             Radio(box, kEmbedAll, "Embed all fonts that used in destination PDF document automatically")};
    for (auto* radio : mode_)
        options->Add(radio, 0, wxLEFT | wxALL, 3);
    top->Add(options, 0, wxEXPAND | wxALL, 5);

    auto* fonts = Group("Font List", wxHORIZONTAL);
    wxWindow* listBox = fonts->GetStaticBox();
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(listBox, wxID_ANY, "TrueType Fonts:"));
    available_ = new wxListBox(listBox, kAvailable, wxDefaultPosition, wxSize(-1, 160), 0, nullptr, wxLB_EXTENDED);
    left->Add(available_, 1, wxEXPAND);
    fonts->Add(left, 1, wxEXPAND | wxALL, 3);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(listBox, kAdd, "Add >>"), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(listBox, kRemove, "<< Remove"), 0, wxEXPAND);
    buttons->AddStretchSpacer();
    fonts->Add(buttons, 0, wxEXPAND | wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(listBox, wxID_ANY, "Selected Fonts:"));
    selected_ = new wxListBox(listBox, kSelected, wxDefaultPosition, wxSize(-1, 160), 0, nullptr, wxLB_EXTENDED);
    right->Add(selected_, 1, wxEXPAND);
    fonts->Add(right, 1, wxEXPAND | wxALL, 3);
    top->Add(fonts, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); }, kEmbed);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); }, kEmbedAll, kEmbedSelected);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); }, kAvailable);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); }, kSelected);
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { AddSelectedFonts(); }, kAvailable);
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { RemoveSelectedFonts(); }, kSelected);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddSelectedFonts(); }, kAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelectedFonts(); }, kRemove);
}

void CPDFSettingsFontOptionsPropertyPage::InitPage()
{
    const SettingsSheetServices& services = host_.Services();
    available_->Clear();
    if (services.installedFonts)
        for (const wxString& name : services.installedFonts())
            available_->Append(name);
    SettingsPropertyPage::InitPage();
}

void CPDFSettingsFontOptionsPropertyPage::ExchangeToControls()
{
    const FontEmbedValues& v = model_.Edited();
    Find<wxCheckBox>(kEmbed)->SetValue(v.embeddingOn != 0);
    Find<wxCheckBox>(kSubset)->SetValue(v.subsettingOn != 0);
    SetRadioIndex(mode_, v.embeddingMode);
    selected_->Clear();
    ShowSelectedFonts();
}

bool CPDFSettingsFontOptionsPropertyPage::ExchangeFromControls()
{
    FontEmbedValues& v = model_.Edited();
    v.embeddingOn = Find<wxCheckBox>(kEmbed)->GetValue() ? 1 : 0;
    v.subsettingOn = Find<wxCheckBox>(kSubset)->GetValue() ? 1 : 0;
    v.embeddingMode = RadioIndex(mode_);
    return true;
}

void CPDFSettingsFontOptionsPropertyPage::UpdateControls()
{
    const bool embed = Find<wxCheckBox>(kEmbed)->GetValue();
    Enable({kSubset, kEmbedSelected, kEmbedAll}, embed);
    const bool lists = embed && mode_[0]->GetValue();
    Enable({kAvailable, kSelected}, lists);
    if (lists)
        UpdateButtons();
    else
        Enable({kAdd, kRemove}, false);
}

void CPDFSettingsFontOptionsPropertyPage::UpdateButtons()
{
    wxArrayInt ignored;
    Enable({kAdd}, available_->GetSelections(ignored) > 0);
    Enable({kRemove}, selected_->GetSelections(ignored) > 0);
}

std::vector<wxString> CPDFSettingsFontOptionsPropertyPage::SelectedNames(wxListBox* list)
{
    wxArrayInt selections;
    list->GetSelections(selections);
    std::sort(selections.begin(), selections.end());
    std::vector<wxString> names;
    for (int index : selections)
        names.push_back(list->GetString(index));
    return names;
}

// Shows every name of the dialog list that is installed and not shown yet, in sorted
// position; names of fonts that are not installed stay in the list but are not shown.
void CPDFSettingsFontOptionsPropertyPage::ShowSelectedFonts()
{
    for (const wxString& name : model_.Edited().selectedFonts) {
        if (available_->FindString(name, true) == wxNOT_FOUND)
            continue;
        unsigned position = 0;
        while (position < selected_->GetCount() && selected_->GetString(position).compare(name) < 0)
            ++position;
        if (position < selected_->GetCount() && selected_->GetString(position) == name)
            continue;
        selected_->Insert(name, position);
    }
}

void CPDFSettingsFontOptionsPropertyPage::AddSelectedFonts()
{
    model_.AddSelectedFonts(SelectedNames(available_));
    ShowSelectedFonts();
    UpdateButtons();
}

void CPDFSettingsFontOptionsPropertyPage::RemoveSelectedFonts()
{
    model_.RemoveSelectedFonts(SelectedNames(selected_));
    wxArrayInt selections;
    selected_->GetSelections(selections);
    std::sort(selections.rbegin(), selections.rend());
    for (int index : selections)
        selected_->Delete(index);
    UpdateButtons();
}
