/*
 * Builds and drives the progress window of a page tool. RunTool makes a fresh run-state word,
 * clears the figures, lets the driver prepare on the UI thread, then starts DoWork on a worker
 * thread and shows the window modally. DoWork runs the driver, picks the closing message and posts
 * EndModal back through the UI caller. The buttons, Esc and the close box only change the
 * run-state word; only the worker's posted EndModal ends the window. The destructor closes the UI
 * calls, then joins any worker still running.
 */
#include "tools/ui/CToolProgressDlg.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>

#include <system_error>
#include <utility>

#include "engine/ToolPolicy.h"
#include "resources/ids.h"
#include "tools/ui/DialogTemplate.h"
#include "tools/ui/ToolPages.h"

namespace velmora {

ToolProgressIds GetToolProgressIds(ToolKind kind)
{
    return ToolProgressIds{GetToolSheetRow(kind).caption, ToolPolicyOf(kind).ProgressControls()};
}

wxString ToolNoThreadText(ToolKind kind)
{
    // The "%s" stays in the text; RunTool replaces it with the system error's own text.
    return wxString(GetToolProgressIds(kind).caption) +
           " could not start: the system gives the program no more threads (%s).\nNo file was written.";
}

const RunStateCodes& GetToolRunStates(ToolKind kind) { return ToolPolicyOf(kind).RunStates(); }

}  // namespace velmora

using velmora::ControlKind;

CToolProgressDlg::CToolProgressDlg(wxWindow* parent, velmora::ToolKind kind)
    : wxDialog(parent, velmora::GetToolProgressIds(kind).controls.dialog, velmora::GetToolProgressIds(kind).caption),
      kind_(kind), windowView_(this, uiCalls_.GetCaller()),
      run_(std::make_unique<velmora::RunControl>(velmora::GetToolRunStates(kind)))
{
    const ids::toolprogress::Controls& controls = velmora::GetToolProgressIds(kind).controls;
    // Positions and sizes are in dialog units; the labels start at "0/0" and "0%", the same values
    // ClearProgress puts back for each new run.
    velmora::BuildControls(this, {
        {ControlKind::kButton, controls.pause, "&Pause", 8, 108, 53, 14},
        {ControlKind::kButton, controls.resume, "&Continue", 69, 108, 53, 14},
        {ControlKind::kButton, controls.cancel, "Ca&ncel", 130, 108, 53, 14},
        {ControlKind::kGroup, -1, "All PDF Files", 7, 3, 176, 48},
        {ControlKind::kGauge, controls.fileBar, "", 13, 27, 164, 9},
        {ControlKind::kLabel, controls.fileCount, "0/0", 13, 39, 119, 8},
        {ControlKind::kRightLabel, controls.filePercent, "0%", 157, 39, 20, 8},
        {ControlKind::kLabel, controls.fileName, "", 13, 15, 162, 8},
        {ControlKind::kGroup, -1, "Current PDF Pages", 7, 54, 176, 48},
        {ControlKind::kGauge, controls.pageBar, "", 13, 77, 164, 9},
        {ControlKind::kLabel, controls.pageCount, "0/0", 13, 89, 73, 8},
        {ControlKind::kRightLabel, controls.pagePercent, "0%", 157, 89, 20, 8},
    });
    SetClientSize(velmora::DialogUnitsSize(this, 190, 131));
    // Pause is the default button, so Enter pauses the run instead of cancelling it.
    if (auto* pause = wxDynamicCast(FindWindow(controls.pause), wxButton))
        pause->SetDefault();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Pause(); }, controls.pause);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Continue(); }, controls.resume);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, controls.cancel);
    // Esc presses Cancel and the close box cancels too; only the worker ends the window.
    SetEscapeId(controls.cancel);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // When the close can be vetoed it always is: closing only cancels, and the window stays
        // open until the worker posts its end.
        if (event.CanVeto())
            event.Veto();
        Cancel();
    });
    showEnd = [this](const wxString& text, const wxString& caption, velmora::MessageIcon icon) {
        ShowMessage(text, caption, icon);
    };
    CentreOnScreen();
}

