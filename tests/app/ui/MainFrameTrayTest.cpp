// The main window's tray icon with a notification area: hiding the window in the tray
// leaves the tools sheet open, and the menu offers no Exit while a tool runs; on a
// panel of StatusNotifierItems the icon shows with its menu and activation restores.
#include "app/ui/CMainFrame.h"
#include "browser/ui/CLeftDirectoryTreeView.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include "../../filelists/StoreFixture.h"
#include "browser/ui/CRightFileListView.h"
#include "engine/ui/BuildWindow.h"
#include "../../settings/FakeSecretBox.h"
#include "FrameFixture.h"
#include "app/ui/CSystemTray.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "platform/Power.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/TempDir.h"
#include "support/ui/ListAdds.h"
#include "support/ui/StatusNotifierHost.h"
#include "support/ui/TrayHost.h"
#include "support/ui/TrayIcons.h"
#include "support/ui/UserInput.h"
#include "tools/ToolRun.h"
#include "tools/ui/CPDFToolsPropertySheet.h"

namespace {

namespace f = ids::frame;
namespace fs = std::filesystem;
using namespace velmora::test;

// How long a step may take on a busy machine before the test fails with its message.
constexpr int kBusy = 30000;

// A tool run that lasts until it is cancelled, or two minutes at most: a test whose
// steps fail before they cancel it ends with its message instead of waiting for ever.
class WaitingDriver : public velmora::ToolDriver {
public:
    void Prepare(velmora::ToolKind, velmora::ToolRunInputs, velmora::RunView&, velmora::RunControl& control) override
    {
        runControl = &control;
    }
    void Run(velmora::ToolKind) override
    {
        velmora::RunControl& run = *runControl;
        running = true;
        const wxLongLong end = wxGetLocalTimeMillis() + 120000;
        while (run.Poll() != run.codes().cancelled && wxGetLocalTimeMillis() < end)
            wxMilliSleep(5);
    }
    std::atomic<bool> running{false};
    velmora::RunControl* runControl = nullptr;
};

class MainFrameTrayFixture : public testing::Test, protected FrameDoubles {
protected:
    // `other` stands for the fixture's shell when given.
    CMainFrame* Open(velmora::FakeShell* other = nullptr)
    {
        velmora::FakeShell& used = other ? *other : shell;
        used.freeBytes = std::uint64_t(1) << 40;
        MainFrameServices services = Services();
        services.shell = &used;
        services.toolDriver = &driver;
        auto* frame = new CMainFrame(services);
        frame->SetMessageBox([](const wxString&, const wxString&, long) { return wxCANCEL; });
        frame->RestoreLayout(true);
        // The tree goes to the start folder once its way is read beside the window.
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return !frame->GetLeftDirectoryTreeView()->IsStarting(); }, 10000));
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
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown(); }, kBusy));
    Settle(300);
    EXPECT_TRUE(sheetOpen());

    ChooseFromTrayMenu(1);  // hidden: Restore, About, Exit
    ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && !frame->IsIconized(); }, kBusy));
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
    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {MakeFile(dir / "a.pdf", 5), MakeFile(dir / "b.pdf", 5)}));
    const ToolPageIds& fields = CPDFToolsPDFFileMergerPropertyPage::kIds;
    wxDynamicCast(page->FindWindow(fields.name), wxTextCtrl)->ChangeValue("merged");
    wxDynamicCast(page->FindWindow(fields.location), wxTextCtrl)->ChangeValue(wxString::FromUTF8(dir.path().string()));
    ASSERT_TRUE(ShowAndFocus(frame->GetPDFToolsSheet()));
    std::vector<wxString> failures;
    page->showFailure = [&](const velmora::ValidationFailure& failure) { failures.push_back(failure.message); };

    CToolProgressDlg& progress = page->GetProgress();
    WhenModalLoopRuns([&] {
        ASSERT_TRUE(WaitUntil([&] { return driver.running.load(); }, kBusy));
        // The tool's modal window holds the toolkit's pointer grab, so the tray icon
        // itself cannot be clicked now; the menu greys what this answers.
        EXPECT_FALSE(frame->IsCommandEnabled(f::kTrayExit));
        wxWindow* cancel = progress.FindWindow(velmora::GetToolProgressIds(velmora::ToolKind::kMerger).controls.cancel);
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

// A double click on the icon, as README says, runs the menu's default item once: the
// hidden window comes back and stays; a second double click puts it away again.
TEST_F(MainFrameTrayTest, ADoubleClickOnTheIconRestoresTheWindowAndItStays)
{
    ASSERT_TRUE(tray.Ready());
    profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_HideMainWindowWhenMinimized", 1);
    AllowSlowDoubleClicks();
    CMainFrame* frame = Open();
    auto doubleClickIcon = [&] {
        const auto icon = FindTrayIcon("Velmora PDF Manager Standard");
        ASSERT_TRUE(icon);
        in.MoveToScreen(icon->screen.GetPosition() + wxSize(icon->screen.width / 2, icon->screen.height / 2));
        wxUIActionSimulator().MouseDblClick();
    };
    frame->Iconize(true);  // the window manager's minimise
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown() && FindTrayIcon("Velmora PDF Manager Standard"); }, kBusy));
    Settle(1000);  // the tray has embedded the icon where it stays

    doubleClickIcon();
    ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && !frame->IsIconized(); }, kBusy));
    Settle(2500);  // every event of the double click has arrived, and its time is past
    EXPECT_TRUE(frame->IsShown() && !frame->IsIconized());

    doubleClickIcon();
    EXPECT_TRUE(WaitUntil([&] { return !frame->IsShown(); }, kBusy));
    Settle(2500);
    EXPECT_FALSE(frame->IsShown());
    frame->Close(true);
    wxYield();
}

