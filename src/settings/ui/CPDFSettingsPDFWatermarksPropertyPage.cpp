/*
 * Builds the Watermarks page: type and a single Content box with a "..." browse button, horizontal
 * and vertical position, a group of text options and a group of image options. The type choice
 * decides which group is enabled and whether the Content box shows textContent or imageContent.
 * The choices, both rotations and the font index go through the exchange pair. The content, links,
 * colour and font name are read only in ApplyDialogValues. Histories are loaded in InitPage and
 * saved only after the base ApplyDialogValues succeeds.
 */
#include "settings/ui/CPDFSettingsPDFWatermarksPropertyPage.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/FontManager.h"
#include "controls/ui/CColorPicker.h"
#include "controls/ui/CFontNameCombo.h"
#include "controls/ui/CHistoryComboWithToolTip.h"
#include "controls/ui/access/ReaderName.h"
#include "settings/ui/ImageFileChoice.h"
#include "resources/ids.h"

using namespace velmora;

namespace {
using namespace ids::settings::watermarks;

using WatermarkV = WatermarkValues;
// The six choice controls and their int members; kFitOption is the TipChoice built below.
const ControlBinding<WatermarkV> kWatermarkLists[] = {
    {kType, "", &WatermarkV::type},          {kHorizontal, "", &WatermarkV::horizontalPosition}, {kVertical, "", &WatermarkV::verticalPosition},
    {kEffect, "", &WatermarkV::textEffect},  {kRender, "", &WatermarkV::renderMode},             {kFitOption, "", &WatermarkV::imageFitOption},
};
}  // namespace