CToolProgressDlg::~CToolProgressDlg()
{
    uiCalls_.Close();
    if (worker_.joinable())
        worker_.join();
}

int CToolProgressDlg::RunTool(velmora::ToolDriver& driver, velmora::ToolRunInputs inputs)
{
    // Assigning a new thread over one that is still joinable would call std::terminate, so any
    // earlier worker is joined first.
    if (worker_.joinable())
        worker_.join();
    // A new state word per run, so a pause or cancel left from the last run does not carry into
    // this one.
    run_ = std::make_unique<velmora::RunControl>(velmora::GetToolRunStates(kind_));
    ClearProgress();
    driver.Prepare(kind_, std::move(inputs), *this, *run_);
    try {
        // The worker holds the driver by reference; RunTool joins it before returning, so the
        // caller's driver outlives it.
        worker_ = std::thread([this, &driver] { DoWork(driver); });
    } catch (const std::system_error& error) {
        // No thread to be had (the session's task limit): the run never starts.
        const velmora::ToolTexts& texts = velmora::GetToolTexts(kind_);
        wxString message = velmora::ToolNoThreadText(kind_);
        message.Replace("%s", wxString::FromUTF8(error.what()), false);
        ShowMessage(message, texts.successCaption, velmora::MessageIcon::Stop);
        return wxID_CANCEL;
    }
    const int result = ShowModal();
    // ShowModal returns once the worker has posted EndModal; the join then waits for the rest of
    // DoWork to return.
    worker_.join();
    return result;
}

void CToolProgressDlg::ClearProgress()
{
    // The window lives as long as its page: a new run must not start with the figures of
    // the last one.
    const ids::toolprogress::Controls& c = velmora::GetToolProgressIds(kind_).controls;
    for (int bar : {c.fileBar, c.pageBar})
        if (auto* gauge = wxDynamicCast(FindWindow(bar), wxGauge))
            gauge->SetValue(0);
    for (int count : {c.fileCount, c.pageCount})
        FindWindow(count)->SetLabel("0/0");
    for (int percent : {c.filePercent, c.pagePercent})
        FindWindow(percent)->SetLabel("0%");
    FindWindow(c.fileName)->SetLabel(wxEmptyString);
}

void CToolProgressDlg::DoWork(velmora::ToolDriver& driver)
{
    try {
        driver.Run(kind_);
    } catch (const std::exception& error) {
        // A driver reports its own failures; one that escapes still ends the run.
        ShowMessage(wxString::FromUTF8(error.what()), velmora::GetToolTexts(kind_).successCaption,
                    velmora::MessageIcon::Stop);
        // Cancelling here makes the check below skip every closing message, so the error just
        // shown is the only one.
        run_->Cancel();
    }
    if (!run_->IsCancelled() && driver.Succeeded()) {
        const velmora::ToolTexts& texts = velmora::GetToolTexts(kind_);
        // Only one message is shown, chosen in this order: with 2 names not given and 3 sources
        // left out, only the names-not-given warning appears.
        if (driver.NamesNotGiven() > 0)
            showEnd(velmora::MakeToolNamesNotGivenText(kind_, driver.NamesNotGiven(), driver.WroteAny()),
                    texts.successCaption, velmora::MessageIcon::Warning);
        else if (driver.LeftOutCount() > 0)
            showEnd(velmora::MakeToolLeftOutText(kind_, driver.LeftOutCount(), driver.SourceCount()),
                    texts.successCaption, velmora::MessageIcon::Warning);
        else
            showEnd(texts.successText, texts.successCaption, velmora::MessageIcon::Information);
    }
    // Posted on every path, cancelled or failed too, so the modal loop in RunTool always ends.
    uiCalls_.GetCaller().Post([this] { EndModal(wxID_OK); });
}

void CToolProgressDlg::Pause() { run_->Pause(); }
void CToolProgressDlg::Continue() { run_->Continue(); }
void CToolProgressDlg::Cancel() { run_->Cancel(); }
