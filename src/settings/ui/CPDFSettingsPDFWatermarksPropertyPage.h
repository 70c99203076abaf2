// The Watermarks page: one text or image watermark with a shared position; the text's
// effect, link, rotation, font, colour and render mode, the image's fit option, link
// and rotation. The Content and both Web Link boxes keep histories written at OK.
#pragma once
#include "settings/WatermarkSettings.h"
#include "settings/ui/SettingsPropertyPage.h"

class CColorPicker;
class CFontNameCombo;
class CHistoryComboWithToolTip;

namespace velmora {
class TipChoice;
}

class CPDFSettingsPDFWatermarksPropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsPDFWatermarksPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                          velmora::WatermarkSettings& model);

    void InitPage() override;
    bool ExchangeFromControls() override;
    void ExchangeToControls() override;
    bool ApplyDialogValues() override;

    // An arrow of a rotation's up-down control: up raises the value by one, down lowers
    // it but not below 0.
    void OnRotationSpin(bool image, bool up);

private:
    void UpdateControls() override;
    void ShowContent();
    int ReadType();
    void OnBrowse();

    velmora::WatermarkSettings& model_;
    CHistoryComboWithToolTip* content_ = nullptr;
    CHistoryComboWithToolTip* textWebLink_ = nullptr;
    CHistoryComboWithToolTip* imageWebLink_ = nullptr;
    CFontNameCombo* font_ = nullptr;
    CColorPicker* color_ = nullptr;
    velmora::TipChoice* fitOption_ = nullptr;
};
