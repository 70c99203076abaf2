// The real program goes on taking keys while a check it makes before some work looks
// at a path that does not answer: a build's look at its sources, Settings > OK's look
// at the named output folder, and the tools' Add Files' look at the folder files were
// last added from; File > Exit ends it meanwhile. Once the path answers, the work is
// done.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "FileChooserKeys.h"
#include "HeldFolderProgram.h"
#include "MergerSheet.h"
#include "ProgramRun.h"
#include "app/ui/CMainFrame.h"
#include "fixtures/Fixtures.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::ChooseInTheFileChooser;
using velmora::test::HeldFolderProgram;
using velmora::test::Settle;
using velmora::test::WaitUntil;
using velmora::test::WindowShown;

constexpr const char* kSettingsCaption = "Settings";
constexpr const char* kFileChooser = "Add Files";  // the tool pages' chooser
constexpr const char* kGeneralSection = "Settings\\GeneralSettings";

// Alt+<menu>, then the item's letter.
void Menu(velmora::test::UserInput& in, char menu, char item)
{
    in.Key(menu, wxMOD_ALT);
    Settle(300);
    in.Key(item);
}

struct Case {
    const char* name;
    // The path that stops answering, in the test's folder.
    std::function<fs::path(const fs::path& dir)> held;
    // Made in the test's folder: the program's last folder, and the path held.
    std::function<void(const fs::path& dir, HeldFolderProgram& program)> prepare;
    // With the program's window up and the path answering; then the path is held.
    std::function<bool(velmora::test::UserInput& in, const fs::path& dir)> before;
    // Starts the work whose check looks at the held path.
    std::function<void(velmora::test::UserInput& in)> start;
    // While the path does not answer: the program takes keys.
    std::function<bool(velmora::test::UserInput& in)> takesKeys;
    // Once the path answers: the work is done.
    std::function<bool(velmora::test::UserInput& in, const fs::path& dir, const HeldFolderProgram& program)> done;
};

// The main window takes keys: Alt+T M opens the tools sheet, Esc closes it.
bool ToolsSheetOpens(velmora::test::UserInput& in)
{
    const bool opened = velmora::test::ToolsSheetOpensFromTheKeyboard();
    in.Key(WXK_ESCAPE);
    Settle(500);
    return opened;
}

fs::path Held(const fs::path& dir)
{
    return dir / "held";
}

const Case kCases[] = {
    {"a build whose source does not answer", [](const fs::path& dir) { return dir / "files" / "a.png"; },
     [](const fs::path& dir, HeldFolderProgram& program) {
         fs::create_directories(dir / "files");
         velmora::test::RunCommand("convert -size 30x20 xc:blue '" + (dir / "files" / "a.png").string() + "'");
         program.SetLastFolder(dir / "files");
     },
     [](velmora::test::UserInput&, const fs::path&) { return true; },
     [](velmora::test::UserInput& in) { Menu(in, 'B', 'A'); },  // Build, Build all files to PDF
     ToolsSheetOpens,
     [](velmora::test::UserInput&, const fs::path& dir, const HeldFolderProgram&) {
         return WaitUntil([&] { return fs::exists(dir / "files" / "a.pdf"); });
     }},
    {"Settings > OK with an output folder that does not answer", Held,
     [](const fs::path& dir, HeldFolderProgram& program) {
         fs::create_directories(dir / "files");
         program.SetLastFolder(dir / "files");
         program.WriteSetting(kGeneralSection, "GeneralSettings_DestinationPDFFilePathOptions", "1");
         program.WriteSetting(kGeneralSection, "GeneralSettings_DestinationPDFFilePathString", Held(dir).string());
         program.WriteSetting(kGeneralSection, "GeneralSettings_HideMainWindowWhenMinimized", "0");
     },
     [](velmora::test::UserInput& in, const fs::path&) {
         Menu(in, 'O', 'S');  // Options, Settings...
         return WaitUntil([] { return velmora::test::WindowActive(kSettingsCaption); });
     },
     [](velmora::test::UserInput& in) { in.Key(WXK_RETURN); },  // OK, the sheet's default button
     // The sheet takes keys: Esc closes it; then so does the main window.
     [](velmora::test::UserInput& in) {
         in.Key(WXK_ESCAPE);
         return WaitUntil([] { return !WindowShown(kSettingsCaption); }) && ToolsSheetOpens(in);
     },
     // Opened again, OK closes it once the folder is found there.
     [](velmora::test::UserInput& in, const fs::path&, const HeldFolderProgram&) {
         Menu(in, 'O', 'S');
         if (!WaitUntil([] { return velmora::test::WindowActive(kSettingsCaption); }))
             return false;
         in.Key(WXK_RETURN);
         return WaitUntil([] { return !WindowShown(kSettingsCaption); });
     }},
    {"the tools' Add Files whose last folder does not answer", Held,
     [](const fs::path& dir, HeldFolderProgram& program) {
         fs::create_directories(dir / "files");
         velmora::test::WritePdf((Held(dir) / "first.pdf").string());
         program.SetLastFolder(dir / "files");
         // The readings of first.pdf, which follow its path's links, may still run when
         // the folder is held: only the look at the folder itself is held, so that the
         // look is known to have started.
         program.LetLinkLooksPass();
     },
     // The merger's Add Files once, from the folder held later.
     [](velmora::test::UserInput& in, const fs::path& dir) {
         if (!velmora::test::ToolsSheetOpensFromTheKeyboard())
             return false;
         in.Key('A', wxMOD_ALT);
         return ChooseInTheFileChooser(in, Held(dir) / "first.pdf");
     },
     [](velmora::test::UserInput& in) { in.Key('A', wxMOD_ALT); },
     // The sheet, which stays, opens and closes the merger's options window.
     [](velmora::test::UserInput& in) { return velmora::test::OptionsOpenAndClose(in); },
     [](velmora::test::UserInput& in, const fs::path&, const HeldFolderProgram&) {
         // Mapped: the first Add Files' chooser may still be on the display, hidden.
         const bool shown = WaitUntil([] { return velmora::test::WindowMapped(kFileChooser); });
         in.Key(WXK_ESCAPE);
         return shown;
     }},
};

