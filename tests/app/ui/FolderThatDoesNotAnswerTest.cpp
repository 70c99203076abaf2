// The real program goes on taking keys while a folder the person goes to does not
// answer: a tree branch opened on it, a typed path to it, a mount whose space is not
// answered in the computer's list, a refresh of the list's folder, and the menu and
// properties of the folder in the tree. Once the folder answers, the program goes on
// where the person was going. It ends at once while a folder of its address history
// does not answer.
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
using velmora::test::ToolsSheetOpensFromTheKeyboard;
using velmora::test::WaitUntil;

// A folder "files" holding the folder "held" (with "inner" inside), the program
// started there with its window active.
class FolderThatDoesNotAnswerTest : public testing::Test {
protected:
    FolderThatDoesNotAnswerTest() : files(dir / "files"), held(files / "held")
    {
        fs::create_directories(held / "inner");
        std::ofstream(held / "a.pdf") << "%PDF-1.4";
    }

    // True once the window shows.
    bool Start(HeldFolderProgram& program) { return Start(program, files); }
    bool Start(HeldFolderProgram& program, const fs::path& last)
    {
        program.SetLastFolder(last);
        // Keys reach the window once the window manager has given it the focus.
        if (!program.Start() || !WaitUntil([] { return velmora::test::WindowActive(CMainFrame::kTitle); }))
            return false;
        Settle(1500);  // the tree walks to "files", the list reads it
        return true;
    }
    // Tab, Tab: from the list over the address bar into the tree, on "files"; Down
    // selects "held", which the list then reads.
    void SelectHeldInTheTree()
    {
        in.Key(WXK_TAB);
        in.Key(WXK_TAB);
        Settle(300);
        in.Key(WXK_DOWN);
        Settle(300);
    }
    // Escape closes the tools sheet: the keys go to the main window again.
    void CloseToolsSheet()
    {
        in.Key(WXK_ESCAPE);
        Settle(500);
    }
    // Ctrl+A and the text typed over what the address bar shows, then Enter.
    void TypeInAddressBar(const std::string& text)
    {
        in.Key('A', wxMOD_CONTROL);
        in.Type(text.c_str());
        in.Key(WXK_RETURN);
    }

    velmora::test::TempDir dir;
    fs::path files;
    fs::path held;
    velmora::test::UserInput in;
};

// "held" selected in the tree, Right opens it. Meanwhile Alt+T M opens the tools
// sheet; once "held" answers its branch opens, and Down goes to "inner", which the
// list then reads.
TEST_F(FolderThatDoesNotAnswerTest, ABranchOpenedOnItLeavesTheWindowAnsweringAndOpensOnceRead)
{
    HeldFolderProgram program(dir.path(), held);
    ASSERT_TRUE(Start(program)) << "the window did not show:" << program.Log();
    SelectHeldInTheTree();
    in.Key(WXK_RIGHT);
    // The list's reading of "held"; the tree's waits in that folder's lane, whose room
    // the list and the address history's look at it hold.
    ASSERT_TRUE(WaitUntil([&] { return program.HeldCalls(held) >= 1; }))
        << "the branch was not read:" << program.Log();
    EXPECT_TRUE(ToolsSheetOpensFromTheKeyboard()) << "Alt+T M did not open the tools sheet while the branch was read";
    CloseToolsSheet();

    program.Release();
    ASSERT_TRUE(WaitUntil([&] { return program.Count("opendir passed " + held.string()) >= 2; })) << program.Log();
    Settle(500);
    in.Key(WXK_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return program.Count("opendir passed " + (held / "inner").string()) >= 1; }))
        << "the branch did not open on \"inner\":" << program.Log();
}

// The held folder typed in the address bar, Enter: Alt+T M opens the tools sheet while
// the path is looked at; once it answers, the list reads it.
TEST_F(FolderThatDoesNotAnswerTest, ATypedPathToItLeavesTheWindowAnsweringAndIsGoneToOnceItAnswers)
{
    HeldFolderProgram program(dir.path(), held);
    ASSERT_TRUE(Start(program)) << "the window did not show:" << program.Log();
    in.Key(WXK_TAB);
    Settle(300);
    TypeInAddressBar(held.string());
    ASSERT_TRUE(WaitUntil([&] { return program.Count("stat held " + held.string()) >= 1; }))
        << "the typed path was not looked at:" << program.Log();
    EXPECT_TRUE(ToolsSheetOpensFromTheKeyboard()) << "Alt+T M did not open the tools sheet while the path was looked at";
    EXPECT_EQ(program.Count("opendir passed " + held.string()), 0) << program.Log();

    program.Release();
    // The tree's reading of the way there, then the list's.
    EXPECT_TRUE(WaitUntil([&] { return program.Count("opendir passed " + held.string()) >= 2; }))
        << "the typed folder was not gone to:" << program.Log();
}

