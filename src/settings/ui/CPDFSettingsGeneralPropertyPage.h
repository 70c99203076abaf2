// The General page: build mode, destination name and folder, what happens to an
// existing destination, and the after-build flags.
#pragma once
#include "settings/GeneralSettings.h"
#include "settings/ui/SettingsPropertyPage.h"

class CPDFSettingsGeneralPropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsGeneralPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                    velmora::GeneralSettings& model);

    void InitPage() override;
    bool ExchangeFromControls() override;
    void ExchangeToControls() override;

    // The build mode the radio buttons show now; kept as the dialog value.
    int GetBuildModeFromControls();

private:
    void UpdateControls() override;
    void UpdateBuildModeControls();
    void UpdateFileNameControls();
    void UpdateFilePathControls();
    void OnBrowseDestinationPath();

    velmora::GeneralSettings& model_;
    std::vector<wxRadioButton*> buildMode_, nameOption_, pathOption_, existingOption_;
};
