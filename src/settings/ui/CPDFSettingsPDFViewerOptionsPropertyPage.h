// The PDF Viewer Options page: viewer preferences, first-page fit, page mode and
// layout, and full-screen page transitions.
#pragma once
#include "settings/ViewerOptionsSettings.h"
#include "settings/ui/SettingsPropertyPage.h"

class CPDFSettingsPDFViewerOptionsPropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsPDFViewerOptionsPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                             velmora::ViewerOptionsSettings& model);

    bool ExchangeFromControls() override;
    void ExchangeToControls() override;

private:
    void UpdateControls() override;

    velmora::ViewerOptionsSettings& model_;
    std::vector<wxRadioButton*> pageFit_;
};
