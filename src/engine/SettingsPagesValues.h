// The committed values of the settings pages that a run reads: each page's own values
// struct, copied on the UI thread when a build starts (the modal build window keeps
// the user away from the pages until it ends). One name per value: the page's.
#pragma once
#include "settings/DocumentInfoSettings.h"
#include "settings/FontEmbedSettings.h"
#include "settings/GeneralSettings.h"
#include "settings/HeaderFooterSettings.h"
#include "settings/ImageLayoutSettings.h"
#include "settings/OptimizeSettings.h"
#include "settings/PageOptionsSettings.h"
#include "settings/SecuritySettings.h"
#include "settings/TiffOptionsSettings.h"
#include "settings/ViewerOptionsSettings.h"
#include "settings/WatermarkSettings.h"

namespace velmora {

// Made without the pages, it holds what an empty profile gives.
struct SettingsPagesValues {
    // pathOption and path hold the folder pair of the pane the build starts from.
    GeneralValues general;
    PageOptionsValues pageOptions;
    DocumentInfoValues documentInfo;
    SecurityValues security;
    ImageLayoutValues imageLayout;
    ViewerOptionsValues viewer;
    OptimizeValues optimize;
    FontEmbedValues fonts;
    TiffOptionsValues tiff;
    HeaderFooterArea header;
    HeaderFooterArea footer;
    WatermarkValues watermark;
    bool operator==(const SettingsPagesValues&) const = default;
};

class SettingsPages;
// Copies the committed values of the pages (on the UI thread).
SettingsPagesValues CopySettingsPages(const SettingsPages& pages);

}  // namespace velmora
