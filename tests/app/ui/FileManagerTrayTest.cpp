// A file manager's build sent to the background on a desktop whose panel shows
// StatusNotifierItems: the real launcher and program, the panel a program of its own.
// The build shows its own icon only (the main window, which such a build never shows,
// offers none beside it), the run goes on from that icon's menu, and the program ends as
// usual: its PDF written, the person's files as they were, nothing left in the runtime
// folder.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "app/ui/CVelmoraApp.h"
#include "fixtures/Fixtures.h"
#include "support/TempDir.h"
#include "support/ui/StatusNotifierHost.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora::test;

constexpr const char* kMainItem = "velmora-pdf-manager";
constexpr const char* kBuildItem = "velmora-pdf-manager-build";
// Enough pages that the Pause pressed as the build's window shows comes before the last
// of them; builds with checks (the sanitizer builds) import them several times slower.
#ifdef NDEBUG
constexpr int kSourcePages = 20000;
#else
constexpr int kSourcePages = 4000;
#endif

TEST(FileManagerTrayTest, ABuildInTheBackgroundShowsOnlyItsOwnIcon)
{
    TempDir dir;
    // Its session bus is the one the programs started below see.
    StatusNotifierHost panel;
    ASSERT_TRUE(panel.Ready());
    fs::create_directories(dir / "home");
    const fs::path files = dir / "scans";
    fs::create_directories(files);
    // The person's earlier PDF of the folder has the name the build would take, and the
    // person asked to be asked: the build waits for another name before its first page,
    // so its window is up and settled when the pages begin. The source's pages are many
    // enough that the person's Pause, right after the answer, comes before they are done.
    const fs::path earlier = files / "scans.pdf";
    velmora::test::PdfOptions onePage;
    velmora::test::WritePdf(earlier.string(), onePage);
    const fs::path source = files / "long.pdf";
    velmora::test::PdfOptions pages;
    pages.pages = kSourcePages;
    pages.width = pages.height = 40;
    velmora::test::WritePdf(source.string(), pages);
    const std::string sums = "sha256sum " + ShellQuote(source.string()) + " " + ShellQuote(earlier.string());
    const std::string before = RunCommand(sums);
    const fs::path profileFolder = dir / "home" / "config" / CVelmoraApp::kRegistryKey;
    fs::create_directories(profileFolder);
    std::ofstream(profileFolder / (std::string(CVelmoraApp::kProfileName) + ".conf"))
        << "[Settings/GeneralSettings]\nGeneralSettings_WhenDestinationPDFFileExistedOptions=3\n";

    const pid_t launcher = SpawnInHome(VELMORA_FILE_ACTION, {"all-to-one", "--", source.string()}, dir / "home",
                                       dir.path());
    ASSERT_GT(launcher, 0);
    UserInput in;
    enum class Step { WaitForNameQuestion, WaitForWindow, WaitForIcon, Continued } step = Step::WaitForNameQuestion;
    std::map<std::string, StatusNotifierHost::Item> shown;
    const fs::path built = files / "built.pdf";
    int status = -1;
    // Bounded, within the test's own time: the steps wait for nothing but what they see.
    const bool ended = WaitForExit(launcher, &status, 120000, [&] {
        switch (step) {
        case Step::WaitForNameQuestion:
            // The keys go to the active window: wait until the question is it.
            if (!WindowShown("Get New PDF File Name") || !WindowActive("Get New PDF File Name"))
                return;
            in.Type("built");  // into the name field, which has the focus
            in.Key(WXK_RETURN);
            step = Step::WaitForWindow;
            return;
        case Step::WaitForWindow:
            if (WindowShown("Get New PDF File Name") || !WindowActive("Creating Destination PDF File"))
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
    ASSERT_NE(int(step), int(Step::WaitForNameQuestion)) << "the build never asked for another name";
    ASSERT_NE(int(step), int(Step::WaitForWindow)) << "the build's window never came back after the question";
    ASSERT_EQ(int(step), int(Step::Continued)) << "the build's icon never showed";
    EXPECT_NE(shown[kMainItem].status, "Active") << "a second icon of the program showed beside the build's";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    int checked = -1;
    RunCommand("qpdf --check " + ShellQuote(built.string()) + " >/dev/null", &checked);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(RunCommand("qpdf --show-npages " + ShellQuote(built.string())), std::to_string(kSourcePages) + "\n");
    EXPECT_EQ(RunCommand(sums), before);
    EXPECT_EQ(FilesUnder(files), (std::vector<std::string>{"built.pdf", "long.pdf", "scans.pdf"}));
    // The tray's pictures went with the program (the runtime folder is the home here).
    for (const auto& entry : fs::directory_iterator(dir / "home"))
        EXPECT_EQ(entry.path().filename().string().find("velmora-tray"), std::string::npos) << entry.path();
}

}  // namespace