// The program started for the case, its work started and its path held: true once the
// path is looked at.
bool StartAndHold(const Case& c, const fs::path& dir, HeldFolderProgram& program, velmora::test::UserInput& in)
{
    fs::create_directories(Held(dir));
    program.HoldLater();
    c.prepare(dir, program);
    if (!program.Start() || !WaitUntil([] { return WindowShown(CMainFrame::kTitle); })) {
        ADD_FAILURE() << "the window did not show:" << program.Log();
        return false;
    }
    Settle(1500);  // the tree walks to the last folder, the list reads it
    if (!c.before(in, dir)) {
        ADD_FAILURE() << "the steps before the work failed:" << program.Log();
        return false;
    }
    program.Hold();
    const size_t heldBefore = program.Lines().size();
    c.start(in);
    if (!WaitUntil([&] {
            const std::vector<std::string> lines = program.Lines();
            for (size_t at = heldBefore; at < lines.size(); ++at)
                if (lines[at].find(" held ") != std::string::npos)
                    return true;
            return false;
        })) {
        ADD_FAILURE() << "the path was not looked at:" << program.Log();
        return false;
    }
    return true;
}

// Each check, held: the program takes keys; released: the work is done.
TEST(CheckThatDoesNotAnswerTest, TheProgramTakesKeysWhileItIsLookedAtAndWorksOnceItAnswers)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        velmora::test::TempDir dir;
        HeldFolderProgram program(dir.path(), c.held(dir.path()));
        velmora::test::UserInput in;
        if (!StartAndHold(c, dir.path(), program, in))
            continue;
        EXPECT_TRUE(c.takesKeys(in)) << "the program took no keys while the path was looked at";

        program.Release();
        EXPECT_TRUE(c.done(in, dir.path(), program))
            << "the work was not done once the path answered:" << program.Log();
    }
}

// The tools sheet closed (Esc) while its Add Files looks at the folder files were last
// added from, which does not answer: once the folder answers, no chooser opens, since
// the sheet that asked for it is gone.
TEST(CheckThatDoesNotAnswerTest, AToolsSheetClosedWhileItsAddFilesLooksOpensNoChooserLater)
{
    const Case& addFiles = kCases[2];
    velmora::test::TempDir dir;
    HeldFolderProgram program(dir.path(), addFiles.held(dir.path()));
    velmora::test::UserInput in;
    ASSERT_TRUE(StartAndHold(addFiles, dir.path(), program, in));
    // The sheet has the keys; closed, it is hidden, not destroyed.
    ASSERT_TRUE(WaitUntil([] { return velmora::test::WindowActive(velmora::test::kToolsCaption); }));
    in.Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return !velmora::test::WindowMapped(velmora::test::kToolsCaption); }))
        << "the sheet did not close";
    const std::string answered = "stat passed " + Held(dir.path()).string();
    const int before = program.Count(answered);
    program.Release();
    ASSERT_TRUE(WaitUntil([&] { return program.Count(answered) > before; }))
        << "the look did not end once the folder answered:" << program.Log();
    // The first Add Files' chooser may still be on the display, hidden.
    EXPECT_FALSE(WaitUntil([] { return velmora::test::WindowMapped(kFileChooser); }, 3000))
        << "a chooser opened for a sheet closed before the folder answered";
}

// Each check, held: Esc (closing a sheet the work was started from), then File > Exit
// ends the program.
TEST(CheckThatDoesNotAnswerTest, TheProgramEndsWhileItIsLookedAt)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        velmora::test::TempDir dir;
        HeldFolderProgram program(dir.path(), c.held(dir.path()));
        velmora::test::UserInput in;
        if (!StartAndHold(c, dir.path(), program, in))
            continue;
        in.Key(WXK_ESCAPE);
        Settle(500);
        in.Key('F', wxMOD_ALT);
        Settle(300);
        in.Key('X');
        EXPECT_TRUE(program.Ends()) << "the program did not end while the path was looked at:" << program.Log();
        program.Release();
    }
}

}  // namespace
