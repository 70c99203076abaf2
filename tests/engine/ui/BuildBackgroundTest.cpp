// Background mode with a notification area: the run goes on behind the tray icon, whose
// menu and activation answer while it runs, and the run's end brings the windows back
// before its message. Both kinds of notification area: an X11 system tray, and a panel
// of StatusNotifierItems on the session bus (KDE, GNOME's extension, Wayland panels).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>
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
#include "support/ui/StatusNotifierHost.h"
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
        // Bounded: a test whose steps never let the run go fails instead of hanging.
        if (!changed_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; }))
            ADD_FAILURE() << "the run waited at its end for two minutes: nothing let it go";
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

struct BuildTrayFixture : ::testing::Test {
    TempDir dir;
    FakeBuildSource source;
    MainWindow mainWindow;
    GateShell shell;
    FakePower power;
    SettingsPagesValues settings;
    EndMessage end{mainWindow};
    UserInput in;

    BuildTrayFixture()
    {
        shell.freeBytes = std::uint64_t(1) << 40;
        for (const char* name : {"a.png", "b.png"}) {
            RunCommand("convert -size 30x20 xc:blue " + ShellQuote((dir / name).string()));
            source.Add(dir / name);
        }
        // The run then waits in the shell at its end (GateShell).
        settings.general.openPdfAutomatically = 1;
    }
    BuildServices Services() { return BuildServices{nullptr, &source, &mainWindow, &shell, &power}; }
    // Runs the build whose steps were queued; it builds both files, and the windows are
    // back when its end message shows.
    void RunToTheEnd(BuildWindow& window)
    {
        EXPECT_EQ(window.RunBuild(), wxID_OK);
        EXPECT_TRUE(fs::exists(dir / "a.pdf"));
        EXPECT_TRUE(fs::exists(dir / "b.pdf"));
        EXPECT_EQ(end.text, texts::kBuildComplete);
        EXPECT_TRUE(end.windowShown);
        EXPECT_TRUE(end.mainRestored);
    }
    // What a test does while its run lasts, from the event loop: however the steps end
    // (a failed assertion returns from them at once), the run is let go afterwards, and
    // cancelled when a step failed, so the test ends with its message and never waits.
    void WhileTheRunLasts(BuildWindow& window, std::function<void()> steps)
    {
        wxTheApp->CallAfter([this, &window, steps = std::move(steps)] {
            struct LetGo {
                BuildTrayFixture& test;
                BuildWindow& window;
                ~LetGo()
                {
                    if (::testing::Test::HasFailure())
                        window.Cancel();
                    test.shell.Release();
                }
            } letGo{*this, window};
            steps();
        });
    }
    void ClickBackgroundButton(BuildWindow& window)
    {
        ASSERT_TRUE(ShowAndFocus(&window));
        wxWindow* button = window.FindWindow(ids::build::kBackground);
        in.Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    }
};

struct BuildBackgroundTest : BuildTrayFixture {
    TrayHost tray;

