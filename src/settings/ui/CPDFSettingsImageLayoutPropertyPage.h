// The PDF / Image Layout page: rotation, position and fitting of each source page.
#pragma once
#include "settings/ImageLayoutSettings.h"
#include "settings/ui/SettingsPropertyPage.h"

class wxFlexGridSizer;

class CPDFSettingsImageLayoutPropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsImageLayoutPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                        velmora::ImageLayoutSettings& model);

    bool ExchangeFromControls() override;
    void ExchangeToControls() override;
    // The fitting choices' lists go under their buttons.
    void GiveUpWidth(int pixels) override;

private:
    void UpdateControls() override;
    void UpdateRotationControls();
    void UpdateFittingControls();
    void UpdateCustomResolutionControl();
    void OnScalingSpin(bool up);

    velmora::ImageLayoutSettings& model_;
    std::vector<wxRadioButton*> rotation_, fit_;
    wxFlexGridSizer* fitGrid_ = nullptr;
};
