// A build as a file manager's action starts it: the launcher with awkward names, the
// real program on this display, PDF files beside their sources at the end.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "ProgramRun.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;

// Waits until the launcher, and the program it started, has ended: once every PDF of
// `made` exists, Enter takes whatever default button the end of the build shows, as a
// person would. Expects a clean end and each PDF sound to qpdf.
void ExpectEndedHavingMade(pid_t launcher, const std::vector<fs::path>& made)
{
    auto allMade = [&] { return std::all_of(made.begin(), made.end(), [](const fs::path& pdf) { return fs::exists(pdf); }); };
    velmora::test::UserInput in;
    int status = -1;
    const bool ended = velmora::test::WaitUntil(
        [&] {
            if (waitpid(launcher, &status, WNOHANG) == launcher) return true;
            if (allMade()) in.Key(WXK_RETURN);
            return false;
        },
        90000);
    if (!ended) {
        kill(launcher, SIGKILL);
        waitpid(launcher, &status, 0);
    }
    ASSERT_TRUE(ended) << "the launcher or the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const fs::path& pdf : made) {
        int checked = -1;
        velmora::test::RunCommand("qpdf --check " + velmora::test::ShellQuote(pdf.string()) + " >/dev/null", &checked);
        EXPECT_EQ(checked, 0) << pdf;
    }
}

// The launcher with these chosen files, started in `working`; the program keeps its
// settings in the test's own folders under `home`.
pid_t SpawnLauncher(const fs::path& home, const std::vector<std::string>& chosen, const fs::path& working)
{
    std::vector<std::string> arguments = {"one-to-one", "--"};
    arguments.insert(arguments.end(), chosen.begin(), chosen.end());
    return velmora::test::SpawnInHome(VELMORA_FILE_ACTION, arguments, home, working);
}

TEST(FileManagerBuildTest, TheLauncherBuildsOnePdfPerChosenFile)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "scans from 'camera'";
    fs::create_directories(files);
    const std::vector<std::string> names = {"a b.png", "-dash.png"};
    for (const std::string& name : names) {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);
        ASSERT_TRUE(image.SaveFile((files / name).string(), wxBITMAP_TYPE_PNG));
    }

    std::vector<std::string> chosen;
    for (const std::string& name : names) chosen.push_back((files / name).string());
    const pid_t launcher = SpawnLauncher(dir.path(), chosen, dir.path());
    ASSERT_GT(launcher, 0);

    ExpectEndedHavingMade(launcher, {files / "a b.pdf", files / "-dash.pdf"});
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("velmora-request"), std::string::npos);
}

// Both actions with the profile's defaults, while the launcher's private folders and
// the working folder lie elsewhere: every PDF lands beside the person's files, named
// after each file or, for all in one, after their folder, and nowhere else.
TEST(FileManagerBuildTest, BothActionsWriteBesideThePersonsFilesAndNowhereElse)
{
    velmora::test::TempDir dir;
    const fs::path photos = dir / "photos", home = dir / "home", runtime = dir / "runtime", temporary = dir / "tmp",
                   working = dir / "working";
    for (const fs::path& folder : {photos, home, runtime, temporary, working}) fs::create_directories(folder);
    std::vector<std::string> chosen;
    for (const char* name : {"p0.png", "p1.png", "p2.png"}) {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 40, 160, 40);
        ASSERT_TRUE(image.SaveFile((photos / name).string(), wxBITMAP_TYPE_PNG));
        chosen.push_back((photos / name).string());
    }
    // The person's own hidden files, named like a program's leftovers, stay as they are.
    const std::vector<std::string> ownHidden = {".photos.pdf.Ab12Cd", ".p0.pdf.backup", ".velmora-tmp"};
    for (const std::string& name : ownHidden) {
        std::ofstream(photos / name) << "mine";
        fs::last_write_time(photos / name, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    }
    struct Case {
        const char* action;
        std::vector<std::string> made;  // relative to `dir`
    };
    const Case cases[] = {
        {"one-to-one", {"photos/p0.pdf", "photos/p1.pdf", "photos/p2.pdf"}},
        {"all-to-one", {"photos/photos.pdf"}},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        std::vector<std::string> arguments = {c.action, "--"};
        arguments.insert(arguments.end(), chosen.begin(), chosen.end());
        const pid_t launcher = velmora::test::SpawnInHome(
            VELMORA_FILE_ACTION, arguments, home, working,
            {"XDG_RUNTIME_DIR=" + runtime.string(), "TMPDIR=" + temporary.string()});
        ASSERT_GT(launcher, 0);
        std::vector<fs::path> made;
        for (const std::string& pdf : c.made) made.push_back(dir / pdf);
        ExpectEndedHavingMade(launcher, made);
        expected.insert(expected.end(), c.made.begin(), c.made.end());
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            if (entry.path().extension() == ".pdf" || entry.path().filename() == ".pdf")
                found.push_back(fs::relative(entry.path(), dir.path()).string());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    }
    for (const fs::path& folder : {runtime, temporary, working})
        EXPECT_TRUE(fs::is_empty(folder)) << folder;
    for (const std::string& name : ownHidden) {
        std::ifstream in(photos / name);
        std::string text;
        EXPECT_TRUE(std::getline(in, text) && text == "mine") << name;
    }
}

// Started from a file manager there is no terminal: what the launcher leaves out is
// said in a window on the person's display, which stays until they answer it.
TEST(FileManagerBuildTest, AFileLeftOutIsNamedInAWindowThePersonAnswers)
{
    velmora::test::TempDir dir;
    const pid_t launcher = SpawnLauncher(dir.path(), {"sftp://server/scan.png"}, dir.path());
    ASSERT_GT(launcher, 0);
    auto messageShown = [] {
        int found = -1;
        velmora::test::RunCommand("xwininfo -root -tree | grep -q '\"Velmora PDF Manager\"'", &found);
        return found == 0;
    };
    int status = -1;
    auto ended = [&] { return waitpid(launcher, &status, WNOHANG) == launcher; };
    bool shown = false;
    bool endedEarly = false;
    velmora::test::WaitUntil([&] {
        endedEarly = ended();
        shown = !endedEarly && messageShown();
        return shown || endedEarly;
    }, 30000);
    EXPECT_TRUE(shown) << (endedEarly ? "the launcher ended without a word" : "no message window");
    if (!endedEarly) {
        // Enter answers the message; the launcher then ends: there is nothing to build.
        velmora::test::Settle(300);
        velmora::test::UserInput in;
        const bool done = velmora::test::WaitUntil([&] {
            if (ended()) return true;
            in.Key(WXK_RETURN);
            velmora::test::Settle(200);
            return false;
        }, 20000);
        if (!done) {
            kill(launcher, SIGKILL);
            waitpid(launcher, &status, 0);
        }
        ASSERT_TRUE(done) << "the message window did not go";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_FALSE(messageShown());
}

}  // namespace
