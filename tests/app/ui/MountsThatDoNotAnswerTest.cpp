// Mounts that do not answer hold up only their own readings, however many there are:
// with the address history's folders on three such mounts filling every lane they may
// take, the real program still builds a local folder and the merger still adds and
// merges local files.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeldFolderProgram.h"
#include "MergerSheet.h"
#include "ProgramRun.h"
#include "app/ui/CMainFrame.h"
#include "fixtures/Fixtures.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::HeldFolderProgram;
using velmora::test::Settle;
using velmora::test::WaitUntil;
using velmora::test::WindowActive;
using velmora::test::WindowShown;

// The readings held so far.
int HeldReadings(const HeldFolderProgram& program)
{
    int held = 0;
    for (const std::string& line : program.Lines())
        held += line.find(" held ") != std::string::npos;
    return held;
}

// Three mounts that do not answer, six folders of the address history on each: looked
// at when the program starts, their readings hold 6 + 6 + 4 lanes, all 16 that the
// lanes shared before. The history's readings start as the window comes up, before the
// table of mounts was ever read: they must still end up on their own mounts' lanes.
TEST(MountsThatDoNotAnswerTest, ALocalBuildAndTheMergersAddsGoOnWhileThreeMountsHoldTheirReadings)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    const fs::path sources = dir / "sources";
    fs::create_directories(files);
    fs::create_directories(sources);
    for (const char* name : {"a", "b", "c"})
        velmora::test::WritePng((files / (std::string(name) + ".png")).string(), 30, 20);
    velmora::test::WritePdf((sources / "first.pdf").string());
    velmora::test::WritePdf((sources / "second.pdf").string());
    const std::vector<fs::path> mounts = {dir / "m1", dir / "m2", dir / "m3"};
    std::vector<fs::path> history = {files};
    for (const fs::path& mount : mounts)
        for (int folder = 0; folder < 6; ++folder) {
            std::string name = "f";
            name += std::to_string(folder);
            history.push_back(mount / name);
            fs::create_directories(history.back());
        }

    const velmora::test::MergerFields fields = velmora::test::MergerFieldsInTheSheet();
    HeldFolderProgram program(dir.path(), mounts[0]);
    program.HoldAsMounts({mounts[1], mounts[2]});
    program.SetAddressHistory(history);
    ASSERT_TRUE(program.Start() && WaitUntil([] { return WindowShown(CMainFrame::kTitle); }))
        << "the window did not show:" << program.Log();
    // As many as one mount's lanes let start, at least.
    ASSERT_TRUE(WaitUntil([&] { return HeldReadings(program) >= 6; }))
        << "the history's folders were not looked at:" << program.Log();
    Settle(1500);  // the tree walks to the last folder, the list reads it

    // Build, Build all files to PDF.
    velmora::test::UserInput in;
    in.Key('B', wxMOD_ALT);
    Settle(300);
    in.Key('A');
    EXPECT_TRUE(WaitUntil([&] {
        return fs::exists(files / "a.pdf") && fs::exists(files / "b.pdf") && fs::exists(files / "c.pdf");
    })) << "the local build did not run while the mounts held their readings:" << program.Log();
    EXPECT_GE(HeldReadings(program), 16) << "the mounts' readings did not fill the lanes shared before:"
                                         << program.Log();
    // The build ends with a message that holds the keys until it is answered.
    ASSERT_TRUE(WaitUntil([] { return WindowActive("Building..."); })) << "the build's closing message did not show";
    in.Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return WindowActive(CMainFrame::kTitle); }))
        << "the keys did not come back to the main window once the message was answered";

    ASSERT_TRUE(velmora::test::ToolsSheetOpensFromTheKeyboard());
    ASSERT_TRUE(velmora::test::AddFile(in, sources / "first.pdf")) << "Add Files opened no chooser";
    // The second looks at the folder the first file came from.
    ASSERT_TRUE(velmora::test::AddFile(in, sources / "second.pdf")) << "a second Add Files opened no chooser";
    velmora::test::TypeInto(in, fields.name, "merged");
    velmora::test::TypeInto(in, fields.location, sources.string());
    // Alt+M: "Merge all PDF". Files still on their way to the list get the sources
    // message: Esc, and again.
    for (int tries = 0; tries < 5 && !fs::exists(sources / "merged.pdf"); ++tries) {
        in.Key('M', wxMOD_ALT);
        WaitUntil([&] { return fs::exists(sources / "merged.pdf") || WindowShown(velmora::test::kMergerMessage); });
        if (!fs::exists(sources / "merged.pdf") && WindowShown(velmora::test::kMergerMessage)) {
            WaitUntil([] { return velmora::test::WindowActive(velmora::test::kMergerMessage); });
            in.Key(WXK_ESCAPE);
            WaitUntil([] { return !WindowShown(velmora::test::kMergerMessage); });
        }
    }
    EXPECT_TRUE(fs::exists(sources / "merged.pdf"))
        << "the merger's local files were not added and merged while the mounts held their readings:"
        << program.Log();
    program.Release();
}

}  // namespace
