// The real program, once the system gives it no more threads (the task limit of the
// session reached): a reading beside the window that cannot get one is told of in a
// message naming what it would have read, and the program goes on.
#include <unistd.h>

#include <filesystem>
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

// nobody: the task limit binds no process of root's.
constexpr uid_t kNormalUser = 65534;

// The program's error message: a window titled with the program's name, not its
// desktop id, whose class (as xwininfo writes it: `"caption": ("instance" "class")`) is
// still the desktop id, as every window of the program has.
bool ErrorMessageShown()
{
    return velmora::test::RunCommand("xwininfo -root -tree")
               .find("\"Velmora PDF Manager Error\": (\"com.brenholt.VelmoraPdfManager\" "
                     "\"com.brenholt.VelmoraPdfManager\")") != std::string::npos;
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
    program.SetLastFolder(files);
    if (geteuid() == 0)
        program.RunAs(kNormalUser);
    ASSERT_TRUE(program.Start() && WaitUntil([] { return velmora::test::WindowShown(CMainFrame::kTitle); }))
        << "the window did not show";
    Settle(1500);  // the tree walks to "files", the list reads it
    velmora::test::UserInput in;
    in.Key(WXK_TAB);
    in.Key(WXK_TAB);
    Settle(300);

    // Lowered by the program's own user: root may not change another user's limits here.
    int lowered = -1;
    const std::string limit = std::string("prlimit --pid ").append(std::to_string(program.Pid())) + " --nproc=1:1";
    velmora::test::RunCommand(geteuid() == 0 ? std::string("/usr/bin/setpriv --reuid=").append(std::to_string(kNormalUser)) + " --regid="
                                                   + std::to_string(kNormalUser) + " --clear-groups -- " + limit
                                             : limit,
                              &lowered);
    ASSERT_EQ(lowered, 0) << "the program's task limit could not be lowered";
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

}  // namespace
