// The PDF Optimizing page: linearized output for fast web viewing.
#pragma once
#include "settings/OptimizeSettings.h"
#include "settings/ui/SettingsPropertyPage.h"

// The page keeps no control pointers; it finds its checkbox by id.
class CPDFSettingsPDFOptimizeOptionsPropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsPDFOptimizeOptionsPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                               velmora::OptimizeSettings& model);

    bool ExchangeFromControls() override;
    void ExchangeToControls() override;

private:
    // A reference to the settings passed in; the page does not own them, so they must outlive it.
    velmora::OptimizeSettings& model_;
};
