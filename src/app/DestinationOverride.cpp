/*
 * ApplyShellBuildOverride saves the General page's values into a DestinationOverride and sets
 * those of the request; RestoreDestinationOptions puts them back from that struct, and must be
 * given the same launch mode, since each mode saves and restores different fields.
 */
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
    // One to One leaves the path and name string untouched, so only build mode and name option are
    // changed.
    if (launchMode == ids::launch::kExplorerOneToOne) {
        page.SetBuildMode(0);
        page.SetDestinationPDFFileNameOptions(0);
    } else {
        page.SetBuildMode(1);
        kept->pathOption = page.GetFileListPathOption();
        kept->path = page.GetFileListPath();
        wxString name = requestDestination;
        // The last slash splits folder from name: "/docs/out.PDF" sets the folder "/docs" with
        // option 1 and the name "out", "/x.pdf" sets the folder "/", and without a slash the
        // folder stays as it was.
        const size_t slash = name.rfind('/');
        if (slash != wxString::npos) {
            page.SetFileListPath(1, slash == 0 ? wxString("/") : name.Left(slash));
            name = name.Mid(slash + 1);
        }
        if (name.Lower().EndsWith(".pdf"))
            name.RemoveLast(4);
        page.SetDestinationPDFFileNameString(name);
    }
}

void RestoreDestinationOptions(GeneralSettings& page, int launchMode, const DestinationOverride& kept)
{
    page.SetBuildMode(kept.buildMode);
    if (launchMode == ids::launch::kExplorerOneToOne)
        page.SetDestinationPDFFileNameOptions(kept.nameOption);
    else {
        page.SetDestinationPDFFileNameString(kept.name);
        page.SetFileListPath(kept.pathOption, kept.path);
    }
}

}  // namespace velmora
