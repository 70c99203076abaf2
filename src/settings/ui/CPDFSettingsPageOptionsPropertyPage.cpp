/*
 * Builds the page options page: standard or custom page size, a size preview with a units choice,
 * margins, a crop box, and pages per sheet with their order. Each number edit has a spin button
 * and a float member, listed once in kLengthEdits. The exchange, unit conversion and spin handling
 * all loop over that table. The size radios and list enable the custom size edits. The automatic
 * standard size disables the margins, crop box, units and sheet lists. A unit change converts
 * every shown number through the model.
 */
#include "settings/ui/CPDFSettingsPageOptionsPropertyPage.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "settings/NumberText.h"
#include "resources/ids.h"

using namespace velmora;

// Each number edit with its spin button and the value it exchanges with.
struct LengthEdit {
    // Id of the number edit.
    int edit;
    // Id of the spin button beside it.
    int spin;
    const char* label;
    // The float member of PageOptionsValues that this edit exchanges with.
    float velmora::PageOptionsValues::*value;
    bool isSize;  // width and height never go down to 0
};

namespace {
using namespace ids::settings::pageoptions;

using PageOptionsV = PageOptionsValues;
// In exchange order: width and height, the margins, then the crop box.
const LengthEdit kLengthEdits[] = {
    {kWidth, kWidthSpin, "Width:", &PageOptionsV::customWidth, true},
    {kHeight, kHeightSpin, "Height:", &PageOptionsV::customHeight, true},
    {kMarginTop, kMarginTopSpin, "Top:", &PageOptionsV::marginTop, false},
    {kMarginLeft, kMarginLeftSpin, "Left:", &PageOptionsV::marginLeft, false},
    {kMarginBottom, kMarginBottomSpin, "Bottom:", &PageOptionsV::marginBottom, false},
    {kMarginRight, kMarginRightSpin, "Right:", &PageOptionsV::marginRight, false},
    {kCropTop, kCropTopSpin, "Top:", &PageOptionsV::cropTop, false},
    {kCropLeft, kCropLeftSpin, "Left:", &PageOptionsV::cropLeft, false},
    {kCropBottom, kCropBottomSpin, "Bottom:", &PageOptionsV::cropBottom, false},
    {kCropRight, kCropRightSpin, "Right:", &PageOptionsV::cropRight, false},
};
// Fixed offsets into kLengthEdits: two size edits from 0, four margins from 2 and four crop edits
// from 6; reordering the table moves what these point at.
const LengthEdit* const kSizeEdits = &kLengthEdits[0];
const LengthEdit* const kMarginEdits = &kLengthEdits[2];
const LengthEdit* const kCropEdits = &kLengthEdits[6];
}  // namespace

