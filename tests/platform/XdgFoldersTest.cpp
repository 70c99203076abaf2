/*
 * Checks that the profile and key file paths sit in the user config folder, under a folder named
 * after the first name and with files named after the second. It also checks that a relative
 * XDG_CONFIG_HOME and an unset XDG_DATA_HOME fall back to folders under the home folder.
 */
#include "platform/XdgFolders.h"

#include "DesktopSandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velmora {
namespace {

TEST(XdgFoldersTest, ProfileLivesUnderTheConfigFolderNamedAfterTheRegistryKey)
{
    // The sandbox's home folder, which the expected paths are built on.
    const wxString home = wxString::FromUTF8(test::DesktopSandbox::Home().string());
    ProfilePaths paths = MakeProfilePaths("Brenholt Software", "Velmora PDF Manager (Standard Edition)");
    EXPECT_EQ(paths.profileFile, home + "/config/Brenholt Software/Velmora PDF Manager (Standard Edition).conf");
    EXPECT_EQ(paths.keyFile, home + "/config/Brenholt Software/Velmora PDF Manager (Standard Edition).key");

    // Unset or relative values fall back to the home folder, as the layout demands.
    std::string saved = std::getenv("XDG_CONFIG_HOME");
    // A relative value is ignored, as if it were unset.
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    EXPECT_EQ(UserConfigFolder(), home + "/.config");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataFolder(), home + "/.local/share");
    // Puts back both variables, because tests run later in the same process read them.
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    setenv("XDG_DATA_HOME", (test::DesktopSandbox::Home() / "data").c_str(), 1);
}

}  // namespace
}  // namespace velmora
