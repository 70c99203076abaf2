/*
 * Builds the TIFF Options page: which pages of a multi-page TIFF are converted, and the convert
 * mode. Three radio buttons pick a page range form: from/to numbers with spin buttons, a preset
 * list, or a typed list of page numbers. Each radio button enables only its own controls. The
 * convert mode depends on the build mode read from the host. It is re-checked each time the page
 * becomes active, so a change made on another page applies here. Values move between the controls
 * and `model_.Edited()` through the two exchange methods, and the spin handlers step the model and
 * write back.
 */
#include "settings/ui/CPDFSettingsMultipageTIFFImagePropertyPage.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/CPageRangeEdit.h"
#include "resources/ids.h"

using namespace velmora;

namespace {
using namespace ids::settings::tiff;
}  // namespace

CPDFSettingsMultipageTIFFImagePropertyPage::CPDFSettingsMultipageTIFFImagePropertyPage(wxWindow* parent,
                                                                                       SettingsSheetHost& host,
                                                                                       TiffOptionsSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* range = Group("Convert Range Options");
    wxWindow* box = range->GetStaticBox();
    // The button order is `rangeOption`: 0 is from/to, 1 is the preset list, 2 is the page list.
    // `UpdateRangeControls` relies on it.
    range_ = {Radio(box, kFromTo, "Convert TIFF image pages from:", true),
              Radio(box, kPreset, "Convert TIFF image page range:"),
              Radio(box, kPageList, "Convert TIFF image page numbers:")};
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(range_[0], 0, wxALIGN_CENTER_VERTICAL);
    auto* fromTo = new wxBoxSizer(wxHORIZONTAL);
    fromTo->Add(Edit(box, kFromEdit, wxTE_RIGHT, 7), 0, wxALIGN_CENTER_VERTICAL);
    fromTo->Add(Spin(box, kFromSpin), 0, wxALIGN_CENTER_VERTICAL);
    fromTo->Add(new wxStaticText(box, wxID_ANY, "to"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 8);
    fromTo->Add(Edit(box, kToEdit, wxTE_RIGHT, 7), 0, wxALIGN_CENTER_VERTICAL);
    fromTo->Add(Spin(box, kToSpin), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(fromTo);
    grid->Add(range_[1], 0, wxALIGN_CENTER_VERTICAL);
    // The preset entries are stored by index in `presetIndex`.
    grid->Add(Choice(box, kPresetList,
                     {"Convert all pages to PDF", "Only convert the first page to PDF",
                      "Only convert the last page to PDF", "Convert odd pages to PDF", "Convert even pages to PDF"}),
              1, wxEXPAND);
    grid->Add(range_[2], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new CPageRangeEdit(box, kListEdit), 1, wxEXPAND);
    range->Add(grid, 0, wxEXPAND | wxALL, 3);
    range->Add(new wxStaticText(box, wxID_ANY,
                                "(Enter TIFF image page numbers you want to convert here, separate with comma, \n"
                                "such as: 1, 3, 6-20, 8-2, -18, 6-)"),
               0, wxALL, 3);
    top->Add(range, 0, wxEXPAND | wxALL, 5);

    auto* mode = Group("Convert Mode (Only Available in \"One to One\" Building Mode)");
    // Index 0 is one PDF per TIFF page and index 1 is all pages in one PDF.
    // `UpdateConvertModeControls` forces index 1 outside build mode 0.
    convertMode_ = {
        Radio(mode->GetStaticBox(), kOnePagePerPdf,
              "Convert one page of TIFF image to one PDF file (\"One TIFF page to One PDF File\")", true),
        Radio(mode->GetStaticBox(), kAllPagesInOnePdf,
              "Convert all pages of TIFF image to one PDF file (\"All TIFF pages to One PDF File\")")};
    for (auto* radio : convertMode_)
        mode->Add(radio, 0, wxALL, 3);
    top->Add(mode, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    CaptionedBy(range_[0], kFromEdit);
    CaptionedBy(range_[1], kPresetList);
    CaptionedBy(range_[2], kListEdit);

    // The id range `kFromTo`..`kPageList` reaches all three range buttons only while their ids are
    // consecutive.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateRangeControls(); }, kFromTo, kPageList);
    // One handler serves both page boxes. The member pointer picks `fromPage` or `toPage`. The
    // veto keeps each spin button's own position unchanged.
    Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& e) { OnPageSpin(&TiffOptionsValues::fromPage, true); e.Veto(); }, kFromSpin);
    Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) { OnPageSpin(&TiffOptionsValues::fromPage, false); e.Veto(); }, kFromSpin);
    Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& e) { OnPageSpin(&TiffOptionsValues::toPage, true); e.Veto(); }, kToSpin);
    Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) { OnPageSpin(&TiffOptionsValues::toPage, false); e.Veto(); }, kToSpin);
}

