/*
 * Builds a SettingsPagesValues by copying the Committed() values of each settings page into its
 * field, so a run reads one fixed set of values instead of the pages.
 */
#include "engine/SettingsPagesValues.h"

#include "settings/SettingsPages.h"

namespace velmora {

SettingsPagesValues CopySettingsPages(const SettingsPages& pages)
{
    SettingsPagesValues v;
    const GeneralSettings& general = *pages.GetGeneralPage();
    v.general = general.Committed();
    // The committed general values are then overwritten with the destination path option and
    // string, read through the page's own getters.
    v.general.pathOption = general.GetDestinationPDFFilePathOptions();
    v.general.path = general.GetDestinationPDFFilePathString();
    v.pageOptions = pages.GetPageOptionsPage()->Committed();
    v.documentInfo = pages.GetDocumentInfoPage()->Committed();
    v.security = pages.GetSecurityPage()->Committed();
    v.imageLayout = pages.GetImageLayoutPage()->Committed();
    v.viewer = pages.GetViewerOptionsPage()->Committed();
    v.optimize = pages.GetOptimizeOptionsPage()->Committed();
    v.fonts = pages.GetFontOptionsPage()->Committed();
    v.tiff = pages.GetTIFFImagePage()->Committed();
    // One committed struct holds both areas; it is split into the separate header and footer
    // fields.
    const HeaderFooterValues& areas = pages.GetHeaderFooterPage()->Committed();
    v.header = areas.header;
    v.footer = areas.footer;
    v.watermark = pages.GetWatermarksPage()->Committed();
    return v;
}

}  // namespace velmora
