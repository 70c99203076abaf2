// A build sent SIGTERM, SIGHUP or SIGINT (a log-out, a `kill`, Ctrl+C) ends as its Cancel
// would: nothing half-written stays beside the destination, the existing destination is
// untouched, and the program exits by itself.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "ProgramRun.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVelmoraApp.h"
#include "platform/FileProfile.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::WindowShown;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether the process has a file open in the folder that is not one of its sources:
// the output on its way (a hidden temporary file, or one without a name yet).
bool WritesInto(pid_t pid, const fs::path& folder)
{
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code ignored;
        const std::string target = fs::read_symlink(fd.path(), ignored).string();
        if (target.rfind(folder.string() + "/", 0) == 0 &&
            (target.find("/.", folder.string().size()) != std::string::npos || target.ends_with(" (deleted)")))
            return true;
    }
    return false;
}

TEST(TerminationSignalTest, ABuildSentATerminationSignalEndsAsCancelledAndExits)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    fs::create_directories(files);
    // Noise does not compress: each page takes a while to write, so the signal comes
    // while the output is being written.
    wxImage image(2400, 2400);
    unsigned char* pixels = image.GetData();
    unsigned state = 12345;
    for (size_t i = 0; i < size_t(2400) * 2400 * 3; ++i) {
        state = state * 1103515245u + 12345u;
        pixels[i] = static_cast<unsigned char>(state >> 16);
    }
    ASSERT_TRUE(image.SaveFile((files / "p0.png").string(), wxBITMAP_TYPE_PNG));
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back(std::string("p").append(std::to_string(i)).append(".png"));
        if (i > 0) fs::create_hard_link(files / "p0.png", files / names.back());
    }
    std::ofstream(files / "book.pdf", std::ios::binary) << "the old book";

    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path request = dir / "request.txt";
        std::ofstream(request, std::ios::binary)
            << velmora::test::RequestText("AllToOne", files, (files / "book.pdf").string(), names);
        const pid_t program = velmora::test::StartProgram(
            dir.path(), {"VelmoraExt_ShlInvoke_FileList_AllToOne", request.string()}, dir.path());
        ASSERT_GT(program, 0);

        const bool writing = velmora::test::WaitUntil([&] { return WritesInto(program, files); }, 60000);
        if (writing) kill(program, signal);
        int status = -1;
        const bool ended = velmora::test::WaitForExit(program, &status, 60000);
        ASSERT_TRUE(writing) << "the build never wrote its output";
        ASSERT_TRUE(ended) << "the program did not end after the signal";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << "a cancelled build is no success";

        EXPECT_EQ(ReadAll(files / "book.pdf"), "the old book");
        for (const auto& entry : fs::directory_iterator(files)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "book.pdf" || name.ends_with(".png")) << "left behind: " << name;
        }
    }
}

