/*
 * Works out the freedesktop base folders from the environment, ignoring relative values, with the
 * passwd entry as the fallback for the home folder. MakeProfilePaths builds the profile and key
 * file paths inside the user config folder.
 */
#include "platform/XdgFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <wx/arrstr.h>

namespace velmora {
namespace {

wxString AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and a relative value both count as absent.
    if (value == nullptr || value[0] != '/')
        return wxString();
    return wxString::FromUTF8(value);
}

}  // namespace

wxString HomeFolder()
{
    wxString home = AbsoluteEnv("HOME");
    if (!home.empty())
        return home;
    // When $HOME is unusable, the account's passwd entry is used; "/" is the last resort.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return wxString::FromUTF8(entry->pw_dir);
    return "/";
}

wxString UserConfigFolder()
{
    wxString folder = AbsoluteEnv("XDG_CONFIG_HOME");
    return folder.empty() ? HomeFolder() + "/.config" : folder;
}

wxString UserDataFolder()
{
    wxString folder = AbsoluteEnv("XDG_DATA_HOME");
    return folder.empty() ? HomeFolder() + "/.local/share" : folder;
}

std::vector<wxString> SystemDataFolders()
{
    const char* value = std::getenv("XDG_DATA_DIRS");
    // An unset or empty $XDG_DATA_DIRS falls back to the default pair.
    const wxString list = value != nullptr && value[0] != '\0' ? wxString::FromUTF8(value)
                                                             : wxString("/usr/local/share:/usr/share");
    std::vector<wxString> folders;
    // Passing '\0' as the escape character turns escaping off; empty entries, as from "a::b", fail
    // the "/" test and are dropped.
    for (const wxString& folder : wxSplit(list, ':', '\0'))
        if (folder.StartsWith("/"))
            folders.push_back(folder);
    return folders;
}

ProfilePaths MakeProfilePaths(const wxString& registryKey, const wxString& profileName)
{
    ProfilePaths paths;
    // With registry key "R" and profile "P", the files are <config>/R/P.conf and <config>/R/P.key.
    paths.folder = UserConfigFolder() + "/" + registryKey;
    paths.profileFile = paths.folder + "/" + profileName + ".conf";
    paths.keyFile = paths.folder + "/" + profileName + ".key";
    return paths;
}

}  // namespace velmora
