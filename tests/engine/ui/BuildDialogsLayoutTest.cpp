// What a person sees first in the build's windows: the progress percentages have room
// for "100%", and the new-name question opens with the focus in its name field, so
// that typing a name and pressing Enter answers it.
#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/wx.h>

#include "engine/FakeBuildSource.h"
#include "engine/ui/BuildWindow.h"
#include "engine/ui/CGetNewPDFFileNameDlg.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "platform/Power.h"
#include "resources/ids.h"
#include "support/ui/UserInput.h"

namespace velmora {
namespace {

using test::UserInput;
using test::WaitUntil;

// Main window with fixed answers: normal launch mode, no recursive build, and a tray restore that
// does nothing.
class NormalMainWindow : public MainWindowAccess {
public:
    int GetLaunchMode() const override { return ids::launch::kNormal; }
    bool IsRecursiveBuild() const override { return false; }
    void RestoreFromTray() override {}
};

TEST(BuildDialogsLayout, PercentagesHaveRoomForAHundredPercent)
{
    test::FakeBuildSource source;
    NormalMainWindow mainWindow;
    FakeShell shell;
    FakePower power;
    BuildWindow window(nullptr, BuildServices{nullptr, &source, &mainWindow, &shell, &power}, SettingsPagesValues{},
                       1);
    // Both percentage labels are checked with the widest text a run can give them.
    for (int id : {ids::build::kFilePercent, ids::build::kPagePercent}) {
        wxWindow* label = window.FindWindow(id);
        ASSERT_NE(label, nullptr);
        label->SetLabel("100%");
        // The label must be at least as wide as its text, and its right edge must not pass its
        // parent's client width, or "100%" would be clipped.
        EXPECT_GE(label->GetSize().x, label->GetTextExtent("100%").x) << id;
        EXPECT_LE(label->GetRect().GetRight(), label->GetParent()->GetClientSize().x) << id;
    }
}

TEST(BuildDialogsLayout, TheNewNameDialogOpensWithTheFocusInTheNameField)
{
    NewNameRequest request;
    request.shownText = "a.pdf";
    request.newName = "a";
    CGetNewPDFFileNameDlg dialog(nullptr, request);
    auto* edit = wxDynamicCast(dialog.FindWindow(ids::build::kNewNameEdit), wxTextCtrl);
    bool focused = false;
    UserInput in;
    // Runs once ShowModal's loop is going: waits up to 3000 ms for the active dialog to have some
    // focus, notes whether that focus is the name field, then types and presses Enter as a person
    // would.
    test::WhenModalLoopRuns([&] {
        WaitUntil([&] { return dialog.IsActive() && wxWindow::FindFocus(); }, 3000);
        focused = wxWindow::FindFocus() == edit;
        in.Type("report");
        in.Key(WXK_RETURN);
        // If Enter did not end the dialog within a second, EndModal(wxID_ABORT) ends it, so
        // ShowModal returns and the checks below fail instead of the test hanging.
        WaitUntil([&] { return !dialog.IsModal(); }, 1000);
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(focused);
    EXPECT_EQ(dialog.GetChoice(), kAskNewName);
    EXPECT_EQ(dialog.GetNewName(), "report");
}

}  // namespace
}  // namespace velmora