// The build mode can change on another page while this one is hidden, so the convert mode is
// re-checked each time it is shown.
void CPDFSettingsMultipageTIFFImagePropertyPage::OnSetActive()
{
    UpdateConvertModeControls();
}

void CPDFSettingsMultipageTIFFImagePropertyPage::ExchangeToControls()
{
    const TiffOptionsValues& v = model_.Edited();
    SetRadioIndex(range_, v.rangeOption);
    Find<wxTextCtrl>(kFromEdit)->ChangeValue(wxString::Format("%d", v.fromPage));
    Find<wxTextCtrl>(kToEdit)->ChangeValue(wxString::Format("%d", v.toPage));
    SetChoiceIndex(Find<wxChoice>(kPresetList), v.presetIndex);
    Find<wxTextCtrl>(kListEdit)->ChangeValue(v.pageNumberList);
    SetRadioIndex(convertMode_, v.convertMode);
}

bool CPDFSettingsMultipageTIFFImagePropertyPage::ExchangeFromControls()
{
    TiffOptionsValues& v = model_.Edited();
    v.rangeOption = RadioIndex(range_);
    // Both page numbers must lie in `kMinPage`..`kMaxPage`. On failure the method returns before
    // the preset, page list and convert mode are stored, but `rangeOption` is already written.
    if (!ReadInt(kFromEdit, &v.fromPage, TiffOptionsSettings::kMinPage, TiffOptionsSettings::kMaxPage) ||
        !ReadInt(kToEdit, &v.toPage, TiffOptionsSettings::kMinPage, TiffOptionsSettings::kMaxPage))
        return false;
    v.presetIndex = ChoiceIndex(Find<wxChoice>(kPresetList), v.presetIndex);
    v.pageNumberList = Find<wxTextCtrl>(kListEdit)->GetValue();
    v.convertMode = RadioIndex(convertMode_);
    return true;
}

void CPDFSettingsMultipageTIFFImagePropertyPage::UpdateControls()
{
    UpdateRangeControls();
    UpdateConvertModeControls();
}

void CPDFSettingsMultipageTIFFImagePropertyPage::UpdateRangeControls()
{
    Enable({kFromEdit, kToEdit, kFromSpin, kToSpin}, range_[0]->GetValue());
    Enable({kPresetList}, range_[1]->GetValue());
    Enable({kListEdit}, range_[2]->GetValue());
}

void CPDFSettingsMultipageTIFFImagePropertyPage::UpdateConvertModeControls()
{
    // Build mode 0 leaves the user's choice alone with both buttons enabled. A later return to
    // mode 0 keeps the 1 forced below.
    if (host_.GetBuildModeFromControls() == 0) {
        Enable({kOnePagePerPdf, kAllPagesInOnePdf}, true);
        return;
    }
    // All to One: every page of a TIFF source goes into the one output.
    model_.Edited().convertMode = 1;
    SetRadioIndex(convertMode_, 1);
    Enable({kOnePagePerPdf}, false);
    Enable({kAllPagesInOnePdf}, true);
}

// Reads the controls first so typed numbers are stepped. Stepping down stops at `kMinPage`: at the
// minimum the value is left as it is.
void CPDFSettingsMultipageTIFFImagePropertyPage::OnPageSpin(int TiffOptionsValues::*page, bool up)
{
    ExchangeFromControls();
    int& value = model_.Edited().*page;
    if (up)
        ++value;
    else if (value - 1 >= TiffOptionsSettings::kMinPage)
        --value;
    ExchangeToControls();
}