CPDFSettingsPDFWatermarksPropertyPage::CPDFSettingsPDFWatermarksPropertyPage(wxWindow* parent,
                                                                             SettingsSheetHost& host,
                                                                             WatermarkSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // A two-column grid whose second column grows, so every control stretches to the group's
    // width.
    auto grid = [](wxStaticBoxSizer* group) {
        auto* g = new wxFlexGridSizer(2, 4, 6);
        g->AddGrowableCol(1);
        group->Add(g, 1, wxEXPAND | wxALL, 3);
        return g;
    };
    // Puts the label in column 0 and the control, with an optional trailing window, in column 1.
    auto line = [](wxFlexGridSizer* g, wxWindow* box, const char* label, wxWindow* control,
                   wxWindow* trailing = nullptr) {
        g->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
        if (trailing)
            row->Add(trailing, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
        g->Add(row, 1, wxEXPAND);
    };
    // An edit with a spin button beside it; the spin's own value is never used, because its events
    // are vetoed and OnRotationSpin steps the number instead.
    auto rotation = [this](wxWindow* box, int editId, int spinId) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(Edit(box, editId, wxTE_RIGHT, 6), 0, wxALIGN_CENTER_VERTICAL);
        row->Add(Spin(box, spinId), 0, wxALIGN_CENTER_VERTICAL);
        return row;
    };

    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    auto* content = Group("Watermark Type && Content");
    wxWindow* contentBox = content->GetStaticBox();
    auto* contentGrid = grid(content);
    line(contentGrid, contentBox, "Type:", Choice(contentBox, kType, {"Text watermark", "Image watermark"}));
    content_ = new CHistoryComboWithToolTip(contentBox, kContent, 0);
    auto* browse = new wxButton(contentBox, kBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // The button's visible text is only "...", so it is given the name kBrowseImageName through
    // the access layer.
    access::SetReaderName(browse, kBrowseImageName);
    line(contentGrid, contentBox, "Content:", content_, browse);
    upper->Add(content, 2, wxEXPAND | wxRIGHT, 5);
    auto* position = Group("Watermark Position");
    wxWindow* positionBox = position->GetStaticBox();
    auto* positionGrid = grid(position);
    line(positionGrid, positionBox, "Horizontal:", Choice(positionBox, kHorizontal, {"Left", "Center", "Right"}));
    line(positionGrid, positionBox, "Vertical:", Choice(positionBox, kVertical, {"Top", "Center", "Bottom"}));
    upper->Add(position, 1, wxEXPAND);
    top->Add(upper, 0, wxEXPAND | wxALL, 5);

    auto* text = Group("Text Watermark Options");
    wxWindow* textBox = text->GetStaticBox();
    auto* textGrid = grid(text);
    line(textGrid, textBox, "Effect:",
         Choice(textBox, kEffect, {"Normal text", "Underline text", "Overline text", "Strikeout text"}));
    textWebLink_ = new CHistoryComboWithToolTip(textBox, kTextWebLink, 0);
    line(textGrid, textBox, "Web Link:", textWebLink_);
    // The rotation row is a sizer, not a window, so it is added directly instead of through line.
    textGrid->Add(new wxStaticText(textBox, wxID_ANY, "Rotation:"), 0, wxALIGN_CENTER_VERTICAL);
    textGrid->Add(rotation(textBox, kTextRotation, kTextRotationSpin));
    font_ = new CFontNameCombo(textBox, kFont);
    line(textGrid, textBox, "Text Font:", font_);
    color_ = new CColorPicker(textBox, kColor);
    textGrid->Add(new wxStaticText(textBox, wxID_ANY, "Text Color:"), 0, wxALIGN_CENTER_VERTICAL);
    textGrid->Add(color_);
    line(textGrid, textBox, "Render Mode:",
         Choice(textBox, kRender, {"Fill text", "Outline text", "Fill and outline text", "Hide text"}));
    top->Add(text, 0, wxEXPAND | wxALL, 5);

    auto* image = Group("Image Watermark Options");
    wxWindow* imageBox = image->GetStaticBox();
    auto* imageGrid = grid(image);
    fitOption_ = new TipChoice(imageBox, kFitOption,
                               {"Fit image into the watermark area while preserving aspect ratio",
                                "Stretch image to the watermark area in horizontal and vertical direction",
                                "Stretch image to the watermark area in horizontal or vertical direction",
                                "Only position the image without scaling and clipping",
                                "Place image and clipping it if the image exceeds the watermark area"});
    line(imageGrid, imageBox, "Fit Option:", fitOption_);
    imageWebLink_ = new CHistoryComboWithToolTip(imageBox, kImageWebLink, 0);
    line(imageGrid, imageBox, "Web Link:", imageWebLink_);
    imageGrid->Add(new wxStaticText(imageBox, wxID_ANY, "Rotation:"), 0, wxALIGN_CENTER_VERTICAL);
    imageGrid->Add(rotation(imageBox, kImageRotation, kImageRotationSpin));
    top->Add(image, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    // A type change first enables the matching group, then swaps the Content box to that type's
    // stored value. Text typed into the box is written back only in ApplyDialogValues. Skip lets
    // the event reach other handlers.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        UpdateControls();
        ShowContent();
        e.Skip();
    }, kType);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kBrowse);
    for (int spin : {kTextRotationSpin, kImageRotationSpin}) {
        const bool imageSpin = spin == kImageRotationSpin;
        // Veto keeps the spin control from changing its own value; the step is done by
        // OnRotationSpin on the edit's number.
        Bind(wxEVT_SPIN_UP, [this, imageSpin](wxSpinEvent& e) { OnRotationSpin(imageSpin, true); e.Veto(); }, spin);
        Bind(wxEVT_SPIN_DOWN, [this, imageSpin](wxSpinEvent& e) { OnRotationSpin(imageSpin, false); e.Veto(); },
             spin);
    }
}

// The font list is filled before the base InitPage runs. ExchangeToControls selects by fontIndex
// and falls back to no selection when the index is past the end of the list.
void CPDFSettingsPDFWatermarksPropertyPage::InitPage()
{
    font_->m_drawingStyle = CFontNameCombo::kNameInOwnFace;
    font_->FillFontList(model_.Committed().fontIndex, host_.Fonts().Names());
    SettingsPropertyPage::InitPage();
    Profile& profile = host_.GetProfile();
    content_->LoadHistory(profile, WatermarkSettings::kHistorySection, WatermarkSettings::kContentHistory);
    textWebLink_->LoadHistory(profile, WatermarkSettings::kHistorySection, WatermarkSettings::kTextWebLinkHistory);
    imageWebLink_->LoadHistory(profile, WatermarkSettings::kHistorySection, WatermarkSettings::kImageWebLinkHistory);
    // The Content box shows the dialog value of the type, not the text saved with its history.
    ShowContent();
    color_->SetColor(model_.Committed().textColour);
}