// The home folder's mount does not answer for its space. "Computer" typed in the
// address bar: Alt+T M opens the tools sheet, and the rows are there: Tab, F6 into the
// list, Down to "Home", Enter goes into it (its folder read) while its space is still
// not answered.
TEST_F(FolderThatDoesNotAnswerTest, TheComputersRowsShowWhileAMountKeepsItsSpaceToItself)
{
    HeldFolderProgram program(dir.path(), dir.path(), ",statvfs,");
    ASSERT_TRUE(Start(program)) << "the window did not show:" << program.Log();
    in.Key(WXK_TAB);
    Settle(300);
    TypeInAddressBar("Computer");
    ASSERT_TRUE(WaitUntil([&] { return program.Count("statvfs held " + dir.path().string()) >= 1; }))
        << "the mount's space was not asked for:" << program.Log();
    EXPECT_TRUE(ToolsSheetOpensFromTheKeyboard()) << "Alt+T M did not open the tools sheet while the space was asked";
    CloseToolsSheet();

    const std::string homeOpened = "opendir passed " + dir.path().string();
    const int before = program.Count(homeOpened);
    in.Key(WXK_TAB);
    Settle(300);
    in.Key(WXK_F6);
    Settle(300);
    in.Key(WXK_DOWN);
    Settle(300);
    in.Key(WXK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return program.Count(homeOpened) > before; }))
        << "Enter on the Home row did not go there:" << program.Log();
    EXPECT_EQ(program.Count("statvfs passed " + dir.path().string()), 0) << "the space was answered meanwhile";
    program.Release();
}

// The list shows a folder, then "held" stops answering and F5 goes to the list: Alt+T M
// opens the tools sheet while the folder is looked at; once it answers, the tree's way
// and the list read "held" again. Either "held" is shown, or "held/inner" is, gone
// meanwhile, so that the list goes up to "held".
TEST_F(FolderThatDoesNotAnswerTest, ARefreshWhileTheFolderDoesNotAnswerLeavesTheWindowAnsweringAndReadsItOnceItAnswers)
{
    struct Case {
        const char* name;
        fs::path shown;
        bool goneBeforeRefresh;
    };
    const Case cases[] = {
        {"the folder shown does not answer", held, false},
        {"the folder shown is gone, the one above it does not answer", held / "inner", true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path home = dir / ("run" + std::to_string(run++));
        fs::create_directories(home);
        HeldFolderProgram program(home, held);
        program.HoldLater();
        ASSERT_TRUE(Start(program, c.shown)) << "the window did not show:" << program.Log();
        const std::string shownRead = "opendir passed " + c.shown.string();
        ASSERT_TRUE(WaitUntil([&] { return program.Count(shownRead) >= 2; })) << "not shown:" << program.Log();
        if (c.goneBeforeRefresh)
            fs::remove(c.shown);

        program.Hold();
        const std::string heldRead = "opendir passed " + held.string();
        const int readBefore = program.Count(heldRead);
        in.Key(WXK_F5);
        ASSERT_TRUE(WaitUntil([&] { return program.Count("stat held " + held.string()) >= 1; }))
            << "the refresh did not look at the folder:" << program.Log();
        EXPECT_TRUE(ToolsSheetOpensFromTheKeyboard()) << "Alt+T M did not open the tools sheet during the refresh";
        CloseToolsSheet();

        program.Release();
        EXPECT_TRUE(WaitUntil([&] { return program.Count(heldRead) >= readBefore + 2; }))
            << "the list did not read the folder after the release:" << program.Log();
    }
}

// "held" selected in the tree, Shift+F10 opens its menu and R asks for its
// properties: meanwhile Alt+T M opens the tools sheet; once "held" answers, the
// Properties box shows.
TEST_F(FolderThatDoesNotAnswerTest, ItsMenuAndPropertiesLeaveTheWindowAnsweringAndTheBoxShowsOnceRead)
{
    HeldFolderProgram program(dir.path(), held);
    ASSERT_TRUE(Start(program)) << "the window did not show:" << program.Log();
    SelectHeldInTheTree();
    in.Key(WXK_F10, wxMOD_SHIFT);
    Settle(500);
    in.Key('R');
    ASSERT_TRUE(WaitUntil([&] { return program.Count("stat held " + held.string()) >= 1; }))
        << "the properties did not look at the folder:" << program.Log();
    EXPECT_TRUE(ToolsSheetOpensFromTheKeyboard()) << "Alt+T M did not open the tools sheet while the folder was read";
    EXPECT_FALSE(velmora::test::WindowShown("Properties")) << "the box showed before the folder was read";
    CloseToolsSheet();

    program.Release();
    EXPECT_TRUE(WaitUntil([] { return velmora::test::WindowShown("Properties"); }))
        << "the Properties box did not show after the release:" << program.Log();
}

// The address history holds "held", which does not answer, and a folder that is gone.
// File > Exit (Alt+F X): the program ends meanwhile, and the history it saved keeps
// "held" and leaves out the folder that is gone.
TEST_F(FolderThatDoesNotAnswerTest, TheProgramEndsWhileAFolderOfItsHistoryDoesNotAnswer)
{
    HeldFolderProgram program(dir.path(), held);
    program.SetAddressHistory({files, held, dir / "gone"});
    ASSERT_TRUE(Start(program)) << "the window did not show:" << program.Log();
    ASSERT_TRUE(WaitUntil([&] { return program.Count("stat held " + held.string()) >= 1; }))
        << "the history's folder was not looked at:" << program.Log();

    in.Key('F', wxMOD_ALT);
    Settle(300);
    in.Key('X');
    ASSERT_TRUE(program.Ends()) << "the program did not end while a folder of its history did not answer";
    EXPECT_EQ(program.AddressHistory(), (std::vector<std::string>{files.string(), held.string()}));
}

}  // namespace
