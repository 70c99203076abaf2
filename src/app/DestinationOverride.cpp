#include "app/DestinationOverride.h"

#include "resources/ids.h"
#include "settings/GeneralSettings.h"

namespace velmora {

void ApplyShellBuildOverride(GeneralSettings& page, int launchMode, const wxString& requestDestination,
                             DestinationOverride* kept)
{
    kept->buildMode = page.GetBuildMode();
    kept->nameOption = page.GetDestinationPDFFileNameOptions();
    kept->name = page.GetDestinationPDFFileNameString();
    if (launchMode == ids::launch::kExplorerOneToOne) {
        page.SetBuildMode(0);
        page.SetDestinationPDFFileNameOptions(0);
    } else {
        page.SetBuildMode(1);
        page.SetDestinationPDFFileNameString(requestDestination);
    }
}

void RestoreDestinationOptions(GeneralSettings& page, int launchMode, const DestinationOverride& kept)
{
    page.SetBuildMode(kept.buildMode);
    if (launchMode == ids::launch::kExplorerOneToOne)
        page.SetDestinationPDFFileNameOptions(kept.nameOption);
    else
        page.SetDestinationPDFFileNameString(kept.name);
}

}  // namespace velmora
