/*
 * Builds the PDF Viewer Options page: four preference check boxes, six page-fit radios, page mode
 * and layout choices, and transition effect, duration and custom-seconds controls. Binding tables
 * map control ids to ViewerOptionsValues members, so the shared Checks/Lists helpers can exchange
 * them in both directions. A change of page mode or duration reruns UpdateControls. It copies both
 * choices into the edited model, enables the layout only outside full screen, and enables the
 * transition controls only in it.
 */
#include "settings/ui/CPDFSettingsPDFViewerOptionsPropertyPage.h"
#include "resources/ids.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace velmora;

namespace {
using namespace ids::settings::viewer;

// Check boxes and their int members, exchanged by ChecksToControls and ChecksFromControls.
const ControlBinding<ViewerOptionsValues> kViewerFlags[] = {
    {kHideToolBar, "Hide tool bar", &ViewerOptionsValues::hideToolBar},
    {kHideMenuBar, "Hide menu bar", &ViewerOptionsValues::hideMenuBar},
    {kHideWindowControls, "Hide window controls", &ViewerOptionsValues::hideWindowControls},
    {kDisplayTitle, "Display PDF file title", &ViewerOptionsValues::displayTitle},
};

// The page-fit radios in the order of their values.
const std::pair<int, const char*> kFitRadios[] = {
    {kFitWidth, "Fit width"},     {kFitHeight, "Fit height"},              {kFitWindow, "Fit window"},
    {kFitVisible, "Fit visible"}, {kFitVisibleWidth, "Fit visible width"}, {kFitVisibleHeight, "Fit visible height"},
};

// The labels are empty because these choices get their captions from Row in the constructor; only
// the id and member are used by the list helpers.
const ControlBinding<ViewerOptionsValues> kViewerLists[] = {
    {kPageMode, "", &ViewerOptionsValues::pageMode},
    {kPageLayout, "", &ViewerOptionsValues::pageLayout},
    {kTransition, "", &ViewerOptionsValues::transitionEffect},
    {kDuration, "", &ViewerOptionsValues::transitionDuration},
};
}  // namespace

CPDFSettingsPDFViewerOptionsPropertyPage::CPDFSettingsPDFViewerOptionsPropertyPage(wxWindow* parent,
                                                                                   SettingsSheetHost& host,
                                                                                   ViewerOptionsSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    auto* prefs = Group("PDF Viewer Preferences");
    for (const auto& flag : kViewerFlags)
        prefs->Add(new wxCheckBox(prefs->GetStaticBox(), flag.id, flag.label), 0, wxALL, 3);
    upper->Add(prefs, 1, wxEXPAND | wxRIGHT, 5);
    auto* fit = Group("PDF Page Fit Preferences");
    auto* fitGrid = new wxGridSizer(2, 3, 5);
    for (const auto& [id, label] : kFitRadios) {
        // Only the first radio is created with true, because pageFit_ is empty just then. pageFit_
        // keeps the table order, so RadioIndex returns the position as the pageFit value.
        pageFit_.push_back(Radio(fit->GetStaticBox(), id, label, pageFit_.empty()));
        fitGrid->Add(pageFit_.back());
    }
    fit->Add(fitGrid, 0, wxALL, 3);
    upper->Add(fit, 1, wxEXPAND);
    top->Add(upper, 0, wxEXPAND | wxALL, 5);

    auto* open = Group("When Open PDF Document", wxHORIZONTAL);
    wxWindow* openBox = open->GetStaticBox();
    open->Add(Row(openBox, "Page Mode:",
                  Choice(openBox, kPageMode, {"Default", "Show bookmarks (if contains)", "Show thumbnails", "Full screen"})),
              1, wxALL, 3);
    open->Add(Row(openBox, "Page Layout:",
                  Choice(openBox, kPageLayout,
                         {"Default", "Single page", "One column", "Two columns (left)", "Two columns (right)",
                          "Two pages (left)", "Two pages (right)"})),
              1, wxALL, 3);
    top->Add(open, 0, wxEXPAND | wxALL, 5);

    auto* transition = Group("PDF Page Transition Options (Only Available in \"Full Screen\" Page Mode)");
    wxWindow* box = transition->GetStaticBox();
    auto* effects = new wxChoice(box, kTransition);
    // The effect list comes from the settings' own name table, so its indexes match
    // transitionEffect.
    for (int i = 0; i < ViewerOptionsSettings::kTransitionCount; ++i)
        effects->Append(ViewerOptionsSettings::GetTransitionEffectNames()[i]);
    transition->Add(Row(box, "Transition Effect:", effects), 0, wxEXPAND | wxALL, 3);
    auto* durationRow = new wxBoxSizer(wxHORIZONTAL);
    durationRow->Add(Row(box, "Duration (seconds):",
                         Choice(box, kDuration,
                                {"1 second", "2 seconds", "3 seconds", "4 seconds", "5 seconds", "10 seconds",
                                 "15 seconds", "30 seconds", "Custom"})),
                     1, wxRIGHT, 10);
    // The custom edit is six characters wide, right-aligned, with "seconds" after it.
    durationRow->Add(Row(box, "Custom:", Edit(box, kCustomSeconds, wxTE_RIGHT, 6), "seconds"), 0);
    transition->Add(durationRow, 0, wxEXPAND | wxALL, 3);
    top->Add(transition, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateControls(); }, kPageMode);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateControls(); }, kDuration);
}

void CPDFSettingsPDFViewerOptionsPropertyPage::ExchangeToControls()
{
    const ViewerOptionsValues& v = model_.Edited();
    ChecksToControls(kViewerFlags, v);
    SetRadioIndex(pageFit_, v.pageFit);
    ListsToControls(kViewerLists, v);
    // ChangeValue fills the edit without raising a text event.
    Find<wxTextCtrl>(kCustomSeconds)->ChangeValue(wxString::Format("%d", v.customDurationSeconds));
}

bool CPDFSettingsPDFViewerOptionsPropertyPage::ExchangeFromControls()
{
    ViewerOptionsValues& v = model_.Edited();
    ChecksFromControls(kViewerFlags, v);
    v.pageFit = RadioIndex(pageFit_);
    ListsFromControls(kViewerLists, v);
    // The checks, radio and lists are already stored before the seconds are checked. A refused
    // number, outside kMinCustomSeconds to kMaxCustomSeconds, makes the exchange fail but leaves
    // those values in Edited.
    return ReadInt(kCustomSeconds, &v.customDurationSeconds, ViewerOptionsSettings::kMinCustomSeconds,
                   ViewerOptionsSettings::kMaxCustomSeconds);
}

void CPDFSettingsPDFViewerOptionsPropertyPage::UpdateControls()
{
    ViewerOptionsValues& v = model_.Edited();
    // Both choices are copied into the model here, so the enabled states follow the live selection
    // rather than the last exchange.
    v.pageMode = ChoiceIndex(Find<wxChoice>(kPageMode), v.pageMode);
    v.transitionDuration = ChoiceIndex(Find<wxChoice>(kDuration), v.transitionDuration);
    const bool fullScreen = v.pageMode == ViewerOptionsSettings::kFullScreenMode;
    Enable({kPageLayout}, !fullScreen);
    Enable({kTransition, kDuration}, fullScreen);
    // The custom seconds edit needs full screen and the duration index equal to kCustomDuration;
    // any other duration leaves it disabled.
    Enable({kCustomSeconds}, fullScreen && v.transitionDuration == ViewerOptionsSettings::kCustomDuration);
}
