// Builds and the settings sheet started from the main window.
#include "app/ui/CMainFrame.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/wx.h>

#include "../../settings/FakeSecretBox.h"
#include "FrameFixture.h"
#include "fixtures/Fixtures.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "platform/FakeShell.h"
#include "platform/Power.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace f = ids::frame;
using velmora::test::DialogAnswers;
using velmora::test::FakeApp;

struct MainFrameBuildTest : testing::Test {
    MainFrameBuildTest() { shell.freeBytes = std::uint64_t(1) << 40; }

    CMainFrame* Open(int launchMode)
    {
        app.launchMode = launchMode;
        MainFrameServices services{&profile, &secrets, &shell, &power, nullptr, nullptr, &app};
        auto* frame = new CMainFrame(services);
        frame->RestoreLayout(launchMode == ids::launch::kNormal);
        return frame;
    }

    velmora::test::TempDir dir;
    velmora::MemoryProfile profile;
    velmora::test::FakeSecretBox secrets;
    velmora::FakeShell shell;
    velmora::FakePower power;
    FakeApp app;
    DialogAnswers answers;
};

TEST_F(MainFrameBuildTest, TheBuildListWithTheFocusIsTheSource)
{
    const fs::path image = dir / "a.png";
    velmora::test::WritePng(image.string(), 30, 20);
    const wxString out = wxString::FromUTF8((dir / "out").string());
    fs::create_directory(dir / "out");
    profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_BuildMode", 1);
    profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_DestinationPDFFileNameOptions", 1);
    profile.WriteProfileString("Settings\\GeneralSettings", "GeneralSettings_DestinationPDFFileNameString", "all");
    for (const char* suffix : {"", "_ForDragDropFileListInMainFrame"}) {
        profile.WriteProfileInt("Settings\\GeneralSettings",
                                wxString("GeneralSettings_DestinationPDFFilePathOptions") + suffix, 1);
        profile.WriteProfileString("Settings\\GeneralSettings",
                                   wxString("GeneralSettings_DestinationPDFFilePathString") + suffix, out);
    }

    CMainFrame* frame = Open(ids::launch::kNormal);
    CDragDropFileListView* list = frame->GetDragDropFileListView();
    list->BeginAddItems();
    list->OnDropPath(wxString::FromUTF8(image.string()), ids::drop::kFile);
    list->EndAddItems();
    list->GetListCtrl()->ListArea()->SetFocus();
    wxYield();
    if (!list->GetListCtrl()->HasFocus()) {
        frame->Close(true);
        GTEST_SKIP() << "the display gives no keyboard focus";
    }

    frame->ExecuteCommand(f::kMenuBuildAll);
    EXPECT_TRUE(fs::exists(dir / "out" / "all.pdf")) << (answers.messages.empty() ? "" : answers.messages[0]);
    EXPECT_FALSE(frame->IsBuilding());
    EXPECT_FALSE(frame->IsBuildFromBuildList());
    frame->Close(true);
    wxYield();
}

TEST_F(MainFrameBuildTest, TheSettingsVerbClosesTheWindowWithTheSheet)
{
    CMainFrame* frame = Open(ids::launch::kExplorerSettings);
    wxWindow* top = frame;
    frame->ExecuteCommand(ids::kOpenSettingsSheet);
    EXPECT_EQ(answers.cancelled, 1);
    EXPECT_TRUE(wxPendingDelete.Member(top));
    EXPECT_FALSE(top->IsShown());
    // The pages were saved at close; no placement is written by a verb's start.
    EXPECT_TRUE(profile.HasEntry("Settings\\GeneralSettings", "GeneralSettings_BuildMode"));
    EXPECT_FALSE(profile.HasEntry("Main Frame", "Position_showCmd"));
    wxYield();
}

TEST_F(MainFrameBuildTest, AShellBuildRestoresTheUsersDestination)
{
    CMainFrame* frame = Open(ids::launch::kExplorerAllToOne);
    frame->PrepareShellInvokeBuild("/tmp/request.pdf", ids::launch::kExplorerAllToOne);
    frame->ExecuteCommand(ids::kStartExplorerBuild);  // nothing to build: the checks say so
    EXPECT_FALSE(answers.messages.empty());
    EXPECT_TRUE(wxPendingDelete.Member(frame));
    EXPECT_EQ(profile.GetProfileString("Settings\\GeneralSettings", "GeneralSettings_DestinationPDFFileNameString",
                                       "?"),
              "");
    EXPECT_EQ(profile.GetProfileInt("Settings\\GeneralSettings", "GeneralSettings_BuildMode", -1), 0);
    wxYield();
}

}  // namespace
