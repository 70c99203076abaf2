// The build window ("Creating Destination PDF File"): the run view of a build. It shows
// the file and page progress, offers Pause, Continue, Background and Cancel, and sits
// behind a tray icon in background mode. The build runs on the engine's own thread;
// this window hands its progress to the UI thread and never waits for it. The run keeps
// its own event loop until the worker's last step, so hiding the window in background
// mode leaves the program live and the run's end still reaches the user.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/bmpbndl.h>
#include <wx/timer.h>

#include "engine/CPDFBuildingDlg.h"
#include "engine/RunView.h"
#include "engine/ui/WindowRunView.h"
#include "platform/ui/UiCaller.h"
#include "platform/ui/WindowReadings.h"

class wxEventLoopBase;

namespace velmora {

class BuildTrayIcon;
class MainWindowOnUiThread;

class BuildWindow : public wxDialog, public RunView {
public:
    // `services.view` is ignored: this window is the run's view.
    BuildWindow(wxWindow* parent, const BuildServices& services, const SettingsPagesValues& settings, int allItems);
    ~BuildWindow() override;

    // Runs the checks and, when they pass, the build; returns when the run has ended
    // (wxID_OK) or a check failed (wxID_CANCEL, nothing shown but its message). While
    // the run lasts the other windows of the program take no input, as under a modal
    // window, but the tray icons answer. For tests only: the checks read the disk on
    // the calling thread (RunPreBuildChecks), which the window's thread never does; the
    // program starts a build with BeginBuild.
    int RunBuild();
    // The same from a window that goes on answering while the checks read the disk:
    // what they need of it is read beside the window, and the checks and the run
    // follow when it has answered; `ended` hears the result then. Nothing starts when
    // the window goes before the answer.
    // `started` hears that the checks passed, just before the run.
    void BeginBuild(std::function<void()> started, std::function<void(int result)> ended);

    CPDFBuildingDlg& Engine() { return *engine_; }
    // The run's end has reached the window: it closes as soon as its loop gets there.
    bool RunHasEnded() const { return runEnded_; }

    // Session end and suspend notices of the system (heard through the Power service
    // while the window runs a build).
    bool QueryEndSession();
    void QuerySuspend();

    // Buttons and tray menu.
    void Pause();
    void Continue();
    void Cancel();
    void GoToBackground();
    void RestoreFromTray();
    void MinimiseToTray();

    // RunView
    void SetProgressRange(int controlId, int maximum) override;
    void SetProgressPos(int controlId, int position) override;
    void SetText(int controlId, const wxString& text) override;
    void SetPathText(int controlId, const wxString& text) override;
    void ShowMessage(const wxString& text, const wxString& caption, MessageIcon icon) override;
    CheckBoxAnswer AskWithCheckBox(const wxString& text, const wxString& caption,
                                   const wxString& checkBoxText) override;
    NewNameAnswer AskNewName(const NewNameRequest& request) override;
    OwnerPasswordAnswer AskOwnerPassword(const OwnerPasswordRequest& request) override;
    void SetTrayTip(const wxString& tip) override;
    void RestoreFromBackground() override;
    void EndRun() override;
    void ChecksPassed() override;

private:
    // After the checks passed and the build thread started.
    int RunStarted();
    int RunUntilEnd();
    void ShowRunWindow();
    void ShowTrayFrame();
    void StartAnimation();
    void StopAnimation();

    BuildServices services_;
    UiCallOwner uiCalls_;
    UiCaller ui_;
    WindowRunView windowView_;
    MainWindowAccess* mainWindow_;  // the real one, for the UI thread
    std::unique_ptr<MainWindowOnUiThread> workerMainWindow_;
    std::unique_ptr<CPDFBuildingDlg> engine_;
    std::unique_ptr<BuildTrayIcon> tray_;
    std::vector<wxBitmapBundle> frames_;
    wxString tip_ = "Building...";
    wxTimer animation_;
    // Shows the window kept back for the checks when reading the source list takes long.
    std::unique_ptr<wxTimer> showWhenReadingIsLong_;
    std::size_t animationFrame_ = 0;
    wxEventLoopBase* runLoop_ = nullptr;
    bool runEnded_ = false;
    bool inBackground_ = false;
    // The checks' reading of the disk under way.
    WindowReadings checks_;
};

}  // namespace velmora
