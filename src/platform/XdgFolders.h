// The per-user base folders of the freedesktop layout, read from the environment each
// time (so tests can point them at a temporary folder): $XDG_CONFIG_HOME or
// ~/.config, $XDG_DATA_HOME or ~/.local/share; and the system's data folders. A
// relative value is ignored, as the layout demands.
#pragma once
#include <vector>

#include <wx/string.h>

namespace velmora {

wxString HomeFolder();
wxString UserConfigFolder();
wxString UserDataFolder();
// The system's data folders, most important first: $XDG_DATA_DIRS or
// /usr/local/share:/usr/share, relative entries left out.
std::vector<wxString> SystemDataFolders();

// Where the program keeps its profile and its key: the config folder's subfolder named
// after the registry key, with files named after the application.
struct ProfilePaths {
    wxString folder;        // ~/.config/Brenholt Software
    wxString profileFile;   // .../Velmora PDF Manager (Standard Edition).conf
    wxString keyFile;       // .../Velmora PDF Manager (Standard Edition).key
};
ProfilePaths MakeProfilePaths(const wxString& registryKey, const wxString& profileName);

}  // namespace velmora
