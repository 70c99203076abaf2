#include "engine/ui/BuildWindow.h"

#include <functional>

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include "controls/ui/access/ReaderName.h"
#include "engine/RunTexts.h"
#include "engine/ui/BuildTrayFrames.h"
#include "engine/ui/BuildTrayIcon.h"
#include "engine/ui/CCheckBoxMessageBox.h"
#include "engine/ui/CGetNewPDFFileNameDlg.h"
#include "engine/ui/MainWindowOnUiThread.h"
#include "engine/ui/WindowRunView.h"
#include "platform/ui/PathLabel.h"
#include "resources/ids.h"

namespace velmora {

namespace {

// How long a source list may take to read before the window shows its progress, while
// the checks that wait for the list keep it back.
constexpr int kReadingShownAfterMs = 1500;

// A timer that runs a call, apart from the window's own timer events.
class CallTimer : public wxTimer {
public:
    explicit CallTimer(std::function<void()> call) : call_(std::move(call)) {}
    void Notify() override { call_(); }

private:
    std::function<void()> call_;
};

// One progress group: name line, bar, count and percentage; screen readers read the
// bar by its group's title, as the eye does.
struct GroupIds {
    const char* title;
    const char* barName;
    int name, bar, count, percent;
};
const GroupIds kGroups[] = {
    {"Building...", "Building", ids::build::kFileName, ids::build::kFileBar, ids::build::kFileCount,
     ids::build::kFilePercent},
    {"Multi-page TIFF / PDF File", "Multi-page TIFF / PDF File", ids::build::kPageName, ids::build::kPageBar,
     ids::build::kPageCount, ids::build::kPagePercent},
};

}  // namespace

BuildWindow::BuildWindow(wxWindow* parent, const BuildServices& services, const SettingsPagesValues& settings,
                         int allItems)
    : wxDialog(parent, ids::kBuildDialog, "Creating Destination PDF File", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX),
      services_(services), ui_(uiCalls_.GetCaller()), windowView_(this, ui_), mainWindow_(services.mainWindow),
      animation_(this)
{
    services_.view = this;
    if (mainWindow_) {
        workerMainWindow_ = std::make_unique<MainWindowOnUiThread>(*mainWindow_, ui_);
        services_.mainWindow = workerMainWindow_.get();
    }
    engine_ = std::make_unique<CPDFBuildingDlg>(services_, settings);
    engine_->SetAllFiles(allItems);
    // The checks before the build are read beside the window: one that gets no thread
    // means the build could not start, whatever file it would have looked at.
    checks_.SayNoThreadAs(texts::kBuildThreadFailed);

    auto* top = new wxBoxSizer(wxVERTICAL);
    for (const GroupIds& group : kGroups) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, group.title);
        wxWindow* parentBox = box->GetStaticBox();
        box->Add(new wxStaticText(parentBox, group.name, wxEmptyString, wxDefaultPosition, wxSize(380, -1),
                                  wxST_NO_AUTORESIZE),
                 0, wxEXPAND | wxALL, 4);
        auto* bar = new wxGauge(parentBox, group.bar, 1, wxDefaultPosition, wxSize(380, -1));
        access::SetReaderName(bar, group.barName);
        box->Add(bar, 0, wxEXPAND | wxALL, 4);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(parentBox, group.count, "0/0"), 0, wxALL, 4);
        row->AddStretchSpacer();
        // The percentage keeps room for "100%" whatever it shows now.
        auto* percent = new wxStaticText(parentBox, group.percent, "0%", wxDefaultPosition, wxDefaultSize,
                                         wxST_NO_AUTORESIZE | wxALIGN_RIGHT);
        percent->SetMinSize(wxSize(percent->GetTextExtent("100%").x + 2, -1));
        row->Add(percent, 0, wxALL, 4);
        box->Add(row, 0, wxEXPAND);
        top->Add(box, 0, wxEXPAND | wxALL, 6);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* pause = new wxButton(this, ids::build::kPause, "&Pause");
    buttons->Add(pause, 0, wxALL, 4);
    buttons->Add(new wxButton(this, ids::build::kContinue, "&Continue"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, ids::build::kBackground, "&Background"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, ids::build::kCancel, "Ca&ncel"), 0, wxALL, 4);
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 6);
    SetSizerAndFit(top);
    CentreOnParent();
    pause->SetDefault();
    // Esc presses Cancel, which cancels the run; the window closes only at its end.
    SetEscapeId(ids::build::kCancel);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Pause(); }, ids::build::kPause);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Continue(); }, ids::build::kContinue);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToBackground(); }, ids::build::kBackground);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, ids::build::kCancel);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto()) {
            event.Veto();
            Cancel();
        } else {
            event.Skip();
        }
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        animationFrame_ = (animationFrame_ + 1) % frames_.size();
        ShowTrayFrame();
    });

    // Shown by "&Background", in whatever notification area the desktop offers then.
    tray_ = std::make_unique<BuildTrayIcon>(this);
    frames_ = DrawBuildTrayFrames();
    tray_->Prepare(frames_);
}

