/*
 * Drives a build run from the UI side. After the checks pass, StartRun holds a shutdown and
 * suspend delay and starts CConvertImagesToPDFAdmin, whose thread records its system thread id and
 * calls the owner's BuildAll. Buttons and system notices then act on the shared run-state word and
 * the session's flags: pause and cancel go to the word, and a suspend notice pauses and lets the
 * delay go. Continue takes the delay again while the run is unfinished, and a shut-down request is
 * refused and arms power-off until the session is finished.
 */
#include "engine/CPDFBuildingDlg.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>

#include "pdf/pdf.h"
#include "resources/ids.h"

namespace velmora {
void PdfDeleter::operator()(PDF* pdf) const { PDF_delete(pdf); }
}  // namespace velmora

using namespace velmora;

namespace {

bool IsShellLaunch(const MainWindowAccess* mainWindow)
{
    const int mode = mainWindow ? mainWindow->GetLaunchMode() : ids::launch::kNormal;
    return mode == ids::launch::kExplorerOneToOne || mode == ids::launch::kExplorerAllToOne;
}

}  // namespace

CConvertImagesToPDFAdmin::~CConvertImagesToPDFAdmin()
{
    // The worker's last step hands the end of the run to the window; it returns at
    // once after that, so this join never waits on a build.
    if (thread_.joinable())
        thread_.join();
}

// A std::thread that cannot be made throws std::system_error; its text goes to *why and no thread
// is kept.
bool CConvertImagesToPDFAdmin::Start(wxString* why)
{
    try {
        thread_ = std::thread([this] {
            threadId_ = static_cast<int>(syscall(SYS_gettid));
            owner_->BuildAll();
        });
    } catch (const std::system_error& error) {
        *why = wxString::FromUTF8(error.what());
        return false;
    }
    return true;
}

void CConvertImagesToPDFAdmin::LowerPriority()
{
    // Until the thread has stored its id, the value is 0, which setpriority would read as the
    // calling process, so nothing is lowered then. On Linux, a thread id given with PRIO_PROCESS
    // changes that thread alone.
    if (const int id = threadId_.load())
        setpriority(PRIO_PROCESS, static_cast<id_t>(id), 10);
}

CPDFBuildingDlg::CPDFBuildingDlg(const BuildServices& services, const SettingsPagesValues& settings)
    : services_(services), settingsPages_(settings), run_(kBuildRunStates),
      shellInvoked_(IsShellLaunch(services.mainWindow)), session_(std::make_unique<RunSession>(services.view, run_))
{
}

CPDFBuildingDlg::~CPDFBuildingDlg() = default;

void CPDFBuildingDlg::SetAllFiles(int all) { allItems_ = all != 0 ? 1 : 0; }

int CPDFBuildingDlg::GetRunState() { return session_->Control().Poll(); }

void CPDFBuildingDlg::OnPause() { run_.Pause(); }

void CPDFBuildingDlg::OnContinue()
{
    run_.Continue();
    if (buildThread_ && !session_->finished.load())
        HoldPowerDelay();
}

void CPDFBuildingDlg::OnSuspendNotice()
{
    OnPause();
    ReleasePowerDelay();
}

void CPDFBuildingDlg::HoldPowerDelay()
{
    std::lock_guard lock(powerDelayMutex_);
    if (!powerDelay_ && services_.power)
        powerDelay_ = services_.power->DelayShutdownAndSuspend("Writing PDF files");
}

void CPDFBuildingDlg::ReleasePowerDelay()
{
    std::lock_guard lock(powerDelayMutex_);
    powerDelay_.reset();
}

void CPDFBuildingDlg::OnCancel() { run_.Cancel(); }

bool CPDFBuildingDlg::OnQueryEndSession()
{
    if (session_->finished.load())
        return true;
    session_->powerOffArmed = true;
    OnCancel();
    return false;
}

void CPDFBuildingDlg::OnBackgroundClicked()
{
    session_->background = true;
    if (buildThread_)
        buildThread_->LowerPriority();
}

bool CPDFBuildingDlg::StartBuildThread()
{
    // A second call while a thread exists starts nothing and reports success.
    if (buildThread_)
        return true;
    auto thread = std::make_unique<CConvertImagesToPDFAdmin>(this);
    wxString why;
    if (!thread->Start(&why)) {
        View().ShowMessage(wxString::Format(texts::kBuildThreadFailed, why), texts::kBuildErrorCaption,
                           MessageIcon::Stop);
        return false;
    }
    buildThread_ = std::move(thread);
    return true;
}

bool CPDFBuildingDlg::OnInitDialog()
{
    if (!RunPreBuildChecks() || !StartRun()) {
        ChecksFailed();
        return false;
    }
    return true;
}

void CPDFBuildingDlg::ChecksFailed()
{
    if (session_->recursive)
        services_.source->Refresh();
}

bool CPDFBuildingDlg::StartRun()
{
    // A sequence's file bar first shows its reading, in percent.
    View().SetProgressRange(ids::build::kFileBar, session_->sequence ? 100 : session_->acceptedCount);
    HoldPowerDelay();
    if (StartBuildThread())
        return true;
    // Nothing runs: the run is over before it began.
    ReleasePowerDelay();
    // Marking the session finished lets OnQueryEndSession accept and keeps OnContinue from taking
    // the power delay again.
    session_->runFailed = true;
    session_->finished = true;
    return false;
}
