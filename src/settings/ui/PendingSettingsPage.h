// The place of a page whose controls come later: its values are loaded, saved and
// handed to the build unchanged, and the sheet neither checks nor commits them.
#pragma once
#include "settings/ui/SettingsPropertyPage.h"

namespace velmora {

class PendingSettingsPage : public SettingsPropertyPage {
public:
    PendingSettingsPage(wxWindow* parent, SettingsSheetHost& host, SettingsPage& model,
                        std::initializer_list<const char*> groups);

    bool ExchangeFromControls() override { return true; }
    void ExchangeToControls() override {}
    bool ApplyDialogValues() override { return true; }
    void CancelDialogValues() override {}
};

}  // namespace velmora

class CPDFSettingsPDFPageHeaderFooterPropertyPage : public velmora::PendingSettingsPage {
public:
    CPDFSettingsPDFPageHeaderFooterPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                                velmora::SettingsPage& model)
        : PendingSettingsPage(parent, host, model, {"PDF Page Header Options", "PDF Page Footer Options"})
    {
    }
};

class CPDFSettingsPDFWatermarksPropertyPage : public velmora::PendingSettingsPage {
public:
    CPDFSettingsPDFWatermarksPropertyPage(wxWindow* parent, velmora::SettingsSheetHost& host,
                                          velmora::SettingsPage& model)
        : PendingSettingsPage(parent, host, model,
                              {"Watermark Type && Content", "Watermark Position", "Text Watermark Options",
                               "Image Watermark Options"})
    {
    }
};