// The build's window is found as a person sees it: the top-level window of its id.
wxTopLevelWindow* BuildWindowOnScreen()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetId() == ids::kBuildDialog && window->IsShown())
            return wxDynamicCast(window, wxTopLevelWindow);
    return nullptr;
}

void ClickButton(UserInput& in, wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_TRUE(button);
    in.Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
}

// Closing the main window while a build runs behind the tray: the build was sent to the
// background, the main window brought back with its tray icon's Restore, then closed as
// a person closes it. The window stays while the run needs it (the run ends as usual,
// writes every PDF and brings nothing down); the person's files are as they were.
TEST_F(MainFrameTrayTest, ClosingTheMainWindowDuringABuildInTheBackgroundLeavesTheRunWhole)
{
    ASSERT_TRUE(tray.Ready());
    profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_HideMainWindowWhenMinimized", 1);
    const fs::path folder = dir / "photos";
    fs::create_directories(folder);
    for (const char* name : {"a.png", "b.png"})
        RunCommand("convert -size 30x20 xc:blue " + ShellQuote((folder / name).string()));
    const std::string before = RunCommand("cd " + ShellQuote(folder.string()) + " && sha256sum *");
    DialogAnswers answers;  // a message of the run is answered and kept, never waited on
    CMainFrame* opened = Open();
    wxWeakRef<CMainFrame> frame(opened);
    CRightFileListView* browsed = frame->GetRightFileListView();
    browsed->SetCurrentFolder(wxString::FromUTF8(folder.string()));
    browsed->FillFromFolder(wxString::FromUTF8(folder.string()));
    ASSERT_TRUE(WaitUntil([&] { return browsed->GetListCtrl()->GetItemCount() >= 2; }, kBusy));
    // The person works in the folder's list: the build takes its files.
    in.Click(browsed->GetListCtrl(), RowPoint(browsed->GetListCtrl(), 0));
    ASSERT_TRUE(WaitUntil([&] { return browsed->GetListCtrl()->HasFocus(); }, kBusy));

    bool stepsDone = false;
    // The steps run within the build's own loop: the run begins once its checks have
    // read the disk beside the window.
    std::function<void()> steps;
    std::function<void()> onceBuilding = [&] {
        if (!frame || !frame->IsBuilding())
            wxTheApp->CallAfter(onceBuilding);
        else
            steps();
    };
    steps = [&] {
        // However the steps end, the paused run is let go: cancelled when a step failed or
        // the run still waits, so the test ends with its message and never hangs.
        struct LetGo {
            ~LetGo()
            {
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* build = dynamic_cast<velmora::BuildWindow*>(window)) {
                        const velmora::RunControl& run = build->Engine().GetRunControl();
                        if (::testing::Test::HasFailure()) {
                            build->Cancel();
                        } else if (!WaitUntil([&] { return !run.IsPaused(); }, 20000)) {
                            ADD_FAILURE() << "the steps left the run paused";
                            build->Cancel();
                        }
                    }
            }
        } letGo;
        ASSERT_TRUE(WaitUntil([] { return BuildWindowOnScreen() != nullptr; }, kBusy));
        wxTopLevelWindow* build = BuildWindowOnScreen();
        ASSERT_TRUE(ShowAndFocus(build));
        ClickButton(in, build, ids::build::kPause);
        ClickButton(in, build, ids::build::kBackground);
        ASSERT_TRUE(WaitUntil([&] { return !build->IsShown() && !frame->IsShown(); }, kBusy));
        ASSERT_TRUE(WaitUntil([] { return FindTrayIcon("Velmora PDF Manager Standard").has_value(); }, kBusy));

        ChooseFromTrayMenu(1);  // hidden while building: Restore, About (Exit is not offered)
        ASSERT_TRUE(WaitUntil([&] { return frame && frame->IsShown() && !frame->IsIconized(); }, kBusy));
        ASSERT_TRUE(ShowAndFocus(frame.get()));
        in.Key(WXK_F4, wxMOD_ALT);  // the window manager's close
        Settle(1000);
        // The close request itself, as the window manager hands it to a window that takes
        // input (a window the run's own window does not hold, as in a file manager's build).
        ASSERT_TRUE(frame);
        frame->Close();
        Settle(1000);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->IsShown());
        EXPECT_TRUE(frame->IsBuilding());

        // Paused behind the build's own icon: Restore, Continue, Cancel.
        ASSERT_TRUE(velmora::test::ChooseFromTrayMenu(in, "Building", 2));
        stepsDone = true;
    };
    wxTheApp->CallAfter(onceBuilding);
    frame->ExecuteCommand(ids::frame::kMenuBuildAll);
    EXPECT_TRUE(WaitUntil([&] { return stepsDone && frame && !frame->IsBuilding(); }, 60000))
        << (answers.messages.empty() ? wxString() : answers.messages[0]);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->IsBuilding());
    EXPECT_TRUE(fs::exists(folder / "a.pdf"));
    EXPECT_TRUE(fs::exists(folder / "b.pdf"));
    EXPECT_EQ(RunCommand("cd " + ShellQuote(folder.string()) + " && sha256sum a.png b.png"), before);
    frame->Close(true);
    wxYield();
}

