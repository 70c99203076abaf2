// A request file changed while the program builds it: the build stops with its message
// and the program does not end as a success, so the launcher does not report one.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "ProgramRun.h"
#include "app/ui/CVelmoraApp.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::WindowShown;

TEST(ChangedRequestTest, ARequestCutShortOrWrittenOverDuringItsBuildStopsItAndTheProgramFails)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& request, const std::string& header)> change;
    };
    const Case cases[] = {
        {"cut short", [](const fs::path& request, const std::string& header) {
             fs::resize_file(request, header.size() + std::string("bad.png\r\n").size());
         }},
        {"written over", [](const fs::path& request, const std::string& header) {
             std::fstream(request, std::ios::binary | std::ios::in | std::ios::out)
                 << header << "bad.png\r\nbb.png\r\na.png\r\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        velmora::test::TempDir dir;
        const fs::path files = dir / "files";
        fs::create_directories(files);
        for (const char* name : {"a.png", "b.png", "bb.png"}) {
            wxImage image(20, 20);
            image.SetRGB(wxRect(0, 0, 20, 20), 20, 120, 200);
            ASSERT_TRUE(image.SaveFile((files / name).string(), wxBITMAP_TYPE_PNG));
        }
        // A first file that is no image holds the build at its question while the
        // request changes; the build asks instead of skipping it.
        std::ofstream(files / "bad.png") << "not an image";
        const fs::path profileFolder = dir / "config" / CVelmoraApp::kRegistryKey;
        fs::create_directories(profileFolder);
        std::ofstream(profileFolder / (std::string(CVelmoraApp::kProfileName) + ".conf"))
            << "[Settings/GeneralSettings]\nGeneralSettings_SkipUnsupportedFile=0\n";
        const fs::path request = dir / "request.txt";
        const std::string header = velmora::test::RequestText("OneToOne", files, "", {});
        std::ofstream(request, std::ios::binary) << header << "bad.png\r\na.png\r\nb.png\r\n";
        const pid_t program = velmora::test::StartProgram(
            dir.path(), {"VelmoraExt_ShlInvoke_FileList_OneToOne", request.string()}, dir.path());
        ASSERT_GT(program, 0);
        int status = -1;
        bool exited = false;
        auto ended = [&] { return exited = exited || waitpid(program, &status, WNOHANG) == program; };
        velmora::test::UserInput in;
        // Enter only on a message: on the progress window it would press Pause.
        auto answer = [&](const std::string& title, const std::function<void()>& first) {
            bool shown = false;
            velmora::test::WaitUntil([&] { return ended() || (shown = WindowShown(title)); }, 60000);
            if (!shown) return false;
            first();
            // Until the window manager has given it the focus, a key may go nowhere.
            return velmora::test::WaitUntil([&] {
                if (!WindowShown(title)) return true;
                velmora::test::Settle(300);
                if (WindowShown(title)) in.Key(WXK_RETURN);
                return false;
            }, 20000);
        };
        // The request changes while the question is up; Yes goes on to the next file.
        EXPECT_TRUE(answer("Building...", [&] { c.change(request, header); }))
            << "no question for the file that is no image";
        EXPECT_TRUE(answer("Building", [] {})) << "no message that the request changed";
        if (!exited && !velmora::test::WaitForExit(program, &status, 30000)) ADD_FAILURE() << "the program did not end";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
        EXPECT_EQ(velmora::test::PdfsUnder(dir.path()), std::vector<std::string>{});
    }
}

}  // namespace