void CPDFSettingsPDFWatermarksPropertyPage::ExchangeToControls()
{
    const WatermarkV& v = model_.Edited();
    // UpdateTip runs after the lists are set, so the fit option tip matches its new selection.
    ListsToControls(kWatermarkLists, v);
    fitOption_->UpdateTip();
    Find<wxTextCtrl>(kTextRotation)->ChangeValue(wxString::Format("%d", v.textRotation));
    Find<wxTextCtrl>(kImageRotation)->ChangeValue(wxString::Format("%d", v.imageRotation));
    // Example: fontIndex 12 with ten fonts listed gives no selection instead of an out-of-range
    // index.
    font_->SetSelection(v.fontIndex >= 0 && v.fontIndex < static_cast<int>(font_->GetCount()) ? v.fontIndex
                                                                                              : wxNOT_FOUND);
}

bool CPDFSettingsPDFWatermarksPropertyPage::ExchangeFromControls()
{
    WatermarkV& v = model_.Edited();
    ListsFromControls(kWatermarkLists, v);
    // May store wxNOT_FOUND; ApplyDialogValues copies a font name only for an index inside the
    // list.
    v.fontIndex = font_->GetSelection();
    // The && stops at a refused text rotation, so the image rotation is then not read. Both are
    // allowed from 0 to kMaxRotation.
    return ReadInt(kTextRotation, &v.textRotation, 0, WatermarkSettings::kMaxRotation) &&
           ReadInt(kImageRotation, &v.imageRotation, 0, WatermarkSettings::kMaxRotation);
}

// Writes the non-exchanged values into the edited model first. Histories are saved only when the
// base apply accepts the page.
bool CPDFSettingsPDFWatermarksPropertyPage::ApplyDialogValues()
{
    WatermarkV& v = model_.Edited();
    (ReadType() == 1 ? v.imageContent : v.textContent) = content_->GetValue();
    v.textWebLink = textWebLink_->GetValue();
    v.imageWebLink = imageWebLink_->GetValue();
    v.textColour = color_->GetColor();
    if (v.fontIndex >= 0 && v.fontIndex < static_cast<int>(font_->GetCount()))
        v.fontName = font_->GetString(v.fontIndex);
    if (!SettingsPropertyPage::ApplyDialogValues())
        return false;
    content_->SaveHistory(true);
    textWebLink_->SaveHistory(true);
    imageWebLink_->SaveHistory(true);
    return true;
}

// Reads the type choice into the edited model and returns it.
int CPDFSettingsPDFWatermarksPropertyPage::ReadType()
{
    WatermarkV& v = model_.Edited();
    v.type = ChoiceIndex(Find<wxChoice>(kType), v.type);
    return v.type;
}

void CPDFSettingsPDFWatermarksPropertyPage::UpdateControls()
{
    const bool image = ReadType() == 1;
    Enable({kBrowse, kFitOption, kImageWebLink, kImageRotation, kImageRotationSpin}, image);
    Enable({kEffect, kTextWebLink, kColor, kTextRotation, kTextRotationSpin, kFont, kRender}, !image);
}

// ChangeValue sets the box without a text event.
void CPDFSettingsPDFWatermarksPropertyPage::ShowContent()
{
    const WatermarkV& v = model_.Edited();
    content_->ChangeValue(ReadType() == 1 ? v.imageContent : v.textContent);
}

// An empty result still overwrites imageContent but leaves the box's text. With the image type,
// ApplyDialogValues later writes the box's text back into imageContent.
void CPDFSettingsPDFWatermarksPropertyPage::OnBrowse()
{
    WatermarkV& v = model_.Edited();
    v.imageContent = ChooseImageFile(this, host_);
    if (!v.imageContent.empty())
        content_->ChangeValue(v.imageContent);
}

// Example: 5 up gives 6, and 0 down stays 0. Up has no limit here; a value past kMaxRotation is
// refused by the next exchange.
void CPDFSettingsPDFWatermarksPropertyPage::OnRotationSpin(bool image, bool up)
{
    // A value the exchange refuses has been reported; the arrow still acts on the last
    // value that was read.
    ExchangeFromControls();
    // This is a reference into Edited, so the step is kept when ExchangeToControls rewrites every
    // control from the model.
    int& rotation = image ? model_.Edited().imageRotation : model_.Edited().textRotation;
    if (up)
        ++rotation;
    else if (rotation - 1 >= 0)
        --rotation;
    ExchangeToControls();
}
