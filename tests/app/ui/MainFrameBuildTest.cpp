// Builds and the settings sheet started from the main window.
#include "app/ui/CMainFrame.h"
#include "browser/ui/CLeftDirectoryTreeView.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/wx.h>

#include "../../settings/FakeSecretBox.h"
#include "FrameFixture.h"
#include "fixtures/Fixtures.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "browser/ui/CRightFileListView.h"
#include "support/ui/UserInput.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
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
        // The tree goes to the start folder once its way is read beside the window.
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return !frame->GetLeftDirectoryTreeView()->IsStarting(); }, 10000));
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

TEST_F(MainFrameBuildTest, TheBuildListsMenuBuildsTheBuildListWhereverTheFocusWas)
{
    // The build list holds one image; the right list, which has the focus when the
    // menu opens, shows a folder of two.
    const fs::path image = dir / "a.png";
    velmora::test::WritePng(image.string(), 30, 20);
    fs::create_directory(dir / "browsed");
    velmora::test::WritePng((dir / "browsed" / "c.png").string(), 20, 20);
    velmora::test::WritePng((dir / "browsed" / "d.png").string(), 20, 20);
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
    ASSERT_TRUE(velmora::test::ShowAndFocus(frame));
    CRightFileListView* browsed = frame->GetRightFileListView();
    browsed->SetCurrentFolder(wxString::FromUTF8((dir / "browsed").string()));
    browsed->FillFromFolder(wxString::FromUTF8((dir / "browsed").string()));
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return browsed->GetListCtrl()->GetItemCount() >= 2; }));
    CDragDropFileListView* list = frame->GetDragDropFileListView();
    list->OnDroppedPaths({wxString::FromUTF8(image.string())});
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return list->GetListCtrl()->GetItemCount() == 1; }));

    velmora::test::UserInput in;
    in.Click(browsed->GetListCtrl(), velmora::test::RowPoint(browsed->GetListCtrl(), 1));
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return browsed->GetListCtrl()->HasFocus(); }));

    // To "Build all files to PDF" through the items a person can select, then Enter.
    int steps = 0;
    const std::unique_ptr<wxMenu> menu = list->CreateContextMenu();
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator() || !item->IsEnabled())
            continue;
        ++steps;
        if (item->GetId() == ids::kListBuildAll)
            break;
    }
    velmora::test::WhenModalLoopRuns([&] {
        // The menu may open over the pointer, which then marks an item: Home starts
        // from the first one.
        in.Key(WXK_HOME);
        for (int i = 1; i < steps; ++i)
            in.Key(WXK_DOWN);
        in.Key(WXK_RETURN);
    });
    in.RightClick(list->GetListCtrl(), velmora::test::RowPoint(list->GetListCtrl(), 0));

    const fs::path built = dir / "out" / "all.pdf";
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return fs::exists(built) && !frame->IsBuilding(); }, 60000))
        << (answers.messages.empty() ? "" : answers.messages[0]);
    QPDF pdf;
    pdf.processFile(built.string().c_str());
    EXPECT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), 1u);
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
    // The checks read the disk beside the window: the build ends once they have answered.
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return wxPendingDelete.Member(frame); }));
    EXPECT_FALSE(answers.messages.empty());
    EXPECT_EQ(profile.GetProfileString("Settings\\GeneralSettings", "GeneralSettings_DestinationPDFFileNameString",
                                       "?"),
              "");
    EXPECT_EQ(profile.GetProfileInt("Settings\\GeneralSettings", "GeneralSettings_BuildMode", -1), 0);
    wxYield();
}

}  // namespace
