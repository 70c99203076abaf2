// A file manager build overrides the General page's build mode and destination name
// for that one build; the user's own values come back before the settings are saved.
#pragma once
#include <wx/string.h>

namespace velmora {

class GeneralSettings;

struct DestinationOverride {
    int buildMode = 0;
    int nameOption = 0;
    wxString name;
    int pathOption = 0;
    wxString path;
};

// Keeps the page's values in `kept` and sets those of the request: One to One builds
// name each output after its source, All to One builds write `requestDestination`: a
// name, or a full path whose folder then holds the output (".pdf" is added once).
void ApplyShellBuildOverride(GeneralSettings& page, int launchMode, const wxString& requestDestination,
                             DestinationOverride* kept);
// Puts back exactly what ApplyShellBuildOverride changed for that launch mode.
void RestoreDestinationOptions(GeneralSettings& page, int launchMode, const DestinationOverride& kept);

}  // namespace velmora