CPDFSettingsPageOptionsPropertyPage::CPDFSettingsPageOptionsPropertyPage(wxWindow* parent, SettingsSheetHost& host,
                                                                         PageOptionsSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    // Columns are (count > 2 ? 2 : 1) * 3. Two edits give three columns, one label, edit and spin
    // per row. Four edits give six columns, two per row.
    auto lengthGrid = [this](wxWindow* box, const LengthEdit* edits, size_t count) {
        auto* grid = new wxFlexGridSizer(static_cast<int>(count > 2 ? 2 : 1) * 3, 3, 5);
        for (size_t i = 0; i < count; ++i) {
            grid->Add(new wxStaticText(box, wxID_ANY, edits[i].label), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(Edit(box, edits[i].edit, wxTE_RIGHT, 7), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(Spin(box, edits[i].spin), 0, wxALIGN_CENTER_VERTICAL);
        }
        return grid;
    };

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    auto* size = Group("Page Size");
    wxWindow* sizeBox = size->GetStaticBox();
    // Index 0 is Standard and 1 is Custom, matching sizeOption and what IsStandard reads.
    sizeOption_ = {Radio(sizeBox, kStandard, "Standard:", true), Radio(sizeBox, kCustom, "Custom")};
    auto* sizeList = new wxChoice(sizeBox, kSizeList);
    for (int i = 0; i < kStandardPageSizeCount; ++i)
        sizeList->Append(GetStandardPageSizeEntry(i).listText);
    auto* standardRow = new wxBoxSizer(wxHORIZONTAL);
    standardRow->Add(sizeOption_[0], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    standardRow->Add(sizeList, 1);
    size->Add(standardRow, 0, wxEXPAND | wxALL, 3);
    size->Add(sizeOption_[1], 0, wxALL, 3);
    size->Add(lengthGrid(sizeBox, kSizeEdits, 2), 0, wxLEFT, 20);
    // The last spin button keeps clear of the group's frame.
    size->AddSpacer(3);
    upper->Add(size, 1, wxEXPAND | wxRIGHT, 5);

    auto* previewGroup = Group("Page Size Preview");
    wxWindow* previewBox = previewGroup->GetStaticBox();
    // The starting text is replaced by UpdatePageSizePreview; wxST_NO_AUTORESIZE keeps the
    // 220-pixel width as the label changes.
    preview_ = new wxStaticText(previewBox, kPreview, "A4: 209.9 x 297.0", wxDefaultPosition, wxSize(220, -1),
                                wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    previewGroup->Add(preview_, 0, wxEXPAND | wxALL, 5);
    previewGroup->Add(new wxStaticText(previewBox, kPreviewCaption, "Page Size (Width x Height)"), 0, wxALIGN_CENTER | wxALL, 3);
    auto* units = new wxChoice(previewBox, kUnitList);
    for (const char* unit : kPageUnitTexts)
        units->Append(unit);
    previewGroup->Add(Row(previewBox, "Units:", units), 0, wxEXPAND | wxALL, 3);
    upper->Add(previewGroup, 1, wxEXPAND);
    top->Add(upper, 0, wxEXPAND | wxALL, 5);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    auto* margins = Group("Page Margin");
    // Keeps both four-edit grids so GiveUpWidth can change their column count.
    sideBySide_ = {lengthGrid(margins->GetStaticBox(), kMarginEdits, 4)};
    margins->Add(sideBySide_.back(), 0, wxALL, 3);
    middle->Add(margins, 1, wxEXPAND | wxRIGHT, 5);
    auto* crop = Group("PDF Page Cropping Box");
    sideBySide_.push_back(lengthGrid(crop->GetStaticBox(), kCropEdits, 4));
    crop->Add(sideBySide_.back(), 0, wxALL, 3);
    middle->Add(crop, 1, wxEXPAND);
    top->Add(middle, 0, wxEXPAND | wxALL, 5);

    auto* sheet = Group("Pages per Sheet (for \"All to One Mode\")", wxHORIZONTAL);
    wxWindow* sheetBox = sheet->GetStaticBox();
    auto* pages = new wxChoice(sheetBox, kPagesList);
    pages->Append("1 page");
    // The stored value is the list position, not the count. There are twelve entries, so for
    // example index 9 means 16 pages.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 32})
        pages->Append(wxString::Format("%d pages", n));
    sheet->Add(Row(sheetBox, "Pages:", pages), 1, wxALL, 3);
    sheet->Add(Row(sheetBox, "Orders:",
                   Choice(sheetBox, kOrdersList,
                          {"Across from top left", "Across from top right", "Across from bottom left",
                           "Across from bottom right", "Up from left", "Up from right", "Down from left",
                           "Down from right"})),
               1, wxALL, 3);
    top->Add(sheet, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    CaptionedBy(sizeOption_[0], kSizeList);

    // Both radios share one handler: the preview first, then the enabled states and margins.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdatePageSizePreview(); UpdatePageSizeControls(); },
         kStandard, kCustom);
    // The preview reads the list itself; the index is then stored so the margins follow the new
    // standard size.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        UpdatePageSizePreview();
        model_.Edited().standardIndex = ChoiceIndex(Find<wxChoice>(kSizeList), model_.Edited().standardIndex);
        UpdateMarginControls(model_.Edited().standardIndex);
    }, kSizeList);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPageSizeUnitChanged(); }, kUnitList);
    // The spin lambdas keep a reference to a static table entry, which outlives the page.
    for (const LengthEdit& e : kLengthEdits) {
        Bind(wxEVT_SPIN_UP, [this, &e](wxSpinEvent& event) { OnPageValueSpin(e, true); event.Veto(); }, e.spin);
        Bind(wxEVT_SPIN_DOWN, [this, &e](wxSpinEvent& event) { OnPageValueSpin(e, false); event.Veto(); }, e.spin);
    }
}

bool CPDFSettingsPageOptionsPropertyPage::IsStandard() const
{
    return sizeOption_[0]->GetValue();
}

// Any positive amount sets both grids to three columns, one edit per row; nothing here brings back
// six columns.
void CPDFSettingsPageOptionsPropertyPage::GiveUpWidth(int pixels)
{
    if (pixels <= 0)
        return;
    for (wxFlexGridSizer* grid : sideBySide_)
        grid->SetCols(3);
}

void CPDFSettingsPageOptionsPropertyPage::ExchangeToControls()
{
    const PageOptionsV& v = model_.Edited();
    SetRadioIndex(sizeOption_, v.sizeOption);
    SetChoiceIndex(Find<wxChoice>(kSizeList), v.standardIndex);
    SetChoiceIndex(Find<wxChoice>(kUnitList), v.unitIndex);
    SetChoiceIndex(Find<wxChoice>(kPagesList), v.pagesPerSheetIndex);
    SetChoiceIndex(Find<wxChoice>(kOrdersList), v.ordersIndex);
    for (const LengthEdit& e : kLengthEdits) { WriteNumber(e.edit, v.*e.value); }
}

