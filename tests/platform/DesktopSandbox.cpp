// Every test of this program runs in a desktop of its own: GLib reads the user's
// folders once per process, so they point into a temporary folder before any test
// runs, and the system bus points nowhere, so nothing can reach the real logind.
#include "DesktopSandbox.h"

#include <cstdlib>

namespace velmora::test {
namespace {
std::unique_ptr<TempDir> home;
}

void DesktopSandbox::SetUp()
{
    home = std::make_unique<TempDir>();
    setenv("HOME", home->path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home->path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home->path() / "config").c_str(), 1);
    setenv("GIO_USE_VFS", "local", 1);
    setenv("GIO_USE_VOLUME_MONITOR", "unix", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + (home->path() / "no-bus").string()).c_str(), 1);
}

void DesktopSandbox::TearDown()
{
    home.reset();
}

std::filesystem::path DesktopSandbox::Home()
{
    return home->path();
}

namespace {
testing::Environment* const sandbox = testing::AddGlobalTestEnvironment(new DesktopSandbox);
}

}  // namespace velmora::test
