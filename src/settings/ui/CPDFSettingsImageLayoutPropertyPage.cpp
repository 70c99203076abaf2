/*
 * Builds the PDF / Image Layout page and moves its values between the controls and
 * `model_.Edited()`. The constructor lays out the rotation, position and fitting groups and binds
 * handlers that re-run the enable rules whenever a radio button or the resolution list changes.
 * `ExchangeToControls` and `ExchangeFromControls` copy the radio indexes, the drop-down indexes
 * from `kImageLayoutLists`, and the two numeric boxes. The scaling spin button never keeps a value
 * of its own: each click reads the controls into the model, steps the factor there, then writes
 * everything back. `GiveUpWidth` reflows the fitting grid from two columns into one.
 */
#include "settings/ui/CPDFSettingsImageLayoutPropertyPage.h"
#include "resources/ids.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

using namespace velmora;

namespace {
using namespace ids::settings::imagelayout;

using ImageLayoutV = ImageLayoutValues;
// Pairs each drop-down list id with the member of `ImageLayoutValues` that holds its selected
// index. `ListsToControls` and `ListsFromControls` walk this table in both directions.
const ControlBinding<ImageLayoutV> kImageLayoutLists[] = {
    {kAngle, "", &ImageLayoutV::angleIndex},          {kHorizontal, "", &ImageLayoutV::horizontalIndex},
    {kVertical, "", &ImageLayoutV::verticalIndex},    {kAutoList, "", &ImageLayoutV::scalingAutoIndex},
    {kWithoutList, "", &ImageLayoutV::withoutScalingIndex}, {kResolution, "", &ImageLayoutV::dpiIndex},
};
}  // namespace

