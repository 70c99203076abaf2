// The Page Options page: page size (standard or custom, in a unit), margins, crop box
// and pages per sheet, with a preview of the size.
#pragma once
#include "settings/PageOptionsSettings.h"
#include "settings/ui/SettingsPropertyPage.h"

class wxFlexGridSizer;
class wxStaticText;
struct LengthEdit;

class CPDFSettingsPageOptionsPropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsPageOptionsPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                        velmora::PageOptionsSettings& model);

    bool ExchangeFromControls() override;
    void ExchangeToControls() override;
    // The margins and the crop box put their right and left fields under their top and
    // bottom ones.
    void GiveUpWidth(int pixels) override;

private:
    void UpdateControls() override;
    void UpdatePageSizePreview();
    void UpdatePageSizeControls();
    void UpdateMarginControls(int standardIndex);
    void OnPageSizeUnitChanged();
    void OnPageValueSpin(const LengthEdit& edit, bool up);
    bool IsStandard() const;

    velmora::PageOptionsSettings& model_;
    std::vector<wxRadioButton*> sizeOption_;
    wxStaticText* preview_ = nullptr;
    std::vector<wxFlexGridSizer*> sideBySide_;
};
