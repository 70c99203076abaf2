// The PDF Document Info page: title, author, subject, keywords and base link, with
// the Creator text shown read-only.
#pragma once
#include "settings/DocumentInfoSettings.h"
#include "settings/ui/SettingsPropertyPage.h"

class CPDFSettingsDocumentInfoPropertyPage : public velmora::SettingsPropertyPage {
public:
    CPDFSettingsDocumentInfoPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                         velmora::DocumentInfoSettings& model);

    bool ExchangeFromControls() override;
    void ExchangeToControls() override;

private:
    velmora::DocumentInfoSettings& model_;
};
