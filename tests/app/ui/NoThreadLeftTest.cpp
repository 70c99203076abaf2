// The real program, once the system gives it no more threads (the task limit of the
// session reached): a reading beside the window that cannot get one is told of in a
// message naming what it would have read, and the program goes on.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeldFolderProgram.h"
#include "MergerSheet.h"
#include "NormalUser.h"
#include "ProgramRun.h"
#include "fixtures/Fixtures.h"
#include "app/ui/CMainFrame.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::HeldFolderProgram;
using velmora::test::Settle;
using velmora::test::WaitUntil;
// nobody: the task limit binds no process of root's.
using velmora::test::kNormalUser;

// The program's error message: a window titled with the program's name, not its
// desktop id, whose class (as xwininfo writes it: `"caption": ("instance" "class")`) is
// still the desktop id, as every window of the program has.
bool ErrorMessageShown()
{
    return velmora::test::RunCommand("xwininfo -root -tree")
               .find("\"Velmora PDF Manager Error\": (\"com.brenholt.VelmoraPdfManager\" "
                     "\"com.brenholt.VelmoraPdfManager\")") != std::string::npos;
}

// The program started as a normal user in `files`; true once its window took the keys
// and the list read the folder.
bool StartIn(HeldFolderProgram& program, const fs::path& files)
{
    program.SetLastFolder(files);
    if (geteuid() == 0)
        program.RunAs(kNormalUser);
    if (!program.Start() || !WaitUntil([] { return velmora::test::WindowActive(CMainFrame::kTitle); }))
        return false;
    Settle(1500);  // the tree walks to "files", the list reads it
    return true;
}

// The program's task limit set (its soft limit only, by its own user: root may not
// change another user's limits here); "" restores the limit it had. Returns the
// command's status.
int SetTaskLimit(pid_t program, const std::string& limit)
{
    static std::string had;
    const std::string prefix = geteuid() == 0 ? std::string("/usr/bin/setpriv --reuid=") + std::to_string(kNormalUser) +
                                                    " --regid=" + std::to_string(kNormalUser) + " --clear-groups -- "
                                              : std::string();
    const std::string pid = std::to_string(program);
    if (!limit.empty()) {
        had = velmora::test::RunCommand(prefix + "prlimit --pid " + pid + " --nproc --raw --noheadings -o SOFT");
        while (!had.empty() && (had.back() == '\n' || had.back() == ' '))
            had.pop_back();
    }
    int status = -1;
    velmora::test::RunCommand(prefix + "prlimit --pid " + pid + " --nproc=" + (limit.empty() ? had : limit) + ":",
                              &status);
    return status;
}

// Once the system gives the program no more threads, the merger's Add Files and its
// location's ">>" open no toolkit chooser (which would end the program when it gets no
// thread) and say why; the program goes on, and with the limit lifted Add Files adds a
// file.
TEST(NoThreadLeftTest, TheMergersChoosersSayThereIsNoThreadAndTheProgramGoesOn)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    fs::create_directories(files);
    velmora::test::WritePdf((files / "first.pdf").string());
    fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const velmora::test::MergerFields fields = velmora::test::MergerFieldsInTheSheet();
    HeldFolderProgram program(dir.path(), dir / "nothing-held");
    ASSERT_TRUE(StartIn(program, files)) << "the window did not show";
    ASSERT_TRUE(velmora::test::ToolsSheetOpensFromTheKeyboard());
    velmora::test::UserInput in;

    ASSERT_EQ(SetTaskLimit(program.Pid(), "1"), 0) << "the program's task limit could not be lowered";
    in.Key('A', wxMOD_ALT);
    EXPECT_TRUE(WaitUntil(ErrorMessageShown)) << "no message said Add Files could not open its chooser";
    ASSERT_TRUE(WaitUntil([] { return velmora::test::WindowActive("Velmora PDF Manager Error"); }));
    in.Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([] { return !ErrorMessageShown(); })) << "the program ended";

    velmora::test::ClickInTheSheet(in, fields.chooseLocation);
    EXPECT_TRUE(WaitUntil(ErrorMessageShown)) << "no message said \">>\" could not open its chooser";
    ASSERT_TRUE(WaitUntil([] { return velmora::test::WindowActive("Velmora PDF Manager Error"); }));
    in.Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([] { return !ErrorMessageShown(); })) << "the program ended";

    ASSERT_EQ(SetTaskLimit(program.Pid(), ""), 0) << "the program's task limit could not be restored";
    ASSERT_TRUE(WaitUntil([] { return velmora::test::WindowActive(velmora::test::kToolsCaption); }));
    EXPECT_TRUE(velmora::test::AddFile(in, files / "first.pdf")) << "Add Files opened no chooser afterwards";
}

// The program started in "files", then its task limit lowered below the threads it
// has; the tree's "files" item's Properties (Tab, Tab into the tree, Shift+F10, R)
// are read beside the window: a message says they could not be, and File > Exit then
// ends the program.
TEST(NoThreadLeftTest, AReadingThatGetsNoThreadIsToldOfAndTheProgramGoesOn)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    fs::create_directories(files);
    HeldFolderProgram program(dir.path(), dir / "nothing-held");
    ASSERT_TRUE(StartIn(program, files)) << "the window did not show";
    velmora::test::UserInput in;
    in.Key(WXK_TAB);
    in.Key(WXK_TAB);
    Settle(300);

    ASSERT_EQ(SetTaskLimit(program.Pid(), "1"), 0) << "the program's task limit could not be lowered";
    in.Key(WXK_F10, wxMOD_SHIFT);
    Settle(500);
    in.Key('R');
    EXPECT_TRUE(WaitUntil(ErrorMessageShown)) << "no message said the properties could not be read";
    EXPECT_FALSE(velmora::test::WindowShown("Properties"));

    in.Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([] { return !ErrorMessageShown(); }));
    in.Key('F', wxMOD_ALT);
    Settle(300);
    in.Key('X');
    EXPECT_TRUE(program.Ends()) << "the program did not end at File > Exit";
}

// Started where the system gives it no thread at all, the program says why on the
// standard error and ends: the toolkit would end it with a crash as it matched the
// first window's fonts.
TEST(NoThreadLeftTest, AProgramStartedWithNoThreadLeftSaysWhyAndEndsWithoutACrash)
{
    std::string program = VELMORA_PROGRAM;
    std::string asNormalUser;
    velmora::test::TempDir copies;
    if (geteuid() == 0) {
        std::string why;
        const std::vector<std::string> runnable = velmora::test::ProgramsForNormalUser({program}, copies.path(), why);
        ASSERT_FALSE(runnable.empty()) << why;
        program = runnable.front();
        asNormalUser = "/usr/bin/setpriv --reuid=" + std::to_string(kNormalUser) +
                       " --regid=" + std::to_string(kNormalUser) + " --clear-groups -- ";
    }
    int status = -1;
    // A sanitizer build's leak check needs a thread of its own at the end, which the
    // system gives no more than it gives the program.
    const std::string said = velmora::test::RunCommand(
        "HOME=/nonexistent ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " + asNormalUser + "/usr/bin/prlimit --nproc=1 -- " + velmora::test::ShellQuote(program) +
            " 2>&1",
        &status);
    EXPECT_EQ(status, 255) << said;
    EXPECT_NE(said.find("Velmora PDF Manager could not start: the system gives the program no more threads ("),
              std::string::npos)
        << said;
}

}  // namespace
