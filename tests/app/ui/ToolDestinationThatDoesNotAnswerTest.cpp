// The real program goes on taking keys while a tool's destination folder does not
// answer: the merger started with that folder as its location opens and closes its
// options window meanwhile, and once the folder answers the merge is written there.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "FileChooserKeys.h"
#include "HeldFolderProgram.h"
#include "ProgramRun.h"
#include "app/ui/CMainFrame.h"
#include "fixtures/Fixtures.h"
#include "resources/ids.h"
#include "tools/ui/CPDFToolsPropertySheet.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;
using velmora::test::HeldFolderProgram;
using velmora::test::Settle;
using velmora::test::WaitUntil;
using velmora::test::WindowShown;

constexpr const char* kToolsCaption = "PDF Tools (Velmora PDF Manager)";
constexpr const char* kMergerOptions = "PDF Merger Options";
// The merger's check messages and its message after a run.
constexpr const char* kMergerMessage = "PDF File Merger";

// Alt+A on the merger's page, the file chosen in the chooser.
bool AddFile(velmora::test::UserInput& in, const fs::path& file)
{
    in.Key('A', wxMOD_ALT);
    return velmora::test::ChooseInTheFileChooser(in, file);
}

// Alt+O opens the merger's options window and Esc closes it: true when both showed.
// Each key waits until the window manager has given its window the focus: a window that
// exists but is not yet active would leave the key to another.
bool OptionsOpenAndClose(velmora::test::UserInput& in)
{
    if (!WaitUntil([] { return velmora::test::WindowActive(kToolsCaption); }))
        return false;
    in.Key('O', wxMOD_ALT);
    if (!WaitUntil([] { return velmora::test::WindowActive(kMergerOptions); }))
        return false;
    in.Key(WXK_ESCAPE);
    return WaitUntil([] { return !WindowShown(kMergerOptions); });
}

// Where the merger's name and location fields lie in the sheet, from the sheet's top
// left corner: read from a sheet of the test's own, laid out as the program's is.
struct MergerFields {
    wxRect name, location;
};
MergerFields MergerFieldsInTheSheet()
{
    auto* probe = new CPDFToolsPropertySheet(nullptr, nullptr, ToolPageServices{});
    probe->OpenOnPage(ids::tools::kOpenMerger);
    velmora::test::ShowAndFocus(probe);
    const wxPoint origin = probe->ClientToScreen(wxPoint(0, 0));
    auto inSheet = [&](int id) {
        wxWindow* field = probe->GetFileMergerPage()->FindWindow(id);
        return wxRect(field->GetScreenPosition() - origin, field->GetSize());
    };
    const MergerFields fields{inSheet(CPDFToolsPDFFileMergerPropertyPage::kIds.name),
                              inSheet(CPDFToolsPDFFileMergerPropertyPage::kIds.location)};
    probe->Destroy();
    WaitUntil([] { return !WindowShown(kToolsCaption); });
    return fields;
}

// The screen point of the program's sheet's top left corner (its client area).
wxPoint SheetOrigin()
{
    const std::string info = velmora::test::RunCommand(std::string("xwininfo -name '") + kToolsCaption + "'");
    auto number = [&](const std::string& label) {
        const std::size_t at = info.find(label);
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
    };
    return wxPoint(number("Absolute upper-left X:"), number("Absolute upper-left Y:"));
}

// A click into a field of the program's sheet, then the text typed there. The source
// list keeps Tab for itself (it goes on to the main window's panes), so the fields are
// reached with the mouse.
void TypeInto(velmora::test::UserInput& in, const wxRect& field, const std::string& text)
{
    in.MoveToScreen(SheetOrigin() + field.GetPosition() + wxPoint(field.width / 2, field.height / 2));
    in.Press();
    in.Release();
    Settle(300);
    in.Type(text.c_str());
}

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