BuildWindow::~BuildWindow()
{
    // A started run has ended before RunBuild returned, so the engine's join below
    // never waits for a worker that still needs this thread.
    uiCalls_.Close();
    if (services_.power)
        services_.power->SetNoticeHandler({});
    animation_.Stop();
    if (tray_)
        tray_->RemoveIcon();
}

int BuildWindow::RunBuild()
{
    if (!engine_->OnInitDialog())
        return wxID_CANCEL;
    return RunStarted();
}

void BuildWindow::BeginBuild(std::function<void()> started, std::function<void(int result)> ended)
{
    BuildDiskChecks toRead;
    if (!engine_->BeginPreBuildChecks(&toRead)) {
        engine_->ChecksFailed();
        ended(wxID_CANCEL);
        return;
    }
    const wxString place = toRead.sources.empty() ? toRead.folder : toRead.sources.front();
    const Shell* shell = services_.shell;
    checks_.Start(
        place,
        [this, toRead = std::move(toRead), shell, started, ended](const ReadingsBesideWindow::Ticket& ticket) {
            BuildDiskAnswer read = ReadBuildDiskChecks(toRead, *shell, [&ticket] { return ticket.Wanted(); });
            ticket.Answer([this, started, ended, read = std::move(read)] {
                // A run that gets no thread has said so and ends as one whose checks failed.
                if (!engine_->FinishPreBuildChecks(read) || !engine_->StartRun()) {
                    engine_->ChecksFailed();
                    ended(wxID_CANCEL);
                    return;
                }
                started();
                ended(RunStarted());
            });
        },
        [ended](const wxString& message) {
            wxLogError("%s", message);
            ended(wxID_CANCEL);
        });
}

int BuildWindow::RunStarted()
{
    if (services_.power)
        services_.power->SetNoticeHandler([this](PowerNotice notice) {
            if (notice == PowerNotice::ShuttingDown)
                QueryEndSession();
            else
                QuerySuspend();
        });
    return RunUntilEnd();
}

int BuildWindow::RunUntilEnd()
{
    // Not ShowModal: hiding a modal window ends its loop, and background mode hides
    // this one while the run goes on.
    wxWindowDisabler others(this);
    // A build whose checks wait for its source list shows its window once they have
    // passed, or while a long list is read: a refused build shows only its message.
    if (engine_->ChecksStillToRun()) {
        showWhenReadingIsLong_ = std::make_unique<CallTimer>([this] { ShowRunWindow(); });
        showWhenReadingIsLong_->StartOnce(kReadingShownAfterMs);
    } else {
        ShowRunWindow();
    }
    wxGUIEventLoop loop;
    runLoop_ = &loop;
    if (!runEnded_)
        loop.Run();
    runLoop_ = nullptr;
    showWhenReadingIsLong_.reset();
    Hide();
    // Background pressed as the run ended, after the run had brought the windows back
    // (or a run that ended without doing so): the main window comes back all the same,
    // never left behind its icon once the run is over.
    if (inBackground_) {
        inBackground_ = false;
        StopAnimation();
        if (mainWindow_)
            mainWindow_->RestoreFromTray();
    }
    return wxID_OK;
}

