// The Font Embedding page: whether fonts are embedded and subset, and which installed
// fonts the user picked for embedding.
#pragma once
#include "settings/FontEmbedSettings.h"
#include "settings/ui/SettingsPropertyPage.h"

class CFontListBox;

class CPDFSettingsFontOptionsPropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsFontOptionsPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                        velmora::FontEmbedSettings& model);

    void InitPage() override;
    bool ExchangeFromControls() override;
    void ExchangeToControls() override;

    void AddSelectedFonts();
    void RemoveSelectedFonts();

private:
    void UpdateControls() override;
    void UpdateButtons();
    void ShowSelectedFonts();

    velmora::FontEmbedSettings& model_;
    std::vector<wxRadioButton*> mode_;
    CFontListBox* available_ = nullptr;
    CFontListBox* selected_ = nullptr;
};