// The lengths are read in table order between 0 and kMaxStoredLength. The first refused one
// returns false, so the earlier values are stored but pages per sheet and orders keep their old
// values.
bool CPDFSettingsPageOptionsPropertyPage::ExchangeFromControls()
{
    PageOptionsV& v = model_.Edited();
    v.sizeOption = RadioIndex(sizeOption_);
    v.standardIndex = ChoiceIndex(Find<wxChoice>(kSizeList), v.standardIndex);
    v.unitIndex = ChoiceIndex(Find<wxChoice>(kUnitList), v.unitIndex);
    for (const LengthEdit& e : kLengthEdits)
        if (!ReadFloat(e.edit, &(v.*e.value), 0.0f, kMaxStoredLength))
            return false;
    v.pagesPerSheetIndex = ChoiceIndex(Find<wxChoice>(kPagesList), v.pagesPerSheetIndex);
    v.ordersIndex = ChoiceIndex(Find<wxChoice>(kOrdersList), v.ordersIndex);
    return true;
}

// Starts from the stored standardIndex; UpdatePageSizeControls then rereads the list and updates
// the margins again.
void CPDFSettingsPageOptionsPropertyPage::UpdateControls()
{
    UpdateMarginControls(model_.Edited().standardIndex);
    UpdatePageSizeControls();
    UpdatePageSizePreview();
}

// The unit, and for a standard size the list, are written into the model before the preview text
// is built.
void CPDFSettingsPageOptionsPropertyPage::UpdatePageSizePreview()
{
    PageOptionsV& v = model_.Edited();
    v.unitIndex = ChoiceIndex(Find<wxChoice>(kUnitList), v.unitIndex);
    wxString text;
    if (IsStandard()) {
        v.standardIndex = ChoiceIndex(Find<wxChoice>(kSizeList), v.standardIndex);
        float width = 0, height = 0;
        GetStandardPageSize(v.standardIndex, v.unitIndex, &width, &height, &text);
    } else {
        // A custom preview uses the edits' current text through LeadingDecimal, so it follows
        // typing that has not been validated yet.
        text = CustomPageSizePreview(static_cast<float>(LeadingDecimal(Find<wxTextCtrl>(kWidth)->GetValue())),
                                     static_cast<float>(LeadingDecimal(Find<wxTextCtrl>(kHeight)->GetValue())),
                                     v.unitIndex);
    }
    preview_->SetLabel(text);
}

void CPDFSettingsPageOptionsPropertyPage::UpdatePageSizeControls()
{
    const bool standard = IsStandard();
    Enable({kSizeList}, standard);
    Enable({kWidth, kHeight, kWidthSpin, kHeightSpin}, !standard);
    model_.Edited().standardIndex = ChoiceIndex(Find<wxChoice>(kSizeList), model_.Edited().standardIndex);
    UpdateMarginControls(model_.Edited().standardIndex);
}

void CPDFSettingsPageOptionsPropertyPage::UpdateMarginControls(int standardIndex)
{
    // The margins, crop box, units and sheet lists are disabled only when Standard is chosen
    // together with kAutoPageSize; Custom always enables them.
    const bool enable = !(IsStandard() && standardIndex == kAutoPageSize);
    for (const auto* table : {kMarginEdits, kCropEdits})
        for (int i = 0; i < 4; ++i)
            Enable({table[i].edit, table[i].spin}, enable);
    Enable({kUnitList, kPagesList, kOrdersList}, enable);
}

// The numbers must be read from the edits in the old unit before ChangeDialogUnit. They are then
// rewritten with v.unitIndex as it stands after that call.
void CPDFSettingsPageOptionsPropertyPage::OnPageSizeUnitChanged()
{
    PageOptionsV& v = model_.Edited();
    for (const LengthEdit& e : kLengthEdits) {
        v.*e.value = static_cast<float>(LeadingDecimal(Find<wxTextCtrl>(e.edit)->GetValue()));
    }
    model_.ChangeDialogUnit(ChoiceIndex(Find<wxChoice>(kUnitList), v.unitIndex));
    for (const LengthEdit& e : kLengthEdits) {
        Find<wxTextCtrl>(e.edit)->ChangeValue(FormatLength(v.*e.value, v.unitIndex));
    }
    UpdatePageSizePreview();
}

// Steps by 1 in the current unit and writes only the edit; the model picks the value up at the
// next exchange. Down needs a result above 0 for a size and 0 or more otherwise. For example, a
// width of 1.0 stays 1.0, while a margin of 1.0 becomes 0.0 and a margin of 0.5 stays 0.5.
void CPDFSettingsPageOptionsPropertyPage::OnPageValueSpin(const LengthEdit& e, bool up)
{
    const int editId = e.edit;
    float value = static_cast<float>(LeadingDecimal(Find<wxTextCtrl>(editId)->GetValue()));
    if (up)
        value += 1.0f;
    else if (e.isSize ? value - 1.0f > 0.0f : value - 1.0f >= 0.0f)
        value -= 1.0f;
    PageOptionsV& v = model_.Edited();
    // The unit is reread so the new number is formatted in the unit now chosen.
    v.unitIndex = ChoiceIndex(Find<wxChoice>(kUnitList), v.unitIndex);
    Find<wxTextCtrl>(editId)->ChangeValue(FormatLength(value, v.unitIndex));
}
