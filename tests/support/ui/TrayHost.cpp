/*
 * Starts trayer, found through PATH, as a fixed 120x24 notification area at the top right, and
 * waits up to 10 s for wxWidgets to report a tray. The destructor stops trayer and reaps it.
 */
#include "support/ui/TrayHost.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include <wx/taskbar.h>

#include "support/ui/UserInput.h"

extern char** environ;

namespace velmora::test {

TrayHost::TrayHost()
{
    const char* argv[] = {"trayer",       "--edge",     "top",  "--align",       "right", "--widthtype",
                          "pixel",        "--width",    "120",  "--height",      "24",    "--transparent",
                          "false",        nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "trayer", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return;
    pid_ = pid;
    ready_ = WaitUntil([] { return wxTaskBarIcon::IsAvailable(); }, 10000);
}

TrayHost::~TrayHost()
{
    // pid_ stays -1 when the spawn failed, so there is no process to stop.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

}  // namespace velmora::test
