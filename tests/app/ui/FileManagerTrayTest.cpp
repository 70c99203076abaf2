// A file manager's build sent to the background on a desktop whose panel shows
// StatusNotifierItems: the real launcher and program, the panel a program of its own.
// The build shows its own icon only (the main window, which such a build never shows,
// offers none beside it), the run goes on from that icon's menu, and the program ends as
// usual: its PDF written, the person's file as it was, nothing left in the runtime folder.
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "fixtures/Fixtures.h"
#include "support/TempDir.h"
#include "support/ui/StatusNotifierHost.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora::test;

constexpr const char* kMainItem = "velmora-pdf-manager";
constexpr const char* kBuildItem = "velmora-pdf-manager-build";

TEST(FileManagerTrayTest, ABuildInTheBackgroundShowsOnlyItsOwnIcon)
{
    TempDir dir;
    // Its session bus is the one the programs started below see.
    StatusNotifierHost panel;
    ASSERT_TRUE(panel.Ready());
    const fs::path files = dir / "scans";
    fs::create_directories(files);
    // A source of many pages: the build lasts until the person has paused it.
    const fs::path source = files / "long.pdf";
    velmora::test::PdfOptions pages;
    pages.pages = 12000;
    pages.width = pages.height = 40;
    velmora::test::WritePdf(source.string(), pages);
    const std::string before = RunCommand("sha256sum " + ShellQuote(source.string()));

    fs::create_directories(dir / "home");
    const pid_t launcher = SpawnInHome(VELMORA_FILE_ACTION, {"all-to-one", "--", source.string()}, dir / "home",
                                       dir.path());
    ASSERT_GT(launcher, 0);
    UserInput in;
    enum class Step { WaitForWindow, WaitForIcon, Continued } step = Step::WaitForWindow;
    std::map<std::string, StatusNotifierHost::Item> shown;
    const fs::path built = files / "scans.pdf";
    int status = -1;
    const bool ended = WaitForExit(launcher, &status, 120000, [&] {
        switch (step) {
        case Step::WaitForWindow:
            // The keys go to the active window: wait until the build's window is it.
            if (!WindowShown("Creating Destination PDF File") || !WindowActive("Creating Destination PDF File"))
                return;
            in.Key(WXK_RETURN);     // "&Pause", the default button
            in.Key('B', wxMOD_ALT);  // "&Background"
            step = Step::WaitForIcon;
            return;
        case Step::WaitForIcon:
            shown = panel.Items();
            if (shown[kBuildItem].status != "Active")
                return;
            panel.Click(kBuildItem, "_Continue");
            step = Step::Continued;
            return;
        case Step::Continued:
            if (fs::exists(built))
                in.Key(WXK_RETURN);  // whatever the end shows
            return;
        }
    });
    ASSERT_TRUE(ended) << "the program did not end";
    ASSERT_EQ(int(step), int(Step::Continued)) << "the build's icon never showed";
    EXPECT_NE(shown[kMainItem].status, "Active") << "a second icon of the program showed beside the build's";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    int checked = -1;
    RunCommand("qpdf --check " + ShellQuote(built.string()) + " >/dev/null", &checked);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(RunCommand("sha256sum " + ShellQuote(source.string())), before);
    EXPECT_EQ(FilesUnder(files), (std::vector<std::string>{"long.pdf", "scans.pdf"}));
    // The tray's pictures went with the program (the runtime folder is the home here).
    for (const auto& entry : fs::directory_iterator(dir / "home"))
        EXPECT_EQ(entry.path().filename().string().find("velmora-tray"), std::string::npos) << entry.path();
}

}  // namespace
