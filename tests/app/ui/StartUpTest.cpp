// The real program shows its window and takes keys while the folder it starts in does
// not answer (a mount that stopped answering), and fills its panes once it answers.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVelmoraApp.h"
#include "platform/FileProfile.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::WaitUntil;
using velmora::test::WindowShown;

constexpr const char* kToolsCaption = "PDF Tools (Velmora PDF Manager)";

std::vector<std::string> LogLines(const fs::path& log)
{
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int Count(const std::vector<std::string>& lines, const std::string& wanted)
{
    int count = 0;
    for (const std::string& line : lines)
        count += line == wanted;
    return count;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "\n  " << line;
    return out.str();
}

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
        const fs::path config = dir / "config" / CVelmoraApp::kRegistryKey;
        fs::create_directories(config);
        {
            velmora::FileProfile profile(
                wxString::FromUTF8((config / (std::string(CVelmoraApp::kProfileName) + ".conf")).string()));
            profile.WriteProfileString("Address Bar", "MRU List", wxString::FromUTF8(last.string()));
            ASSERT_TRUE(profile.Flush());
        }
        const fs::path release = dir / "release";
        const fs::path log = dir / "hold.log";
        std::vector<std::string> environment = {
            std::string("LD_PRELOAD=") + VELMORA_HOLD_FOLDER_LIBRARY, "VELMORA_HOLD_FOLDER=" + held.string(),
            "VELMORA_HOLD_RELEASE=" + release.string(), "VELMORA_HOLD_LOG=" + log.string()};
#if defined(__SANITIZE_ADDRESS__)
        // The preloaded double comes before the sanitizer's own library.
        const char* options = getenv("ASAN_OPTIONS");
        environment.push_back(std::string("ASAN_OPTIONS=") + (options ? options : "") + ":verify_asan_link_order=0");
#endif
        const pid_t program = velmora::test::SpawnInHome(VELMORA_PROGRAM, {}, dir.path(), dir.path(), environment);
        ASSERT_GT(program, 0);

        const bool shown = WaitUntil([] { return WindowShown(CMainFrame::kTitle); }, 30000);
        const bool heldSeen =
            WaitUntil([&] { return Count(LogLines(log), "stat held " + held.string()) +
                                   Count(LogLines(log), "opendir held " + held.string()) > 0; },
                      10000);
        // Alt+T opens the Tools menu, M its merger page; tried again if the window was
        // not ready for the keys yet.
        velmora::test::UserInput in;
        for (int tries = 0; shown && tries < 10 && !WindowShown(kToolsCaption); ++tries) {
            in.Key(WXK_ESCAPE);
            in.Key('T', wxMOD_ALT);
            velmora::test::Settle(300);
            in.Key('M');
            WaitUntil([] { return WindowShown(kToolsCaption); }, 3000);
        }
        const bool answered = WindowShown(kToolsCaption);
        const std::vector<std::string> beforeRelease = LogLines(log);
        std::ofstream(release).flush();
        const std::string lastOpened = "opendir passed " + last.string();
        // The tree's reading of the way there, then the folder list's.
        const bool filled = WaitUntil([&] { return Count(LogLines(log), lastOpened) >= 2; }, 20000);

        kill(program, SIGKILL);
        int status = 0;
        velmora::test::WaitForExit(program, &status, 10000);
        ASSERT_TRUE(shown) << "the window waited for the folder:" << Joined(LogLines(log));
        EXPECT_TRUE(heldSeen) << "nothing read the held folder:" << Joined(LogLines(log));
        EXPECT_TRUE(answered) << "Alt+T M did not open the tools sheet while the folder was held";
        EXPECT_EQ(Count(beforeRelease, lastOpened), 0) << "the last folder was read while held:" << Joined(beforeRelease);
        EXPECT_TRUE(filled) << "the folder list did not read the last folder after the release:"
                            << Joined(LogLines(log));
    }
}

}  // namespace