// When the main window comes back from the tray, whether the person brought it back or
// a build sent to the background ended, the keys go on in the list they left, not on
// the first button of the toolbars, which the toolkit gives the focus to as it shows a
// window again.
class MainFrameFocusBackTest : public MainFrameTrayTest {
protected:
    // The main window showing a folder of images, the person's keys in its list.
    CRightFileListView* ListInUse(CMainFrame* frame)
    {
        const fs::path folder = dir / "photos";
        fs::create_directories(folder);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "p0" + std::to_string(i) + ".png";
            RunCommand(std::string("convert -size 30x20 xc:blue ") + ShellQuote((folder / name).string()));
        }
        CRightFileListView* browsed = frame->GetRightFileListView();
        browsed->SetCurrentFolder(wxString::FromUTF8(folder.string()));
        browsed->FillFromFolder(wxString::FromUTF8(folder.string()));
        EXPECT_TRUE(WaitUntil([&] { return browsed->GetListCtrl()->GetItemCount() >= 3; }, kBusy));
        in.Click(browsed->GetListCtrl(), RowPoint(browsed->GetListCtrl(), 0));
        EXPECT_TRUE(WaitUntil([&] { return browsed->GetListCtrl()->HasFocus(); }, kBusy));
        return browsed;
    }

    // The focus is in the list and Down moves on from the row the person was on.
    void ExpectKeysInTheList(CMainFrame* frame, CRightFileListView* browsed, const char* how)
    {
        ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && !frame->IsIconized() && frame->IsActive(); }, kBusy))
            << how << ": shown " << frame->IsShown() << ", minimised " << frame->IsIconized() << ", active "
            << frame->IsActive();
        wxListCtrl* list = browsed->GetListCtrl();
        Settle(300);
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(list->HasFocus()) << how << ": the focus is on "
                                      << (focus ? focus->GetClassInfo()->GetClassName() : L"nothing") << " "
                                      << (focus ? focus->GetLabel() : wxString());
        const long before = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        in.Key(WXK_DOWN);
        EXPECT_TRUE(WaitUntil([&] { return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) == before + 1; },
                              5000))
            << how << ": Down did not move in the list";
    }
};