// A message or question the program waits on when the signal comes (a check's message
// before the build, a question of the running build, the settings sheet of the file
// manager's "PDF settings") does not hold the end: the box is closed as Cancel, the
// program ends within seconds, says by its exit status that nothing succeeded, and
// writes nothing. Nor does a box the closing window would show: none opens after the
// signal. Closed by a person instead, a refused build still ends as a failure.
TEST(TerminationSignalTest, AnOpenMessageOrQuestionDoesNotHoldTheEnd)
{
    using Profile = velmora::FileProfile;
    enum Start { kNormal, kBuild, kSettingsVerb, kToolsSheet };
    struct Case {
        const char* name;
        std::function<void(Profile&)> settings;
        Start start;
        const char* caption;  // the box the program waits on
        int signal;           // 0: a person closes the box with Esc
        int status;           // the exit status expected
        std::string destination = "book.pdf";
    };
    const auto hugeMargins = [](Profile& profile) {
        for (const char* side : {"Top", "Left", "Bottom", "Right"})
            profile.WriteProfileString("Settings\\PDFPageOptions", wxString("PDFPageOptions_PageSizeMargin") + side,
                                       "100");
    };
    const Case cases[] = {
        {"the margins leave no room", hugeMargins, kBuild, "Building...", SIGTERM, 128 + SIGTERM},
        {"the build asks for a new name",
         [](Profile& profile) {
             profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_WhenDestinationPDFFileExistedOptions",
                                     3);
         },
         kBuild, "Get New PDF File Name", SIGHUP, 128 + SIGHUP},
        {"the settings sheet", [](Profile&) {}, kSettingsVerb, "Settings", SIGTERM, 128 + SIGTERM},
        {"a message over the tools sheet", [](Profile&) {}, kToolsSheet, "PDF File Merger", SIGTERM, 128 + SIGTERM},
        // The window tells at its close that a stored password cannot be read.
        {"a message the closing window would show",
         [](Profile& profile) {
             profile.WriteProfileString("Settings\\PDFSecurity", "PDFSecurity_UserPassword", "sealed:AAAA");
         },
         kNormal, CMainFrame::kTitle, SIGTERM, 128 + SIGTERM},
        {"a refused build closed by a person", hugeMargins, kBuild, "Building...", 0, 1},
        {"a build whose output cannot be written", [](Profile&) {}, kBuild, "Building ", 0, 1,
         std::string(300, 'X') + ".pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        velmora::test::TempDir dir;
        const fs::path files = dir / "files";
        const fs::path config = dir / "config" / CVelmoraApp::kRegistryKey;
        fs::create_directories(files);
        fs::create_directories(config);
        {
            Profile profile(wxString::FromUTF8((config / (std::string(CVelmoraApp::kProfileName) + ".conf")).string()));
            c.settings(profile);
            ASSERT_TRUE(profile.Flush());
        }
        wxImage image(40, 30);
        ASSERT_TRUE(image.SaveFile((files / "p0.png").string(), wxBITMAP_TYPE_PNG));
        std::ofstream(files / "book.pdf", std::ios::binary) << "the old book";
        const fs::path request = dir / "request.txt";
        std::ofstream(request, std::ios::binary)
            << velmora::test::RequestText("AllToOne", files, (files / c.destination).string(), {"p0.png"});
        std::vector<std::string> arguments;
        if (c.start == kSettingsVerb)
            arguments = {"VelmoraExt_ShlInvoke_PDFSettings"};
        else if (c.start == kBuild)
            arguments = {"VelmoraExt_ShlInvoke_FileList_AllToOne", request.string()};
        const pid_t program = velmora::test::StartProgram(dir.path(), arguments, dir.path());
        ASSERT_GT(program, 0);
        if (c.start == kToolsSheet) {
            // Tools > PDF Merger, then its Merge button with no files listed.
            // On a busy machine a key may come before the window is ready for it: each step
            // is tried again until its window shows.
            velmora::test::UserInput in;
            const auto pressUntilShown = [](const std::function<void()>& press, const char* caption) {
                for (int tries = 0; tries < 10 && !WindowShown(caption); ++tries) {
                    press();
                    velmora::test::WaitUntil([&] { return WindowShown(caption); }, 3000);
                }
            };
            EXPECT_TRUE(velmora::test::WaitUntil([] { return WindowShown(CMainFrame::kTitle); }, 30000));
            pressUntilShown(
                [&] {
                    in.Key(WXK_ESCAPE);
                    in.Key('T', wxMOD_ALT);
                    velmora::test::Settle(300);
                    in.Key('M');
                },
                "PDF Tools (Velmora PDF Manager)");
            pressUntilShown([&] { in.Key('M', wxMOD_ALT); }, c.caption);
        }

        const bool shown = velmora::test::WaitUntil([&] { return WindowShown(c.caption); }, 30000);
        int status = -1;
        bool ended = false;
        if (shown && c.signal) {
            kill(program, c.signal);
            ended = velmora::test::WaitForExit(program, &status, 10000);
        } else if (shown) {
            // Esc as a person presses it, again every two seconds if the box was not
            // ready for it.
            velmora::test::UserInput in;
            auto nextKey = std::chrono::steady_clock::now();
            ended = velmora::test::WaitForExit(program, &status, 10000, [&] {
                if (std::chrono::steady_clock::now() < nextKey) return;
                in.Key(WXK_ESCAPE);
                nextKey = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            });
        } else {
            velmora::test::WaitForExit(program, &status, 0);  // nothing to wait for: it is ended
        }
        ASSERT_TRUE(shown) << "the program never showed \"" << c.caption << "\"";
        ASSERT_TRUE(ended) << "the program still waits on \"" << c.caption << "\"";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << status;
        EXPECT_EQ(WEXITSTATUS(status), c.status);

        EXPECT_EQ(ReadAll(files / "book.pdf"), "the old book");
        for (const fs::path& folder : {files, config})
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(name == "book.pdf" || name == "p0.png" || name.ends_with(".conf") ||
                            name.ends_with(".key"))
                    << "left behind: " << entry.path();
            }
    }
}

}  // namespace
