// The TIFF Options page: which pages of a multi-page TIFF source are converted, and
// whether One to One builds make one PDF per TIFF page.
#pragma once
#include "settings/TiffOptionsSettings.h"
#include "settings/ui/SettingsPropertyPage.h"

class CPDFSettingsMultipageTIFFImagePropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsMultipageTIFFImagePropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                               velmora::TiffOptionsSettings& model);

    void OnSetActive() override;
    bool ExchangeFromControls() override;
    void ExchangeToControls() override;

private:
    void UpdateControls() override;
    void UpdateRangeControls();
    void UpdateConvertModeControls();
    void OnPageSpin(int velmora::TiffOptionsValues::*page, bool up);

    velmora::TiffOptionsSettings& model_;
    std::vector<wxRadioButton*> range_, convertMode_;
};