TEST_F(MainFrameFocusBackTest, RestoredFromTheTrayTheKeysGoOnInTheList)
{
    ASSERT_TRUE(tray.Ready());
    profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_HideMainWindowWhenMinimized", 1);
    CMainFrame* frame = Open();
    CRightFileListView* browsed = ListInUse(frame);
    frame->Iconize(true);  // the window manager's minimise
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown() && FindTrayIcon("Velmora PDF Manager Standard"); }, kBusy));
    Settle(300);
    ChooseFromTrayMenu(1);  // hidden: Restore, About, Exit
    ExpectKeysInTheList(frame, browsed, "restored from the tray");
    frame->Close(true);
    wxYield();
}

// A shell that holds the opening of a build's result until the test lets it go: the
// run waits there after its last file, before it brings its windows back. It goes on
// at the latest after a step's bound, so that a test whose steps fail ends.
class HeldOpeningShell : public velmora::FakeShell {
public:
    bool OpenWithDefaultApplication(const wxString& path, wxString* error) override
    {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            reached_ = true;
            released_.wait_for(lock, std::chrono::milliseconds(kBusy), [this] { return !held_; });
        }
        return FakeShell::OpenWithDefaultApplication(path, error);
    }
    bool Reached() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return reached_;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool reached_ = false;
    bool held_ = true;
};

// Background is pressed at a known point of a build: while the run is held after its
// last file, or once the run's end has reached its window (the window still on the
// screen, as a Background typed ahead of its closing finds it). Either way the main
// window comes back when the run is over, the keys in the list the person left.
enum class PressedWhen { kRunHeldAtItsEnd, kRunEnded };

class MainFrameBackgroundBuildTest : public MainFrameFocusBackTest {
protected:
    void BuildSentToBackground(PressedWhen when, const char* how)
    {
        ASSERT_TRUE(tray.Ready());
        profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_HideMainWindowWhenMinimized", 1);
        // The result is opened at the run's end: the held shell stops the run there.
        profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_OpenPDFFileAutomatically", 1);
        if (when == PressedWhen::kRunEnded)
            held.Release();
        DialogAnswers answers;  // the build's closing message is answered, never waited on
        CMainFrame* frame = Open(&held);
        CRightFileListView* browsed = ListInUse(frame);
        bool pressed = false;
        // The steps run within the build's own loop, which cannot end before they do.
        std::function<void()> onceBuilding = [&] {
            auto* window = dynamic_cast<velmora::BuildWindow*>(BuildWindowOnScreen());
            if (!frame->IsBuilding() || !window) {
                wxTheApp->CallAfter(onceBuilding);
                return;
            }
            struct LetGo {  // the run goes on whatever the steps did
                HeldOpeningShell& held;
                ~LetGo() { held.Release(); }
            } letGo{held};
            ASSERT_TRUE(ShowAndFocus(window));
            if (when == PressedWhen::kRunHeldAtItsEnd)
                ASSERT_TRUE(WaitUntil([&] { return held.Reached(); }, kBusy)) << how;
            else
                ASSERT_TRUE(WaitUntil([&] { return window->RunHasEnded(); }, kBusy)) << how;
            ClickButton(in, window, ids::build::kBackground);
            ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown(); }, kBusy)) << how << ": Background not pressed";
            pressed = true;
        };
        wxTheApp->CallAfter(onceBuilding);
        frame->ExecuteCommand(ids::frame::kMenuBuildAll);
        ASSERT_TRUE(WaitUntil([&] { return pressed && !frame->IsBuilding(); }, 60000)) << how;
        EXPECT_TRUE(fs::exists(dir / "photos" / "p02.pdf")) << how;
        ExpectKeysInTheList(frame, browsed, how);
        frame->Close(true);
        wxYield();
    }

    HeldOpeningShell held;  // outlives the window that uses it
};

