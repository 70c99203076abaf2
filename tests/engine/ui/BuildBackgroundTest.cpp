// Background mode with a notification area: the run goes on behind the tray icon, whose
// menu and double click answer while it runs, and the run's end brings the windows back
// before its message.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <vector>

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "engine/FakeBuildSource.h"
#include "engine/RunTexts.h"
#include "engine/ui/BuildWindow.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "platform/Power.h"
#include "resources/ids.h"
#include "support/TempDir.h"
#include "support/ui/TrayHost.h"
#include "support/ui/TrayIcons.h"
#include "support/ui/UserInput.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace velmora::test;

class MainWindow : public MainWindowAccess {
public:
    int GetLaunchMode() const override { return ids::launch::kNormal; }
    bool IsRecursiveBuild() const override { return false; }
    void MinimiseToTray() override
    {
        EXPECT_TRUE(wxThread::IsMain());
        ++minimised;
    }
    void RestoreFromTray() override
    {
        EXPECT_TRUE(wxThread::IsMain());
        ++restored;
    }
    int minimised = 0;
    int restored = 0;
};

// Opening the result is the run's last step before the windows come back: the worker
// waits there until the test lets it go, so the test can act while the run lasts.
class GateShell : public FakeShell {
public:
    bool OpenWithDefaultApplication(const wxString& path, wxString* error) override
    {
        std::unique_lock lock(mutex_);
        reached = true;
        changed_.wait(lock, [this] { return released_; });
        return FakeShell::OpenWithDefaultApplication(path, error);
    }
    void Release()
    {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    std::atomic<bool> reached{false};

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
};

// The end message, and whether the windows were back when it showed.
class EndMessage : public wxModalDialogHook {
public:
    EndMessage(const MainWindow& main) : main_(main) { Register(); }
    ~EndMessage() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (!box)
            return wxID_NONE;
        text = box->GetMessage();
        windowShown = window && window->IsShown();
        mainRestored = main_.restored > 0;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    wxWindow* window = nullptr;
    wxString text;
    bool windowShown = false;
    bool mainRestored = false;

private:
    const MainWindow& main_;
};

struct BuildBackgroundTest : ::testing::Test {
    TrayHost tray;
    TempDir dir;
    FakeBuildSource source;
    MainWindow mainWindow;
    GateShell shell;
    FakePower power;
    SettingsPagesValues settings;
    EndMessage end{mainWindow};
    UserInput in;

    BuildBackgroundTest()
    {
        shell.freeBytes = std::uint64_t(1) << 40;
        for (const char* name : {"a.png", "b.png"}) {
            RunCommand("convert -size 30x20 xc:blue " + ShellQuote((dir / name).string()));
            source.Add(dir / name);
        }
        // The run then waits in the shell at its end (GateShell).
        settings.general.OpenPDFFileAutomatically = 1;
    }
    BuildServices Services() { return BuildServices{nullptr, &source, &mainWindow, &shell, &power}; }

    // Opens the build's tray menu with a right click on its icon and picks the n-th item
    // a person can reach with the arrow keys (disabled items are passed over).
    void ChooseFromTrayMenu(int downs)
    {
        ASSERT_TRUE(velmora::test::ChooseFromTrayMenu(in, "Building", downs));
    }
    void ClickBackground(BuildWindow& window)
    {
        ASSERT_TRUE(ShowAndFocus(&window));
        wxWindow* button = window.FindWindow(ids::build::kBackground);
        in.Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
        ASSERT_TRUE(WaitUntil([&] { return !window.IsShown() && FindTrayIcon("Building"); }));
        EXPECT_EQ(mainWindow.minimised, 1);
    }
};

TEST_F(BuildBackgroundTest, TheTrayMenuPausesContinuesAndRestoresWhileTheRunGoesOn)
{
    ASSERT_TRUE(tray.Ready());
    BuildWindow window(nullptr, Services(), settings, 1);
    end.window = &window;
    const RunControl& run = window.Engine().GetRunControl();
    window.Pause();  // the worker waits at its first poll until the tray menu lets it go
    wxTheApp->CallAfter([&] {
        ClickBackground(window);
        const auto icon = FindTrayIcon("Building");
        ASSERT_TRUE(icon);
        // The animation's own frames: something is drawn where the icon sits.
        EXPECT_TRUE(WaitUntil([&] { return ColoursOnScreen(icon->screen) > 2; }));

        ChooseFromTrayMenu(2);  // paused: Restore, Continue, Cancel
        ASSERT_TRUE(WaitUntil([&] { return shell.reached.load(); }));
        // Each finished file updated the tip.
        EXPECT_TRUE(WaitUntil([] { return FindTrayIcon("Building 100%").has_value(); }));
        EXPECT_FALSE(window.IsShown());

        ChooseFromTrayMenu(2);  // running: Restore, Pause, Cancel
        EXPECT_TRUE(WaitUntil([&] { return run.IsPaused(); }));
        ChooseFromTrayMenu(2);  // paused: Restore, Continue, Cancel
        EXPECT_TRUE(WaitUntil([&] { return run.Peek() == ids::run::kBuildRunning; }));
        EXPECT_FALSE(window.IsShown());
        ChooseFromTrayMenu(1);  // Restore
        EXPECT_TRUE(WaitUntil([&] { return window.IsShown(); }));
        EXPECT_EQ(mainWindow.restored, 0);  // the main window waits for the run's end
        shell.Release();
    });
    EXPECT_EQ(window.RunBuild(), wxID_OK);
    EXPECT_TRUE(fs::exists(dir / "a.pdf"));
    EXPECT_TRUE(fs::exists(dir / "b.pdf"));
    EXPECT_EQ(end.text, texts::kBuildComplete);
    EXPECT_TRUE(end.windowShown);
    EXPECT_TRUE(end.mainRestored);
}

TEST_F(BuildBackgroundTest, DoubleClickRestoresAndCancelFromTheTrayEndsTheRun)
{
    ASSERT_TRUE(tray.Ready());
    BuildWindow window(nullptr, Services(), settings, 1);
    end.window = &window;
    window.Pause();
    wxTheApp->CallAfter([&] {
        ClickBackground(window);
        const auto icon = FindTrayIcon("Building");
        ASSERT_TRUE(icon);
        in.MoveToScreen(icon->screen.GetPosition() + wxSize(icon->screen.width / 2, icon->screen.height / 2));
        wxUIActionSimulator().MouseDblClick();
        ASSERT_TRUE(WaitUntil([&] { return window.IsShown(); }));
        ChooseFromTrayMenu(1);  // shown and paused: Minimise, Continue, Cancel
        ASSERT_TRUE(WaitUntil([&] { return !window.IsShown(); }));
        ChooseFromTrayMenu(3);  // hidden and paused: Restore, Continue, Cancel
        EXPECT_TRUE(WaitUntil([&] { return window.Engine().GetRunControl().IsCancelled(); }));
        shell.Release();
    });
    EXPECT_EQ(window.RunBuild(), wxID_OK);
    EXPECT_FALSE(fs::exists(dir / "a.pdf"));
    EXPECT_EQ(end.text, texts::kBuildCancelled);
    EXPECT_TRUE(end.windowShown);
    EXPECT_TRUE(end.mainRestored);
}

}  // namespace
}  // namespace velmora
