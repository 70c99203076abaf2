// The real program ends at once while the list's PDF facts reader is stuck on a file
// that does not answer: closing the list waits for no reader.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "HeldFolderProgram.h"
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

// "files/a.pdf" shown in the list, then held; F5 reads the list again and its facts
// reader is stuck on the file. File > Exit ends the program meanwhile.
TEST(FactsThatDoNotAnswerTest, TheProgramEndsWhileAFactsReaderIsStuck)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    const fs::path pdf = files / "a.pdf";
    fs::create_directories(files);
    velmora::test::WritePdf(pdf.string());
    HeldFolderProgram program(dir.path(), pdf);
    program.HoldLater();
    program.SetLastFolder(files);
    ASSERT_TRUE(program.Start() && WaitUntil([] { return velmora::test::WindowShown(CMainFrame::kTitle); }))
        << "the window did not show:" << program.Log();
    const std::string read = "stat passed " + pdf.string();
    ASSERT_TRUE(WaitUntil([&] { return program.Count(read) >= 1; })) << "the facts were not read:" << program.Log();
    Settle(500);

    program.Hold();
    velmora::test::UserInput in;
    in.Key(WXK_F5);
    ASSERT_TRUE(WaitUntil([&] { return program.Count("stat held " + pdf.string()) >= 1; }))
        << "the facts were not read again:" << program.Log();
    in.Key('F', wxMOD_ALT);
    Settle(300);
    in.Key('X');
    EXPECT_TRUE(program.Ends()) << "the program waited for its stuck facts reader:" << program.Log();
    program.Release();
}

}  // namespace
