// The main window's tray icon with a notification area: hiding the window in the tray
// leaves the tools sheet open, and the menu offers no Exit while a tool runs; on a
// panel of StatusNotifierItems the icon shows with its menu and activation restores.
#include "app/ui/CMainFrame.h"

#include <atomic>

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include "../../filelists/StoreFixture.h"
#include "../../settings/FakeSecretBox.h"
#include "FrameFixture.h"
#include "app/ui/CSystemTray.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "platform/Power.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/TempDir.h"
#include "support/ui/StatusNotifierHost.h"
#include "support/ui/TrayHost.h"
#include "support/ui/TrayIcons.h"
#include "support/ui/UserInput.h"
#include "tools/ToolRun.h"
#include "tools/ui/CPDFToolsPropertySheet.h"

namespace {

namespace f = ids::frame;
using namespace velmora::test;

// A tool run that lasts until it is cancelled.
class WaitingDriver : public velmora::ToolDriver {
public:
    void Prepare(velmora::ToolKind, velmora::ToolPage&, int) override {}
    void Run(velmora::ToolKind, velmora::ToolPage& page) override
    {
        velmora::RunControl& run = page.GetProgressDialog().GetRunControl();
        running = true;
        while (run.Poll() != run.codes().cancelled)
            wxMilliSleep(5);
    }
    std::atomic<bool> running{false};
};

class MainFrameTrayFixture : public testing::Test, protected FrameDoubles {
protected:
    CMainFrame* Open()
    {
        shell.freeBytes = std::uint64_t(1) << 40;
        MainFrameServices services = Services();
        services.toolDriver = &driver;
        auto* frame = new CMainFrame(services);
        frame->SetMessageBox([](const wxString&, const wxString&, long) { return wxCANCEL; });
        frame->RestoreLayout(true);
        EXPECT_TRUE(ShowAndFocus(frame));
        return frame;
    }
    // A right click on the main window's tray icon, then arrow keys and Enter in its menu.
    TempDir dir;
    WaitingDriver driver;
    UserInput in;
};

class MainFrameTrayTest : public MainFrameTrayFixture {
protected:
    // A right click on the main window's tray icon, then arrow keys and Enter in its menu.
    void ChooseFromTrayMenu(int downs)
    {
        ASSERT_TRUE(velmora::test::ChooseFromTrayMenu(in, "Velmora PDF Manager Standard", downs));
    }

    TrayHost tray;
};

TEST_F(MainFrameTrayTest, TheToolsSheetStaysOpenWhileTheMainWindowIsInTheTray)
{
    ASSERT_TRUE(tray.Ready());
    profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_HideMainWindowWhenMinimized", 1);
    CMainFrame* frame = Open();
    frame->ExecuteCommand(f::kToolMerger);
    CPDFToolsPropertySheet* sheet = frame->GetPDFToolsSheet();
    ASSERT_TRUE(ShowAndFocus(sheet));
    auto sheetOpen = [sheet] { return sheet->IsShownOnScreen() && !sheet->IsIconized(); };

    frame->Iconize(true);  // the window manager's minimise
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown(); }));
    Settle(300);
    EXPECT_TRUE(sheetOpen());

    ChooseFromTrayMenu(1);  // hidden: Restore, About, Exit
    ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && !frame->IsIconized(); }));
    Settle(300);
    EXPECT_TRUE(sheetOpen());
    frame->Close(true);
    wxYield();
}

TEST_F(MainFrameTrayTest, ExitIsNotOfferedWhileAToolRuns)
{
    ASSERT_TRUE(tray.Ready());
    CMainFrame* frame = Open();
    frame->ExecuteCommand(f::kToolMerger);
    CPDFToolsPDFFileMergerPropertyPage* page = frame->GetPDFToolsSheet()->GetFileMergerPage();
    page->GetSourceListView()->OnDroppedPaths({MakeFile(dir / "a.pdf", 5), MakeFile(dir / "b.pdf", 5)});
    const ToolPageIds& fields = CPDFToolsPDFFileMergerPropertyPage::kIds;
    wxDynamicCast(page->FindWindow(fields.name), wxTextCtrl)->ChangeValue("merged");
    wxDynamicCast(page->FindWindow(fields.location), wxTextCtrl)->ChangeValue(wxString::FromUTF8(dir.path().string()));
    ASSERT_TRUE(ShowAndFocus(frame->GetPDFToolsSheet()));
    std::vector<wxString> failures;
    page->showFailure = [&](const velmora::ValidationFailure& failure) { failures.push_back(failure.message); };

    CToolProgressDlg& progress = page->GetProgress();
    WhenModalLoopRuns([&] {
        ASSERT_TRUE(WaitUntil([&] { return driver.running.load(); }));
        // The tool's modal window holds the toolkit's pointer grab, so the tray icon
        // itself cannot be clicked now; the menu greys what this answers.
        EXPECT_FALSE(frame->IsCommandEnabled(f::kTrayExit));
        wxWindow* cancel = progress.FindWindow(velmora::GetToolProgressIds(velmora::ToolKind::kMerger).cancel);
        in.Click(cancel, wxPoint(cancel->GetSize().x / 2, cancel->GetSize().y / 2));
    }, 300);
    wxWindow* start = page->FindWindow(fields.startAll);
    in.Click(start, wxPoint(start->GetSize().x / 2, start->GetSize().y / 2));
    EXPECT_EQ(failures, std::vector<wxString>{});
    EXPECT_EQ(progress.GetRunState(), ids::run::kMergerCancelled);
    EXPECT_TRUE(frame->IsCommandEnabled(f::kTrayExit));
    frame->Close(true);
    wxYield();
}

// No X11 system tray: a panel of StatusNotifierItems alone, as on a Wayland desktop.
class MainFrameStatusNotifierTest : public MainFrameTrayFixture {
protected:
    StatusNotifierHost::Item Shown() { return panel.Items()["velmora-pdf-manager"]; }
    StatusNotifierHost panel;
};

TEST_F(MainFrameStatusNotifierTest, MinimisingShowsTheItemWhoseMenuAndActivationAnswer)
{
    ASSERT_TRUE(panel.Ready());
    profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_HideMainWindowWhenMinimized", 1);
    CMainFrame* frame = Open();
    EXPECT_NE(Shown().status, "Active");

    frame->Iconize(true);  // the window manager's minimise
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown() && Shown().status == "Active"; }));
    const StatusNotifierHost::Item item = Shown();
    EXPECT_EQ(item.title, "Velmora PDF Manager Standard");
    EXPECT_TRUE(wxImage(wxString::FromUTF8(item.picture), wxBITMAP_TYPE_PNG).IsOk()) << item.picture;
    using Entry = StatusNotifierHost::MenuEntry;
    const std::vector<Entry> hidden = {{"_Minimise", false, "-"}, {"_Restore", true, "-"}, {"-", true, "-"},
                                       {"_About...", true, "-"},  {"E_xit", true, "-"}};
    EXPECT_TRUE(WaitUntil([&] { return Shown().menu == hidden; }));

    panel.Click("velmora-pdf-manager", "_About...");
    EXPECT_TRUE(WaitUntil([&] { return app.abouts == 1; }));
    panel.Activate("velmora-pdf-manager");
    ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && !frame->IsIconized(); }));
    // Shown again: Minimise is what the menu offers now.
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<Entry> menu = Shown().menu;
        return menu.size() == 5 && menu[0].enabled && !menu[1].enabled;
    }));
    frame->Close(true);
    wxYield();
}

}  // namespace
