/*
 * Builds the Font Embedding page from two check boxes, a radio pair for the embedding mode, and
 * two CFontListBox lists with Add and Remove buttons between them. The check boxes and radios are
 * copied to and from FontEmbedValues in the exchanges. The selected-font list in the model changes
 * as soon as the user moves fonts, and the right-hand list is then refreshed from it.
 * UpdateControls enables the lists only when embedding is on and the first radio is set.
 * UpdateButtons enables each button only while its list has a selection.
 */
#include "settings/ui/CPDFSettingsFontOptionsPropertyPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/ui/CFontListBox.h"
#include "resources/ids.h"

using namespace velmora;

namespace {
using namespace ids::settings::fonts;
// The available fonts: a shared recently-used list; the selected fonts: a manual list
// whose preview also lists the selected fonts.
constexpr unsigned kAvailableFlags = 0x1607;
constexpr unsigned kSelectedFlags = 0x11607;
// What the page sets on the available fonts: preview of names under the mouse, full
// item height.
constexpr unsigned kAvailablePreview = 0x8203;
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
    // The vector's order is the stored embeddingMode, so index 0 is "embed selected fonts".
    // UpdateControls relies on that index.
    mode_ = {Radio(box, kEmbedSelected, "Embed selected fonts if used in destination PDF document", true),
             Radio(box, kEmbedAll, "Embed all fonts that used in destination PDF document automatically")};
    for (auto* radio : mode_)
        options->Add(radio, 0, wxLEFT | wxALL, 3);
    top->Add(options, 0, wxEXPAND | wxALL, 5);

    auto* fonts = Group("Font List", wxHORIZONTAL);
    wxWindow* listBox = fonts->GetStaticBox();
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(listBox, wxID_ANY, "TrueType Fonts:"));
    available_ = new CFontListBox(listBox, kAvailable, kAvailableFlags, "MruTest2", wxLB_MULTIPLE, wxSize(-1, 160));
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
    selected_ = new CFontListBox(listBox, kSelected, kSelectedFlags, "MruTest3", wxLB_MULTIPLE, wxSize(-1, 160));
    right->Add(selected_, 1, wxEXPAND);
    fonts->Add(right, 1, wxEXPAND | wxALL, 3);
    top->Add(fonts, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);

    // Any change to embedding or to the mode works out again which controls are enabled.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); }, kEmbed);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); }, kEmbedAll, kEmbedSelected);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); }, kAvailable);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); }, kSelected);
    // A double-click moves fonts exactly as the buttons do.
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { AddSelectedFonts(); }, kAvailable);
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { RemoveSelectedFonts(); }, kSelected);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddSelectedFonts(); }, kAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelectedFonts(); }, kRemove);
}

void CPDFSettingsFontOptionsPropertyPage::InitPage()
{
    const FontManager& fonts = host_.Fonts();
    // Both lists are filled from the host's font manager.
    available_->Initialize(fonts);
    // Keeps only the recent-mode bits the list got from kAvailableFlags and replaces every other
    // bit with kAvailablePreview.
    available_->SetFlags((available_->GetFlags() & CFontListBox::kRecentModeMask) | kAvailablePreview);
    selected_->Initialize(fonts);
    SettingsPropertyPage::InitPage();
}

void CPDFSettingsFontOptionsPropertyPage::ExchangeToControls()
{
    const FontEmbedValues& v = model_.Edited();
    // The values are stored as ints, so any non-zero value checks the box.
    Find<wxCheckBox>(kEmbed)->SetValue(v.embeddingOn != 0);
    Find<wxCheckBox>(kSubset)->SetValue(v.subsettingOn != 0);
    SetRadioIndex(mode_, v.embeddingMode);
    // The selected list is added to from the model, not cleared and rebuilt.
    ShowSelectedFonts();
}

bool CPDFSettingsFontOptionsPropertyPage::ExchangeFromControls()
{
    FontEmbedValues& v = model_.Edited();
    // Each check box is written back as exactly 0 or 1.
    v.embeddingOn = Find<wxCheckBox>(kEmbed)->GetValue() ? 1 : 0;
    v.subsettingOn = Find<wxCheckBox>(kSubset)->GetValue() ? 1 : 0;
    v.embeddingMode = RadioIndex(mode_);
    return true;
}

void CPDFSettingsFontOptionsPropertyPage::UpdateControls()
{
    const bool embed = Find<wxCheckBox>(kEmbed)->GetValue();
    // Subsetting and both mode radios follow the embedding check box.
    Enable({kSubset, kEmbedSelected, kEmbedAll}, embed);
    const bool lists = embed && mode_[0]->GetValue();
    Enable({kAvailable, kSelected}, lists);
    // While the lists are disabled, both buttons are off even if a list still holds a selection.
    if (lists)
        UpdateButtons();
    else
        Enable({kAdd, kRemove}, false);
}

void CPDFSettingsFontOptionsPropertyPage::UpdateButtons()
{
    Enable({kAdd}, available_->GetSelectionCount() > 0);
    Enable({kRemove}, selected_->GetSelectionCount() > 0);
}

// Shows every name of the dialog list that is installed and not shown yet, in sorted
// position; names of fonts that are not installed stay in the list but are not shown.
void CPDFSettingsFontOptionsPropertyPage::ShowSelectedFonts()
{
    selected_->AddFonts(model_.Edited().selectedFonts);
}

void CPDFSettingsFontOptionsPropertyPage::AddSelectedFonts()
{
    // The model's list changes at once, before any ExchangeFromControls, and the right-hand list
    // is then refreshed from it.
    model_.AddSelectedFonts(available_->GetSelectedNames());
    ShowSelectedFonts();
    UpdateButtons();
}

void CPDFSettingsFontOptionsPropertyPage::RemoveSelectedFonts()
{
    // The model drops the names before the list removes its rows, so both act on the same
    // selection; the names are read before that selection is gone.
    model_.RemoveSelectedFonts(selected_->GetSelectedNames());
    selected_->RemoveSelectedFonts();
    // After the rows are removed the right list may have nothing selected, so both buttons are
    // checked again.
    UpdateButtons();
}
