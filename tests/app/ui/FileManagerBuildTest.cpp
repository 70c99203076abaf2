// A build as a file manager's action starts it: the launcher with awkward names, the
// real program on this display, PDF files beside their sources at the end.
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "support/TempDir.h"
#include "support/ui/UserInput.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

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

    // The program keeps its settings in the test's own folders.
    std::vector<std::string> environment = {"HOME=" + dir.path().string(),
                                            "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                            "XDG_DATA_HOME=" + (dir / "data").string(),
                                            "XDG_RUNTIME_DIR=" + dir.path().string()};
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("HOME=") && !variable.starts_with("XDG_")) environment.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {VELMORA_FILE_ACTION, "one-to-one", "--"};
    for (const std::string& name : names) arguments.push_back((files / name).string());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
    pid_t launcher = -1;
    ASSERT_EQ(posix_spawn(&launcher, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The end of the build may ask for an answer: Enter takes the default button, as a
    // person would, until the program has ended.
    velmora::test::UserInput in;
    int status = -1;
    bool ended = velmora::test::WaitUntil(
        [&] {
            if (waitpid(launcher, &status, WNOHANG) == launcher) return true;
            if (fs::exists(files / "a b.pdf") && fs::exists(files / "-dash.pdf")) in.Key(WXK_RETURN);
            return false;
        },
        90000);
    if (!ended) {
        kill(launcher, SIGKILL);
        waitpid(launcher, &status, 0);
    }
    ASSERT_TRUE(ended) << "the launcher or the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const char* pdf : {"a b.pdf", "-dash.pdf"}) {
        int checked = -1;
        velmora::test::RunCommand("qpdf --check " + velmora::test::ShellQuote((files / pdf).string()) + " >/dev/null",
                                  &checked);
        EXPECT_EQ(checked, 0) << pdf;
    }
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("velmora-request"), std::string::npos);
}

}  // namespace
