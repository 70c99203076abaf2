// The real program goes on taking keys while a tool's destination folder does not
// answer: the merger started with that folder as its location opens and closes its
// options window meanwhile, and once the folder answers the merge is written there.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "FileChooserKeys.h"
#include "HeldFolderProgram.h"
#include "MergerSheet.h"
#include "ProgramRun.h"
#include "app/ui/CMainFrame.h"
#include "fixtures/Fixtures.h"
#include "resources/ids.h"
#include "tools/ui/CPDFToolsPropertySheet.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::AddFile;
using velmora::test::HeldFolderProgram;
using velmora::test::kMergerMessage;
using velmora::test::kToolsCaption;
using velmora::test::MergerFields;
using velmora::test::MergerFieldsInTheSheet;
using velmora::test::OptionsOpenAndClose;
using velmora::test::TypeInto;
using velmora::test::Settle;
using velmora::test::WaitUntil;
using velmora::test::WindowShown;

// Two PDF files in "files", the destination "away/held", which does not answer until
// the test releases it.
TEST(ToolDestinationThatDoesNotAnswerTest, TheWindowTakesKeysWhileItIsCheckedAndTheToolRunsOnceItAnswers)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    const fs::path held = dir / "away" / "held";
    fs::create_directories(files);
    fs::create_directories(held);
    velmora::test::WritePdf((files / "first.pdf").string());
    velmora::test::WritePdf((files / "second.pdf").string());

    const MergerFields fields = MergerFieldsInTheSheet();
    HeldFolderProgram program(dir.path(), held);
    program.SetLastFolder(files);
    ASSERT_TRUE(program.Start() && WaitUntil([] { return WindowShown(CMainFrame::kTitle); }))
        << "the window did not show:" << program.Log();
    ASSERT_TRUE(velmora::test::ToolsSheetOpensFromTheKeyboard());
    velmora::test::UserInput in;
    ASSERT_TRUE(AddFile(in, files / "first.pdf"));
    ASSERT_TRUE(AddFile(in, files / "second.pdf"));
    TypeInto(in, fields.name, "merged");
    TypeInto(in, fields.location, held.string());

    // Alt+M: "Merge all PDF". Files still on their way to the list get the sources
    // message: Esc, and again.
    const std::string checked = "stat held " + held.string();
    const int before = program.Count(checked);
    for (int tries = 0; tries < 5 && program.Count(checked) == before; ++tries) {
        in.Key('M', wxMOD_ALT);
        WaitUntil([&] { return program.Count(checked) > before || WindowShown(kMergerMessage); });
        if (WindowShown(kMergerMessage)) {
            WaitUntil([] { return velmora::test::WindowActive(kMergerMessage); });
            in.Key(WXK_ESCAPE);
            WaitUntil([] { return !WindowShown(kMergerMessage) && velmora::test::WindowActive(kToolsCaption); });
        }
    }
    ASSERT_GT(program.Count(checked), before) << "the destination was not checked:" << program.Log();

    EXPECT_TRUE(OptionsOpenAndClose(in)) << "the options window did not open and close while the destination was checked";
    EXPECT_FALSE(fs::exists(held / "merged.pdf"));

    program.Release();
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(held / "merged.pdf"); }))
        << "nothing was merged once the folder answered:" << program.Log();
    EXPECT_TRUE(WaitUntil([] { return WindowShown(kMergerMessage); })) << "no message after the merge";
}

}  // namespace