TEST_F(MainFrameBackgroundBuildTest, SentToTheBackgroundWhileTheRunIsHeldTheWindowComesBackWithTheKeysInTheList)
{
    BuildSentToBackground(PressedWhen::kRunHeldAtItsEnd, "Background while the run is held");
}

TEST_F(MainFrameBackgroundBuildTest, SentToTheBackgroundAsTheRunEndedTheWindowComesBackWithTheKeysInTheList)
{
    BuildSentToBackground(PressedWhen::kRunEnded, "Background as the run ended");
}

// A notification area that starts after the program (a panel started later): until it
// is there, minimising keeps the window where a person finds it, as a minimised window;
// once it is there, the window goes behind an icon that shows, and comes back from it.
class MainFrameLateTrayTest : public MainFrameTrayFixture {
protected:
    void ChooseFromTrayMenu(int downs)
    {
        ASSERT_TRUE(velmora::test::ChooseFromTrayMenu(in, "Velmora PDF Manager Standard", downs));
    }
};

TEST_F(MainFrameLateTrayTest, ANotificationAreaStartedLaterTakesTheWindowWithAnIcon)
{
    profile.WriteProfileInt("Settings\\GeneralSettings", "GeneralSettings_HideMainWindowWhenMinimized", 1);
    CMainFrame* frame = Open();
    frame->Iconize(true);  // the window manager's minimise
    ASSERT_TRUE(WaitUntil([&] { return frame->IsIconized(); }, kBusy));
    Settle(300);
    EXPECT_TRUE(frame->IsShown());  // minimised, never lost
    frame->Iconize(false);
    ASSERT_TRUE(ShowAndFocus(frame));

    TrayHost tray;
    ASSERT_TRUE(tray.Ready());
    frame->Iconize(true);
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown(); }, kBusy));
    ASSERT_TRUE(WaitUntil([] { return FindTrayIcon("Velmora PDF Manager Standard").has_value(); }, kBusy))
        << "hidden with no icon to bring it back";
    Settle(1000);  // the tray has embedded the icon where it stays
    ChooseFromTrayMenu(1);  // hidden: Restore, About, Exit
    EXPECT_TRUE(WaitUntil([&] { return frame->IsShown() && !frame->IsIconized(); }, kBusy))
        << "shown " << frame->IsShown() << ", minimised " << frame->IsIconized();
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
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown() && Shown().status == "Active"; }, kBusy));
    const StatusNotifierHost::Item item = Shown();
    EXPECT_EQ(item.title, "Velmora PDF Manager Standard");
    EXPECT_TRUE(wxImage(wxString::FromUTF8(item.picture), wxBITMAP_TYPE_PNG).IsOk()) << item.picture;
    using Entry = StatusNotifierHost::MenuEntry;
    const std::vector<Entry> hidden = {{"_Minimise", false, "-"}, {"_Restore", true, "-"}, {"-", true, "-"},
                                       {"_About...", true, "-"},  {"E_xit", true, "-"}};
    EXPECT_TRUE(WaitUntil([&] { return Shown().menu == hidden; }, kBusy));

    panel.Click("velmora-pdf-manager", "_About...");
    EXPECT_TRUE(WaitUntil([&] { return app.abouts == 1; }, kBusy));
    panel.Activate("velmora-pdf-manager");
    ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && !frame->IsIconized(); }, kBusy));
    // Shown again: Minimise is what the menu offers now.
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<Entry> menu = Shown().menu;
        return menu.size() == 5 && menu[0].enabled && !menu[1].enabled;
    }, kBusy));
    frame->Close(true);
    wxYield();
}

}  // namespace
