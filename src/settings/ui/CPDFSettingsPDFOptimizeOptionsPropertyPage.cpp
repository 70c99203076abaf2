/*
 * Shows one checkbox that maps to the integer flag `fastWebView` in the edited optimizing
 * settings. Any nonzero value shows as checked. Reading the box back stores exactly 1 or 0. There
 * is nothing to validate, so `ExchangeFromControls` always succeeds.
 */
#include "settings/ui/CPDFSettingsPDFOptimizeOptionsPropertyPage.h"
#include "resources/ids.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

using namespace velmora;

namespace {
using namespace ids::settings::optimizing;
}

CPDFSettingsPDFOptimizeOptionsPropertyPage::CPDFSettingsPDFOptimizeOptionsPropertyPage(wxWindow* parent,
                                                                                       SettingsSheetHost& host,
                                                                                       OptimizeSettings& model)
    : SettingsPropertyPage(parent, host, model), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = Group("Optimize PDF Document for Fast Web Viewing");
    group->Add(new wxCheckBox(group->GetStaticBox(), kFastWebView,
                              "Enable optimizing destination PDF document for \"fast web viewing\""),
               0, wxALL, 5);
    top->Add(group, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

void CPDFSettingsPDFOptimizeOptionsPropertyPage::ExchangeToControls()
{
    Find<wxCheckBox>(kFastWebView)->SetValue(model_.Edited().fastWebView != 0);
}

bool CPDFSettingsPDFOptimizeOptionsPropertyPage::ExchangeFromControls()
{
    // The box is written back as 1 or 0 only, even if the flag held another nonzero value before.
    model_.Edited().fastWebView = Find<wxCheckBox>(kFastWebView)->GetValue() ? 1 : 0;
    return true;
}