void BuildWindow::ShowRunWindow()
{
    if (showWhenReadingIsLong_)
        showWhenReadingIsLong_->Stop();
    if (runEnded_ || inBackground_ || IsShown())
        return;
    Show();
    Raise();
}

void BuildWindow::ChecksPassed()
{
    ui_.Post([this] { ShowRunWindow(); });
}

bool BuildWindow::QueryEndSession() { return engine_->OnQueryEndSession(); }

void BuildWindow::QuerySuspend()
{
    engine_->OnSuspendNotice();
    StopAnimation();
}

void BuildWindow::Pause()
{
    engine_->OnPause();
    StopAnimation();
}

void BuildWindow::Continue()
{
    engine_->OnContinue();
    if (inBackground_)
        StartAnimation();
}

void BuildWindow::Cancel()
{
    engine_->OnCancel();
    StopAnimation();
}

void BuildWindow::GoToBackground()
{
    engine_->OnBackgroundClicked();
    inBackground_ = true;
    if (services_.mainWindow)
        services_.mainWindow->MinimiseToTray();
    MinimiseToTray();
    if (!engine_->GetRunControl().IsPaused())
        StartAnimation();
}

void BuildWindow::MinimiseToTray()
{
    // Hidden only behind an icon that really shows; without one the window is
    // minimised, so it can always be reached again.
    if (tray_->IsIconInstalled() && !tray_->Shows())
        tray_->RemoveIcon();  // its notification area went away
    ShowTrayFrame();
    if (tray_->Shows()) {
        Hide();
    } else {
        tray_->RemoveIcon();
        Iconize(true);
    }
}

void BuildWindow::RestoreFromTray()
{
    if (IsIconized())
        Iconize(false);
    Show();
    Raise();
}

void BuildWindow::ShowTrayFrame()
{
    if (tray_ && !frames_.empty())
        tray_->SetIcon(frames_[animationFrame_], tip_);
}

void BuildWindow::StartAnimation()
{
    if (tray_ && tray_->IsIconInstalled())
        animation_.Start(100);
}

void BuildWindow::StopAnimation() { animation_.Stop(); }


void BuildWindow::SetProgressRange(int controlId, int maximum) { windowView_.SetProgressRange(controlId, maximum); }
void BuildWindow::SetProgressPos(int controlId, int position) { windowView_.SetProgressPos(controlId, position); }
void BuildWindow::SetText(int controlId, const wxString& text) { windowView_.SetText(controlId, text); }
void BuildWindow::SetPathText(int controlId, const wxString& text) { windowView_.SetPathText(controlId, text); }

void BuildWindow::ShowMessage(const wxString& text, const wxString& caption, MessageIcon icon)
{
    // A message while the window is kept back for the checks ends the run: it stays back.
    ui_.Post([this] {
        if (showWhenReadingIsLong_)
            showWhenReadingIsLong_->Stop();
    });
    windowView_.ShowMessage(text, caption, icon);
}

CheckBoxAnswer BuildWindow::AskWithCheckBox(const wxString& text, const wxString& caption, const wxString& checkBoxText)
{
    return windowView_.AskWithCheckBox(text, caption, checkBoxText);
}

NewNameAnswer BuildWindow::AskNewName(const NewNameRequest& request) { return windowView_.AskNewName(request); }

OwnerPasswordAnswer BuildWindow::AskOwnerPassword(const OwnerPasswordRequest& request)
{
    return windowView_.AskOwnerPassword(request);
}

void BuildWindow::SetTrayTip(const wxString& tip)
{
    ui_.Post([this, tip] {
        tip_ = tip;
        if (tray_ && tray_->IsIconInstalled())
            ShowTrayFrame();
    });
}

void BuildWindow::RestoreFromBackground()
{
    ui_.Post([this] {
        StopAnimation();
        if (!IsShown() || IsIconized())
            RestoreFromTray();
        if (mainWindow_)
            mainWindow_->RestoreFromTray();
        inBackground_ = false;
    });
}

void BuildWindow::EndRun()
{
    ui_.Post([this] {
        runEnded_ = true;
        if (runLoop_)
            runLoop_->ScheduleExit(wxID_OK);
    });
}

}  // namespace velmora