    // Opens the build's tray menu with a right click on its icon and picks the n-th item
    // a person can reach with the arrow keys (disabled items are passed over).
    void ChooseFromTrayMenu(int downs)
    {
        ASSERT_TRUE(velmora::test::ChooseFromTrayMenu(in, "Building", downs));
    }
    void ClickBackground(BuildWindow& window)
    {
        ClickBackgroundButton(window);
        ASSERT_TRUE(WaitUntil([&] { return !window.IsShown() && FindTrayIcon("Building"); }, kStepTimeoutMs));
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
    WhileTheRunLasts(window, [&] {
        ClickBackground(window);
        const auto icon = FindTrayIcon("Building");
        ASSERT_TRUE(icon);
        // The animation's own frames: something is drawn where the icon sits.
        EXPECT_TRUE(WaitUntil([&] { return ColoursOnScreen(icon->screen) > 2; }, kStepTimeoutMs));

        ChooseFromTrayMenu(2);  // paused: Restore, Continue, Cancel
        ASSERT_TRUE(WaitUntil([&] { return shell.reached.load(); }, kStepTimeoutMs));
        // Each finished file updated the tip.
        EXPECT_TRUE(WaitUntil([] { return FindTrayIcon("Building 100%").has_value(); }, kStepTimeoutMs));
        EXPECT_FALSE(window.IsShown());

        ChooseFromTrayMenu(2);  // running: Restore, Pause, Cancel
        EXPECT_TRUE(WaitUntil([&] { return run.IsPaused(); }, kStepTimeoutMs));
        ChooseFromTrayMenu(2);  // paused: Restore, Continue, Cancel
        EXPECT_TRUE(WaitUntil([&] { return run.Peek() == ids::run::kBuildRunning; }, kStepTimeoutMs));
        EXPECT_FALSE(window.IsShown());
        ChooseFromTrayMenu(1);  // Restore
        EXPECT_TRUE(WaitUntil([&] { return window.IsShown(); }, kStepTimeoutMs));
        EXPECT_EQ(mainWindow.restored, 0);  // the main window waits for the run's end
        shell.Release();
    });
    RunToTheEnd(window);
}

TEST_F(BuildBackgroundTest, DoubleClickRestoresAndCancelFromTheTrayEndsTheRun)
{
    ASSERT_TRUE(tray.Ready());
    AllowSlowDoubleClicks();
    BuildWindow window(nullptr, Services(), settings, 1);
    end.window = &window;
    window.Pause();
    WhileTheRunLasts(window, [&] {
        ClickBackground(window);
        const auto icon = FindTrayIcon("Building");
        ASSERT_TRUE(icon);
        in.MoveToScreen(icon->screen.GetPosition() + wxSize(icon->screen.width / 2, icon->screen.height / 2));
        wxUIActionSimulator().MouseDblClick();
        ASSERT_TRUE(WaitUntil([&] { return window.IsShown(); }, kStepTimeoutMs));
        ChooseFromTrayMenu(1);  // shown and paused: Minimise, Continue, Cancel
        ASSERT_TRUE(WaitUntil([&] { return !window.IsShown(); }, kStepTimeoutMs));
        ChooseFromTrayMenu(3);  // hidden and paused: Restore, Continue, Cancel
        EXPECT_TRUE(WaitUntil([&] { return window.Engine().GetRunControl().IsCancelled(); }, kStepTimeoutMs));
        shell.Release();
    });
    EXPECT_EQ(window.RunBuild(), wxID_OK);
    EXPECT_FALSE(fs::exists(dir / "a.pdf"));
    EXPECT_EQ(end.text, texts::kBuildCancelled);
    EXPECT_TRUE(end.windowShown);
    EXPECT_TRUE(end.mainRestored);
}

// A notification area that starts after the build's window was made (a panel started
// late): "&Background" puts the run behind an icon there all the same, whose menu lets
// the run go on.
struct BuildLateTrayTest : BuildTrayFixture {};

TEST_F(BuildLateTrayTest, ANotificationAreaStartedLaterShowsTheRunsIcon)
{
    BuildWindow window(nullptr, Services(), settings, 1);
    end.window = &window;
    window.Pause();
    std::unique_ptr<TrayHost> tray;
    WhileTheRunLasts(window, [&] {
        tray = std::make_unique<TrayHost>();
        ASSERT_TRUE(tray->Ready());
        ClickBackgroundButton(window);
        ASSERT_TRUE(WaitUntil([&] { return !window.IsShown() && FindTrayIcon("Building"); }, kStepTimeoutMs))
            << "no icon to reach the run from";
        ASSERT_TRUE(velmora::test::ChooseFromTrayMenu(in, "Building", 2));  // Restore, Continue, Cancel
        ASSERT_TRUE(WaitUntil([&] { return shell.reached.load(); }, kStepTimeoutMs));
        shell.Release();
    });
    RunToTheEnd(window);
}

// No X11 system tray here: the panel of StatusNotifierItems alone, as on Wayland.
struct BuildStatusNotifierTest : BuildTrayFixture {
    StatusNotifierHost panel;
    static constexpr const char* kId = "velmora-pdf-manager-build";
    StatusNotifierHost::Item Shown() { return panel.Items()[kId]; }
    using Entry = StatusNotifierHost::MenuEntry;
    // The menu of a hidden window's item, with the run's state checked and unavailable.
    static std::vector<Entry> HiddenMenu(bool paused)
    {
        return {{"_Minimise", false, "-"},  {"_Restore", true, "-"},
                {"-", true, "-"},           {"_Pause", !paused, paused ? "1" : "0"},
                {"_Continue", paused, paused ? "0" : "1"}, {"_Cancel", true, "0"}};
    }
};

// A panel draws an item at its own size and scale and loads its picture when told to:
// every frame is there, whole, at every size and at scale 2, on a clear ground with
// nothing of a key colour at its edges. Answers how many pictures there are.
int ExpectEveryFrameAtEverySize(const fs::path& shownPicture)
{
    const fs::path folder = shownPicture.parent_path();
    int firstCount = -1;
    for (int scale : {1, 2})
        for (int size : {16, 22, 24, 32, 48}) {
            const std::string sizeFolder =
                std::to_string(size) + "x" + std::to_string(size) + (scale == 2 ? "@2" : "");
            const fs::path apps = folder / "hicolor" / sizeFolder / "apps";
            EXPECT_TRUE(fs::is_regular_file(apps / shownPicture.filename())) << apps;
            if (!fs::is_directory(apps))
                return -1;
            int pictures = 0;
            for (const auto& entry : fs::directory_iterator(apps)) {
                ++pictures;
                const wxImage image(wxString::FromUTF8(entry.path().string()), wxBITMAP_TYPE_PNG);
                EXPECT_TRUE(image.IsOk() && image.HasAlpha()) << entry.path();
                if (!image.IsOk() || !image.HasAlpha())
                    continue;
                EXPECT_EQ(image.GetSize(), wxSize(size * scale, size * scale)) << entry.path();
                EXPECT_EQ(image.GetAlpha(0, 0), 0) << entry.path();
                int keyColoured = 0;
                for (int y = 0; y < image.GetHeight(); ++y)
                    for (int x = 0; x < image.GetWidth(); ++x)
                        if (image.GetAlpha(x, y) > 0 && image.GetRed(x, y) > 160 && image.GetGreen(x, y) < 100 &&
                            image.GetBlue(x, y) > 160)
                            ++keyColoured;
                EXPECT_EQ(keyColoured, 0) << entry.path();
            }
            if (firstCount < 0)
                firstCount = pictures;
            EXPECT_EQ(pictures, firstCount) << apps;
        }
    return firstCount;
}

TEST_F(BuildStatusNotifierTest, TheItemShowsTheRunAndItsMenuAndActivationAnswer)
{
    ASSERT_TRUE(panel.Ready());
    fs::path pictureFolder;
    {
    BuildWindow window(nullptr, Services(), settings, 1);
    end.window = &window;
    const RunControl& run = window.Engine().GetRunControl();
    window.Pause();
    WhileTheRunLasts(window, [&] {
        // Nothing shows before "Background".
        EXPECT_NE(Shown().status, "Active");
        ClickBackgroundButton(window);
        ASSERT_TRUE(WaitUntil([&] { return !window.IsShown() && Shown().status == "Active"; }, kStepTimeoutMs));
        EXPECT_EQ(mainWindow.minimised, 1);
        StatusNotifierHost::Item item = Shown();
        EXPECT_TRUE(item.title.starts_with("Building")) << item.title;
        // The animation's own frames, as files the panel can load.
        const wxImage picture(wxString::FromUTF8(item.picture), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(picture.IsOk()) << item.picture;
        pictureFolder = fs::path(item.picture).parent_path();
        // Every frame is written before the item shows the first: none appears later.
        const int pictures = ExpectEveryFrameAtEverySize(item.picture);
        EXPECT_GE(pictures, 2);
        EXPECT_TRUE(WaitUntil([&] { return Shown().menu == HiddenMenu(true); }, kStepTimeoutMs));

        panel.Click(kId, "_Continue");
        ASSERT_TRUE(WaitUntil([&] { return shell.reached.load(); }, kStepTimeoutMs));
        // Each finished file updated the title the panel shows as the tip.
        EXPECT_TRUE(WaitUntil([&] { return Shown().title == "Building 100%"; }, kStepTimeoutMs));
        EXPECT_TRUE(WaitUntil([&] { return Shown().menu == HiddenMenu(false); }, kStepTimeoutMs));
        EXPECT_FALSE(window.IsShown());
        EXPECT_EQ(ExpectEveryFrameAtEverySize(Shown().picture), pictures);

        panel.Click(kId, "_Pause");
        EXPECT_TRUE(WaitUntil([&] { return run.IsPaused(); }, kStepTimeoutMs));
        EXPECT_TRUE(WaitUntil([&] { return Shown().menu == HiddenMenu(true); }, kStepTimeoutMs));
        panel.Click(kId, "_Continue");
        EXPECT_TRUE(WaitUntil([&] { return run.Peek() == ids::run::kBuildRunning; }, kStepTimeoutMs));
        EXPECT_FALSE(window.IsShown());
        panel.Activate(kId);
        EXPECT_TRUE(WaitUntil([&] { return window.IsShown(); }, kStepTimeoutMs));
        EXPECT_EQ(mainWindow.restored, 0);  // the main window waits for the run's end
        shell.Release();
    });
    RunToTheEnd(window);
    }
    // The pictures' folder goes with the window.
    EXPECT_FALSE(pictureFolder.empty());
    EXPECT_FALSE(fs::exists(pictureFolder)) << pictureFolder;
}

}  // namespace
}  // namespace velmora
