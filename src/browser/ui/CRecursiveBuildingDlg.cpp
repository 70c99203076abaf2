#include "browser/ui/CRecursiveBuildingDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/ui/PathLabel.h"
#include "resources/ids.h"

namespace {
constexpr int kProgressIntervalMs = 100;
constexpr int kTextWidth = 420;
}  // namespace

CRecursiveBuildingDlg::CRecursiveBuildingDlg(wxWindow* parent, int mode, const wxString& folder,
                                             std::vector<const velmora::FileListItem*> rows)
    : wxDialog(parent, ids::browser::kRecursiveDialog, "Recursive Building"),
      mode_(mode),
      folder_(folder),
      rows_(std::move(rows)),
      run_(velmora::kRecursiveReadRunStates),
      reader_(run_, this),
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
    progressTimer_.Stop();
    run_.Cancel();
    uiCalls_.Close();
    if (worker_.joinable())
        worker_.join();
}

void CRecursiveBuildingDlg::StartWorker()
{
    if (worker_.joinable())
        return;
    progressTimer_.Start(kProgressIntervalMs);
    worker_ = std::thread([this, caller = uiCalls_.GetCaller()] {
        if (mode_ == ids::recursive::kAllBelowFolder)
            reader_.ReadAll(folder_);
        else
            reader_.ReadSelection(rows_);
        caller.Post([this] {
            progressTimer_.Stop();
            ShowProgress();
            if (IsModal())
                EndModal(wxID_OK);
        });
    });
}

void CRecursiveBuildingDlg::OnCancel()
{
    run_.Cancel();
}

void CRecursiveBuildingDlg::SetCurrentFile(const wxString& path)
{
    std::lock_guard lock(progressMutex_);
    currentFile_ = path;
    progressChanged_ = true;
}

void CRecursiveBuildingDlg::SetTotalFiles(int count)
{
    std::lock_guard lock(progressMutex_);
    totalFiles_ = count;
    progressChanged_ = true;
}

void CRecursiveBuildingDlg::ShowProgress()
{
    wxString file;
    int total = 0;
    {
        std::lock_guard lock(progressMutex_);
        if (!progressChanged_)
            return;
        progressChanged_ = false;
        file = currentFile_;
        total = totalFiles_;
    }
    velmora::SetPathLabel(*currentFileText_, file);
    totalFilesText_->SetLabel(wxString::Format("%d", total));
}

std::vector<velmora::FileListItem> CRecursiveBuildingDlg::TakeItems()
{
    if (worker_.joinable())
        worker_.join();
    return std::move(reader_.Items());
}
