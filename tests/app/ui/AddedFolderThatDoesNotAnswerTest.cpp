// The real program goes on taking keys while a folder the person adds to the build list
// does not answer, and shows the folder's files once it does.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "HeldFolderProgram.h"
#include "ProgramRun.h"
#include "app/ui/CMainFrame.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::HeldFolderProgram;
using velmora::test::Settle;
using velmora::test::WaitUntil;

constexpr const char* kAddFolderCaption = "Add selected folder to drag&drop file list:";

// The held folder "elsewhere/held" with two PDF files, away from the browsed folder
// "files" (only the add lists it); its listing does not answer, its facts do, so the
// folder chooser can tell it is a folder.
class AddedFolderThatDoesNotAnswerTest : public testing::Test {
protected:
    AddedFolderThatDoesNotAnswerTest()
        : files(dir / "files"), held(dir / "elsewhere" / "held"), program(dir.path(), held, ",opendir,")
    {
        fs::create_directories(files);
        fs::create_directories(held);
        for (const char* name : {"a.pdf", "b.pdf"})
            std::ofstream(held / name) << "%PDF-1.4";
    }

    // The program started in "files"; F6 from the browsed list into the build list,
    // Ctrl+D, and the held folder typed into the folder chooser: the build list's reading
    // of the folder's files starts, and is held.
    void StartAndAddTheHeldFolder()
    {
        program.SetLastFolder(files);
        ASSERT_TRUE(program.Start());
        // Keys reach the window once the window manager has given it the focus.
        ASSERT_TRUE(WaitUntil([] { return velmora::test::WindowActive(CMainFrame::kTitle); }))
            << "the window did not show:" << program.Log();
        Settle(1500);  // the tree walks to "files", the list reads it

        in.Key(WXK_F6);
        Settle(300);
        in.Key('D', wxMOD_CONTROL);
        ASSERT_TRUE(WaitUntil([] { return velmora::test::WindowActive(kAddFolderCaption); }))
            << "Ctrl+D on the build list did not open the folder chooser";
        Settle(500);
        // Alt+Home: the chooser shows the home folder (not its recent files, where a
        // typed location is not taken); Ctrl+L, the folder typed, Enter chooses it.
        in.Key(WXK_HOME, wxMOD_ALT);
        Settle(500);
        in.Key('L', wxMOD_CONTROL);
        Settle(300);
        in.Type(held.string().c_str());
        Settle(300);
        in.Key(WXK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return program.HeldCalls(held) >= 1; }))
            << "the chosen folder was not read:" << program.Log();
        EXPECT_TRUE(WaitUntil([] { return !velmora::test::WindowShown(kAddFolderCaption); }))
            << "the chooser stayed on the screen while the folder was read";
    }
    // The PDF facts of a row are read once it shows.
    int RowsRead(const char* name) const { return program.Count("stat passed " + (held / name).string()); }

    velmora::test::TempDir dir;
    fs::path files;
    fs::path held;
    HeldFolderProgram program;
    velmora::test::UserInput in;
};

// Meanwhile Alt+T M opens the tools sheet; once the folder answers its files are rows.
TEST_F(AddedFolderThatDoesNotAnswerTest, TheWindowAnswersWhileItIsReadAndItsFilesShowOnceItAnswers)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAddTheHeldFolder());
    EXPECT_TRUE(velmora::test::ToolsSheetOpensFromTheKeyboard())
        << "Alt+T M did not open the tools sheet while the folder was read";
    in.Key(WXK_ESCAPE);
    Settle(500);
    EXPECT_EQ(RowsRead("a.pdf"), 0) << program.Log();

    program.Release();
    for (const char* name : {"a.pdf", "b.pdf"}) {
        EXPECT_TRUE(WaitUntil([&] { return RowsRead(name) >= 1; }))
            << name << " did not become a row of the build list:" << program.Log();
    }
}

// File, Exit ends the program meanwhile: nothing waits for the reading.
TEST_F(AddedFolderThatDoesNotAnswerTest, TheProgramEndsWhileItIsRead)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAddTheHeldFolder());
    in.Key('F', wxMOD_ALT);
    Settle(300);
    in.Key('X');
    EXPECT_TRUE(WaitUntil([] { return !velmora::test::WindowShown(CMainFrame::kTitle); }))
        << "the program did not end while the folder was read";
}

}  // namespace