CPDFSettingsImageLayoutPropertyPage::CPDFSettingsImageLayoutPropertyPage(wxWindow* parent, SettingsSheetHost& host,
                                                                         ImageLayoutSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    auto* rotation = Group("Rotation (Counter Clock-Wise)");
    wxWindow* rotationBox = rotation->GetStaticBox();
    // Radio index 0 means "individually" and 1 means "rotate all". `UpdateRotationControls`
    // enables the angle list only when index 1 is checked.
    rotation_ = {Radio(rotationBox, kRotateIndividually, "Set rotation degrees individually in file list", true),
                 Radio(rotationBox, kRotateAll, "Rotate all files:")};
    rotation->Add(rotation_[0], 0, wxALL, 3);
    auto* allRow = new wxBoxSizer(wxHORIZONTAL);
    allRow->Add(rotation_[1], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    allRow->Add(Choice(rotationBox, kAngle, {"0 degree", "90 degrees", "180 degrees", "270 degrees"}));
    rotation->Add(allRow, 0, wxALL, 3);
    upper->Add(rotation, 1, wxEXPAND | wxRIGHT, 5);

    auto* position = Group("Position");
    wxWindow* positionBox = position->GetStaticBox();
    position->Add(Row(positionBox, "Horizontal:", Choice(positionBox, kHorizontal, {"Left", "Center", "Right"})), 0,
                  wxEXPAND | wxALL, 3);
    position->Add(Row(positionBox, "Vertical:", Choice(positionBox, kVertical, {"Top", "Center", "Bottom"})), 0,
                  wxEXPAND | wxALL, 3);
    upper->Add(position, 1, wxEXPAND);
    top->Add(upper, 0, wxEXPAND | wxALL, 5);

    auto* fit = Group("Source PDF Page / Image Fitting into the Destination PDF Page Options");
    wxWindow* fitBox = fit->GetStaticBox();
    // The order of these three buttons is the `fitOption` index: 0 is automatic, 1 is without
    // scaling, 2 is factor. `UpdateFittingControls` and `UpdateCustomResolutionControl` test them
    // by that position.
    fit_ = {Radio(fitBox, kFitAuto, "Scaling automatically:", true), Radio(fitBox, kFitWithout, "Fit without scaling:"),
            Radio(fitBox, kFitFactor, "Set scaling factor:")};
    // Two columns with 5-pixel gaps: a button on the left, and its list or fields on the right in
    // the growable column. The grid is kept in `fitGrid_` so `GiveUpWidth` can reflow it later.
    auto* grid = fitGrid_ = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(fit_[0], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Choice(fitBox, kAutoList,
                     {"Fit into the destination PDF page while preserving aspect ratio",
                      "Stretch to the destination PDF page in horizontal and vertical direction",
                      "Stretch to the destination PDF page in horizontal or vertical direction"}),
              1, wxEXPAND);
    grid->Add(fit_[1], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Choice(fitBox, kWithoutList,
                     {"Only position source PDF page or image without scaling and clipping",
                      "Place and clipping source PDF page or image if it exceeds the destination PDF page"}),
              1, wxEXPAND);
    grid->Add(fit_[2], 0, wxALIGN_CENTER_VERTICAL);
    auto* factorRow = new wxBoxSizer(wxHORIZONTAL);
    factorRow->Add(Edit(fitBox, kScaling, wxTE_RIGHT, 6), 0, wxALIGN_CENTER_VERTICAL);
    factorRow->Add(Spin(fitBox, kScalingSpin), 0, wxALIGN_CENTER_VERTICAL);
    factorRow->Add(new wxStaticText(fitBox, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    factorRow->Add(Row(fitBox, "Resolution:",
                       Choice(fitBox, kResolution,
                              {"Default", "72 dpi", "96 dpi", "100 dpi", "144 dpi", "150 dpi", "200 dpi", "288 dpi",
                               "300 dpi", "400 dpi", "600 dpi", "1200 dpi", "2400 dpi", "2540 dpi", "Custom"})),
                   0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    factorRow->Add(Row(fitBox, "Custom:", Edit(fitBox, kCustomDpi, wxTE_RIGHT, 6), "dpi"), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    grid->Add(factorRow);
    fit->Add(grid, 0, wxEXPAND | wxALL, 3);
    top->Add(fit, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    CaptionedBy(rotation_[1], kAngle);
    CaptionedBy(fit_[0], kAutoList);
    CaptionedBy(fit_[1], kWithoutList);
    CaptionedBy(fit_[2], kScaling);

    // A bound id range covers every id from the first to the last. These handlers therefore reach
    // all the buttons in a group only while the ids are numbered consecutively.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateRotationControls(); }, kRotateIndividually, kRotateAll);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateFittingControls(); }, kFitAuto, kFitFactor);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateCustomResolutionControl(); }, kResolution);
    // The event is vetoed so the spin button's own position never changes. The factor lives in the
    // `kScaling` edit box.
    Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& e) { OnScalingSpin(true); e.Veto(); }, kScalingSpin);
    Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) { OnScalingSpin(false); e.Veto(); }, kScalingSpin);
}

void CPDFSettingsImageLayoutPropertyPage::GiveUpWidth(int pixels)
{
    // Returns when no width is asked for or when the grid is already one column, so a second call
    // changes nothing.
    if (pixels <= 0 || fitGrid_->GetCols() == 1)
        return;
    // One column: each button above its list or fields, which stand in from the left
    // edge as far as the button's text does.
    fitGrid_->RemoveGrowableCol(1);
    fitGrid_->SetCols(1);
    fitGrid_->AddGrowableCol(0);
    // The indent is 12 dialog units converted to pixels, so it scales with the dialog font.
    const int indent = ConvertDialogToPixels(wxSize(12, 0)).x;
    // Every child that is not a fit radio button gets the left border. This includes the lists and
    // also `factorRow`, whose sizer item has no window.
    for (wxSizerItem* item : fitGrid_->GetChildren()) {
        if (std::find(fit_.begin(), fit_.end(), item->GetWindow()) != fit_.end())
            continue;
        item->SetFlag(item->GetFlag() | wxLEFT);
        item->SetBorder(indent);
    }
}

void CPDFSettingsImageLayoutPropertyPage::ExchangeToControls()
{
    const ImageLayoutV& v = model_.Edited();
    SetRadioIndex(rotation_, v.rotationOption);
    SetRadioIndex(fit_, v.fitOption);
    ListsToControls(kImageLayoutLists, v);
    Find<wxTextCtrl>(kScaling)->ChangeValue(wxString::Format("%d", v.scalingFactor));
    Find<wxTextCtrl>(kCustomDpi)->ChangeValue(wxString::Format("%d", v.customDpi));
}

bool CPDFSettingsImageLayoutPropertyPage::ExchangeFromControls()
{
    ImageLayoutV& v = model_.Edited();
    v.rotationOption = RadioIndex(rotation_);
    v.fitOption = RadioIndex(fit_);
    ListsFromControls(kImageLayoutLists, v);
    // The `&&` short-circuits: if the scaling factor is out of range, the custom dpi box is not
    // read. The radio and list values above are stored either way.
    return ReadInt(kScaling, &v.scalingFactor, ImageLayoutSettings::kMinScaling, ImageLayoutSettings::kMaxScaling) &&
           ReadInt(kCustomDpi, &v.customDpi, ImageLayoutSettings::kMinCustomDpi, ImageLayoutSettings::kMaxCustomDpi);
}

void CPDFSettingsImageLayoutPropertyPage::UpdateControls()
{
    UpdateRotationControls();
    UpdateFittingControls();
}

void CPDFSettingsImageLayoutPropertyPage::UpdateRotationControls()
{
    // Radio index 1 is "Rotate all files", so the angle list is live only while that button is
    // checked.
    Enable({kAngle}, rotation_[1]->GetValue());
}

void CPDFSettingsImageLayoutPropertyPage::UpdateFittingControls()
{
    Enable({kAutoList}, fit_[0]->GetValue());
    Enable({kWithoutList}, fit_[1]->GetValue());
    // The scaling factor box, its spin button and the resolution list belong to the third button,
    // "Set scaling factor".
    Enable({kScaling, kScalingSpin, kResolution}, fit_[2]->GetValue());
    UpdateCustomResolutionControl();
}

void CPDFSettingsImageLayoutPropertyPage::UpdateCustomResolutionControl()
{
    // With factor scaling off, the custom dpi box is disabled whatever the resolution list shows.
    if (!fit_[2]->GetValue()) {
        Enable({kCustomDpi}, false);
        return;
    }
    ImageLayoutV& v = model_.Edited();
    // The list's current index is written into the edited values here too, so the model follows
    // the list as it changes.
    v.dpiIndex = ChoiceIndex(Find<wxChoice>(kResolution), v.dpiIndex);
    // Only the "Custom" entry, `ImageLayoutSettings::kCustomDpiIndex`, opens the custom dpi box.
    Enable({kCustomDpi}, v.dpiIndex == ImageLayoutSettings::kCustomDpiIndex);
}

void CPDFSettingsImageLayoutPropertyPage::OnScalingSpin(bool up)
{
    // Reads the box first, so a factor typed by hand is what gets stepped.
    ExchangeFromControls();
    int& factor = model_.Edited().scalingFactor;
    // Stepping down stops at `kMinScaling`: at the minimum, `factor - 1` falls below it and the
    // value stays.
    if (up)
        ++factor;
    else if (factor - 1 >= ImageLayoutSettings::kMinScaling)
        --factor;
    ExchangeToControls();
}
