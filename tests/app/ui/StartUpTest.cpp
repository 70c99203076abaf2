// The real program shows its window and takes keys while the folder it starts in does
// not answer (a mount that stopped answering), and fills its panes once it answers.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "HeldFolderProgram.h"
#include "fixtures/Fixtures.h"
#include "ProgramRun.h"
#include "app/ui/CMainFrame.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::WaitUntil;
using velmora::test::WindowShown;

// The program starts in a folder whose reading is held (the last folder itself, or a
// folder on the way to it): its window shows, Alt+T M opens the tools sheet meanwhile,
// and once the folder answers the folder list reads the last folder the tree reached.
TEST(StartUpTest, AFolderThatDoesNotAnswerHoldsUpNeitherTheWindowNorItsKeys)
{
    struct Case {
        const char* name;
        const char* last;  // the last folder, below "files"; "held" is the folder held
    };
    const Case cases[] = {
        {"the last folder does not answer", "held"},
        {"a folder on the way to it does not answer", "held/inner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        velmora::test::TempDir dir;
        const fs::path held = dir / "files" / "held";
        const fs::path last = dir / "files" / c.last;
        fs::create_directories(held / "inner");
        std::ofstream(held / "a.pdf") << "%PDF-1.4";
        velmora::test::HeldFolderProgram program(dir.path(), held);
        program.SetLastFolder(last);
        ASSERT_TRUE(program.Start());

        const bool shown = WaitUntil([] { return WindowShown(CMainFrame::kTitle); });
        const bool heldSeen = WaitUntil(
            [&] { return program.Count("stat held " + held.string()) + program.Count("opendir held " + held.string()) > 0; },
            10000);
        const bool answered = shown && velmora::test::ToolsSheetOpensFromTheKeyboard();
        const std::vector<std::string> beforeRelease = program.Lines();
        program.Release();
        const std::string lastOpened = "opendir passed " + last.string();
        // The tree's reading of the way there, then the folder list's.
        const bool filled = WaitUntil([&] { return program.Count(lastOpened) >= 2; }, 20000);

        ASSERT_TRUE(shown) << "the window waited for the folder:" << program.Log();
        EXPECT_TRUE(heldSeen) << "nothing read the held folder:" << program.Log();
        EXPECT_TRUE(answered) << "Alt+T M did not open the tools sheet while the folder was held";
        EXPECT_EQ(std::count(beforeRelease.begin(), beforeRelease.end(), lastOpened), 0)
            << "the last folder was read while held:" << program.Log();
        EXPECT_TRUE(filled) << "the folder list did not read the last folder after the release:" << program.Log();
    }
}

// The desktop ties a window to its menu entry by the window's class (X11) and app id
// (Wayland): the program's are the entry's StartupWMClass, its id.
TEST(StartUpTest, TheWindowsClassIsTheOneItsMenuEntryNames)
{
    const fs::path entry = fs::path(__FILE__).parent_path() / "../../../packaging/com.brenholt.VelmoraPdfManager.desktop";
    const std::string entryText = velmora::test::ReadFileBytes(entry.string());
    const std::size_t key = entryText.find("\nStartupWMClass=");
    ASSERT_NE(key, std::string::npos) << "the entry names no window class";
    const std::size_t from = key + std::string("\nStartupWMClass=").size();
    const std::string wmClass = entryText.substr(from, entryText.find('\n', from) - from);
    EXPECT_EQ(wmClass, "com.brenholt.VelmoraPdfManager");

    velmora::test::TempDir dir;
    fs::create_directories(dir / "files");
    const pid_t pid = velmora::test::StartProgram(dir.path(), {}, dir / "files");
    ASSERT_GT(pid, 0);
    const bool shown = WaitUntil([] { return WindowShown(CMainFrame::kTitle); });
    // xwininfo writes each window as `0x... "caption": ("instance" "class") ...`.
    const std::string windows = velmora::test::RunCommand("xwininfo -root -tree");
    kill(pid, SIGTERM);
    velmora::test::WaitForExit(pid, nullptr, 20000);
    ASSERT_TRUE(shown);
    EXPECT_NE(windows.find(std::string("\"").append(CMainFrame::kTitle) + "\": (\"" + wmClass + "\" \"" + wmClass + "\")"),
              std::string::npos)
        << windows;
}

// The launcher's message about left-out files, which no other window of the program
// stands over, shows the program's picture as every window does.
TEST(StartUpTest, TheLaunchersMessageShowsTheProgramsPicture)
{
    velmora::test::TempDir dir;
    fs::create_directories(dir / "files");
    const pid_t pid =
        velmora::test::StartProgram(dir.path(), {"VelmoraExt_ShlInvoke_Message", "a.txt is left out"}, dir / "files");
    ASSERT_GT(pid, 0);
    const std::string caption = "Velmora PDF Manager";
    const bool shown = WaitUntil([&] { return velmora::test::WindowMapped(caption); });
    // The sizes of the pictures: the program draws its own at 16 to 64 pixels, where the
    // toolkit's message box shows only its 48-pixel sign.
    const std::string icon = velmora::test::RunCommand("xprop -name " + velmora::test::ShellQuote(caption) +
                                                       " _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)'");
    kill(pid, SIGTERM);
    velmora::test::WaitForExit(pid, nullptr, 20000);
    ASSERT_TRUE(shown);
    EXPECT_EQ(icon, "Icon (16 x 16)\nIcon (32 x 32)\nIcon (48 x 48)\nIcon (64 x 64)\n");
}

}  // namespace
