// The progress window of a page tool's run (merger, splitter, page extractor, page
// remover). It hands the run's inputs to the tool's driver on the UI thread, runs the
// driver on a worker thread and shows the file and page progress the driver writes. Pause,
// Continue and Cancel act on the run-state word, which the driver polls between files
// and pages; the close box and Esc cancel. The window ends only when the worker is done:
// after the message that ends the run, unless it was cancelled.
#pragma once
#include <functional>
#include <memory>
#include <thread>

#include <wx/dialog.h>

#include "engine/RunControl.h"
#include "engine/RunView.h"
#include "engine/ui/WindowRunView.h"
#include "platform/ui/TerminationDialogs.h"
#include "platform/ui/UiCaller.h"
#include "resources/ids.h"
#include "tools/ToolRun.h"

namespace velmora {

// One tool's window: its caption (from the tool's row of the sheet) and ids (from its
// policy).
struct ToolProgressIds {
    const char* caption;
    const ids::toolprogress::Controls& controls;
};
ToolProgressIds GetToolProgressIds(ToolKind kind);
const RunStateCodes& GetToolRunStates(ToolKind kind);

}  // namespace velmora

class CToolProgressDlg : public wxDialog, public velmora::RunView, public velmora::RunWindow {
public:
    CToolProgressDlg(wxWindow* parent, velmora::ToolKind kind);
    ~CToolProgressDlg() override;

    int GetRunState() const { return run_->Peek(); }

    // Runs the tool modally over `inputs`: returns wxID_OK when the worker has finished,
    // wxID_CANCEL when no worker could be made (a message said so; nothing ran).
    int RunTool(velmora::ToolDriver& driver, velmora::ToolRunInputs inputs);

    // The message after a run that was not cancelled (the success message, or the one
    // that says which sources were left out); called on the worker thread, which waits
    // until it returns (tests replace it).
    std::function<void(const wxString& text, const wxString& caption, velmora::MessageIcon icon)> showEnd;

    // Buttons.
    void Pause();
    void Continue();
    void Cancel();
    void CancelOnTermination() override { Cancel(); }

    // RunView
    void SetProgressRange(int controlId, int maximum) override { windowView_.SetProgressRange(controlId, maximum); }
    void SetProgressPos(int controlId, int position) override { windowView_.SetProgressPos(controlId, position); }
    void SetText(int controlId, const wxString& text) override { windowView_.SetText(controlId, text); }
    void SetPathText(int controlId, const wxString& text) override { windowView_.SetPathText(controlId, text); }
    void ShowMessage(const wxString& text, const wxString& caption, velmora::MessageIcon icon) override
    {
        windowView_.ShowMessage(text, caption, icon);
    }
    velmora::CheckBoxAnswer AskWithCheckBox(const wxString& text, const wxString& caption,
                                            const wxString& checkBoxText) override
    {
        return windowView_.AskWithCheckBox(text, caption, checkBoxText);
    }
    velmora::NewNameAnswer AskNewName(const velmora::NewNameRequest& request) override
    {
        return windowView_.AskNewName(request);
    }
    velmora::OwnerPasswordAnswer AskOwnerPassword(const velmora::OwnerPasswordRequest& request) override
    {
        return windowView_.AskOwnerPassword(request);
    }
    void SetTrayTip(const wxString&) override {}
    void RestoreFromBackground() override {}
    void EndRun() override {}

private:
    void ClearProgress();
    void DoWork(velmora::ToolDriver& driver);

    velmora::ToolKind kind_;
    velmora::UiCallOwner uiCalls_;
    velmora::WindowRunView windowView_;
    std::unique_ptr<velmora::RunControl> run_;
    std::thread worker_;
};

// The four tools' windows.
class CPDFFileMergerProgressDlg : public CToolProgressDlg {
public:
    explicit CPDFFileMergerProgressDlg(wxWindow* parent) : CToolProgressDlg(parent, velmora::ToolKind::kMerger) {}
};
class CPDFFileSplitterProgressDlg : public CToolProgressDlg {
public:
    explicit CPDFFileSplitterProgressDlg(wxWindow* parent) : CToolProgressDlg(parent, velmora::ToolKind::kSplitter) {}
};
class CPDFPageExtractorProgressDlg : public CToolProgressDlg {
public:
    explicit CPDFPageExtractorProgressDlg(wxWindow* parent) : CToolProgressDlg(parent, velmora::ToolKind::kExtractor) {}
};
class CPDFPageRemoverProgressDlg : public CToolProgressDlg {
public:
    explicit CPDFPageRemoverProgressDlg(wxWindow* parent) : CToolProgressDlg(parent, velmora::ToolKind::kRemover) {}
};
