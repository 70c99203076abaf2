/*
 * Runs a recursive file read on another thread while a modal dialog shows its progress, and hands
 * the collected items back once the read ends. The window and the read share one Walk through a
 * shared_ptr. The reader writes the current file and the total into Walk under its mutex, and a
 * 100 ms timer on the window's thread copies them to the two labels. When the worker answers, the
 * items are moved into the dialog and the modal loop ends with wxID_OK. An error logs, cancels and
 * ends it with wxID_CANCEL. Cancel and the close box only cancel the run; the window waits for the
 * worker's answer before it closes.
 */
#include "browser/ui/CRecursiveBuildingDlg.h"

#include <mutex>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/ui/PathLabel.h"
#include "resources/ids.h"

namespace {
constexpr int kProgressIntervalMs = 100;
constexpr int kTextWidth = 420;
}  // namespace

// Receives the reader's progress callbacks on the worker thread; each one sets changed, so
// ShowProgress relabels only when something new has arrived.
struct CRecursiveBuildingDlg::Walk : velmora::RecursiveReadProgress {
    explicit Walk(std::vector<const velmora::FileListItem*> rows)
        : run(velmora::kRecursiveReadRunStates), reader(run, this)
    {
        // The rows as they are now: the walk reads its own copies.
        for (const velmora::FileListItem* row : rows)
            this->rows.push_back(*row);
    }
    void SetCurrentFile(const wxString& path) override
    {
        std::lock_guard lock(mutex);
        // Clone makes a copy that shares no buffer with the caller's string, so the window's
        // thread can read it under the lock while the worker goes on.
        currentFile = path.Clone();
        changed = true;
    }
    void SetTotalFiles(int count) override
    {
        std::lock_guard lock(mutex);
        totalFiles = count;
        changed = true;
    }

    // Declared before reader, which is built from it in the constructor's initializer list;
    // reordering the two would hand the reader a run that is not yet constructed.
    velmora::RunControl run;
    velmora::RecursiveReader reader;
    std::vector<velmora::FileListItem> rows;
    std::mutex mutex;
    wxString currentFile;
    int totalFiles = 0;
    bool changed = false;
};

CRecursiveBuildingDlg::CRecursiveBuildingDlg(wxWindow* parent, int mode, const wxString& folder,
                                             std::vector<const velmora::FileListItem*> rows)
    : wxDialog(parent, ids::browser::kRecursiveDialog, "Recursive Building"),
      mode_(mode),
      folder_(folder),
      walk_(std::make_shared<Walk>(std::move(rows))),
      progressTimer_(this)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Analyzing Files");
    wxWindow* box = group->GetStaticBox();
    group->Add(new wxStaticText(box, wxID_ANY, "Current file:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    currentFileText_ = new wxStaticText(box, ids::browser::kRecursiveCurrentFile, wxString(), wxDefaultPosition,
                                        wxSize(kTextWidth, -1), wxST_NO_AUTORESIZE);
    group->Add(currentFileText_, 0, wxLEFT | wxRIGHT, 8);
    group->Add(new wxStaticText(box, wxID_ANY, "Total files:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    totalFilesText_ = new wxStaticText(box, ids::browser::kRecursiveTotalFiles, wxString(), wxDefaultPosition,
                                       wxSize(kTextWidth, -1), wxST_NO_AUTORESIZE);
    group->Add(totalFilesText_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* cancel = new wxButton(this, wxID_CANCEL, "&Cancel");
    cancel->SetDefault();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    sizer->Add(cancel, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);
    CentreOnParent();

    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        StartWorker();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The close box cancels too; the window closes when the worker is done.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowProgress(); });
}

CRecursiveBuildingDlg::~CRecursiveBuildingDlg()
{
    // Stopping the timer keeps a tick from reaching a dialog being destroyed; cancelling lets a
    // walk still held by the worker's lambda stop early.
    progressTimer_.Stop();
    walk_->run.Cancel();
}

const velmora::RunControl& CRecursiveBuildingDlg::GetRunControl() const
{
    return walk_->run;
}

void CRecursiveBuildingDlg::StartWorker()
{
    // A second init-dialog event must not start a second worker over the same Walk.
    if (started_)
        return;
    started_ = true;
    progressTimer_.Start(kProgressIntervalMs);
    // These pointers point into walk_->rows, which stays alive as long as the lambda below holds
    // walk.
    std::vector<const velmora::FileListItem*> rows;
    for (const velmora::FileListItem& row : walk_->rows)
        rows.push_back(&row);
    // The lambda holds its own walk and a cloned folder, so the worker never reads members of a
    // dialog that may already be gone.
    worker_.Start(
        mode_ == ids::recursive::kAllBelowFolder ? folder_ : wxString(),
        [this, walk = walk_, all = mode_ == ids::recursive::kAllBelowFolder, folder = folder_.Clone(),
         rows = std::move(rows)](const velmora::ReadingsBesideWindow::Ticket& ticket) {
            if (all)
                walk->reader.ReadAll(folder);
            else
                walk->reader.ReadSelection(rows);
            // On the window's thread, only while this window is there.
            ticket.Answer([this, walk] {
                items_ = std::move(walk->reader.Items());
                progressTimer_.Stop();
                // Called after the timer stops, so the last file and total are shown even if no
                // tick came after the final change.
                ShowProgress();
                if (IsModal())
                    EndModal(wxID_OK);
            });
        },
        [this](const wxString& message) {
            wxLogError("%s", message);
            // Cancelling here lets the reader stop if it is still running after the error.
            walk_->run.Cancel();
            progressTimer_.Stop();
            if (IsModal())
                EndModal(wxID_CANCEL);
        });
}

void CRecursiveBuildingDlg::OnCancel()
{
    walk_->run.Cancel();
}

void CRecursiveBuildingDlg::ShowProgress()
{
    wxString file;
    int total = 0;
    {
        std::lock_guard lock(walk_->mutex);
        // Nothing new since the last tick: the labels stay as they are.
        if (!walk_->changed)
            return;
        walk_->changed = false;
        file = walk_->currentFile;
        total = walk_->totalFiles;
    }
    // The labels are set outside the lock; only the copies needed it.
    velmora::SetPathLabel(*currentFileText_, file);
    totalFilesText_->SetLabel(wxString::Format("%d", total));
}

std::vector<velmora::FileListItem> CRecursiveBuildingDlg::TakeItems()
{
    return std::move(items_);
}
