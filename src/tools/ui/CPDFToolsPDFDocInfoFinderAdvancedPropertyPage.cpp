/*
 * Runs the PDF document info finder page. The page gathers a query and a folder list, checks the
 * folders away from the UI thread, then opens a modal progress window that starts two workers. One
 * worker walks the folders through WalkFolders, reports to a FinderProgress observer and hands
 * file batches to the shared FinderRun. The other takes those batches, matches them against the
 * query and posts the matches to the results list. The matcher ends the modal loop after the
 * finished message, and the window's destructor closes its UI caller before cancelling the run.
 */
#include "tools/ui/CPDFToolsPDFDocInfoFinderAdvancedPropertyPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

#include "controls/ui/CFolderDialog.h"
#include "controls/ui/WholeTitleMessageBox.h"
#include "controls/ui/access/ReaderName.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "platform/ui/PathLabel.h"
#include "resources/ids.h"
#include "tools/ui/DialogTemplate.h"

using velmora::ControlKind;

namespace {

constexpr const char* kFinderCaption = "PDF Document Info Finder";
constexpr const char* kFinished = "Searching PDF Files Ok!";
// The two folder messages each take one %s, filled with the folder path.
constexpr const char* kCantAddFolder = "Can't access folder - \n \"%s\".";
constexpr const char* kCantSearchFolder = "Can't access folder \n\"%s\",\nplease remove it from folder list.";

// Controls of the progress window.
enum ProgressIds {
    kPause = 3516,
    kContinue = 3518,
    kCancel = 3520,
    kCurrentFolder = 1216,
    kCurrentFile = 1217,
    kTotalFiles = 1218,
    kFolderBar = 1081,
    kFileBar = 1219,
    kFoundCount = 1220,
};

// How often the matcher moves its bar: every so many candidates.
constexpr int kBarStep = 100;

// A control that is not found is skipped without a message.
void SetLabelOf(wxWindow* window, int id, const wxString& text)
{
    if (wxWindow* control = window->FindWindow(id))
        control->SetLabel(text);
}

// The progress window as the workers reach it: everything they show is posted to the
// window's thread and shown there only while the window is open, so a worker that
// outlives the window reaches nothing.
class FinderProgress : public velmora::FolderWalkObserver {
public:
    FinderProgress(wxWindow* window, velmora::UiCaller ui, std::shared_ptr<velmora::FinderRun> run)
        : window_(window), ui_(std::move(ui)), run_(std::move(run))
    {
    }

    // The walk's wait-or-stop question is answered by the shared run, the same object the window's
    // destructor cancels.
    bool WaitUnlessCancelled() override { return run_->WaitUnlessCancelled(); }
    // The position starts at 0; SetGauge raises a zero range to 1.
    void SetFolderProgressRange(int folderCount) override { SetGauge(kFolderBar, folderCount, 0); }
    void SetFolderProgressPos(int position) override
    {
        // The position is clamped to the gauge's range; for example a range of 10 and a position
        // of 12 show 10.
        ui_.Post([window = window_, position] {
            if (auto* gauge = wxDynamicCast(window->FindWindow(kFolderBar), wxGauge))
                gauge->SetValue(std::min(position, gauge->GetRange()));
        });
    }
    void SetCurrentFolder(const wxString& folder) override
    {
        // Clone gives the posted call its own copy of the text, since the call runs on another
        // thread than the one that made the string.
        ui_.Post([window = window_, folder = folder.Clone()] {
            velmora::SetPathLabel(*window->FindWindow(kCurrentFolder), folder);
        });
    }
    void SetCurrentFile(const wxString& name) override
    {
        ui_.Post([window = window_, name = name.Clone()] {
            velmora::SetPathLabel(*window->FindWindow(kCurrentFile), name);
        });
    }
    void SetTotalFiles(unsigned total) override
    {
        ui_.Post([window = window_, total] { SetLabelOf(window, kTotalFiles, wxString::Format("%u", total)); });
    }
    // Batches go to the shared run, where MatchBatches takes them in turn.
    void HandOver(std::vector<velmora::FileListItem> batch) override { run_->HandOver(std::move(batch)); }

    void SetGauge(int id, int range, int position)
    {
        ui_.Post([window = window_, id, range, position] {
            if (auto* gauge = wxDynamicCast(window->FindWindow(id), wxGauge)) {
                // A zero count, such as an empty batch, still gives a usable gauge: range 0
                // becomes 1 with position 0.
                gauge->SetRange(std::max(range, 1));
                gauge->SetValue(std::min(position, gauge->GetRange()));
            }
        });
    }

    // Matches the walk's batches and adds the matches to `results`; then the closing
    // message, and the window ends.
    void MatchBatches(const velmora::FinderQuery& query, CDragDropFileListView* results,
                      const std::function<void()>& showFinished)
    {
        // A running total across batches, so the Found label shows the sum; for example 3 and then
        // 2 matches show 3 and then 5.
        unsigned found = 0;
        // The loop goes on until TakeBatch gives no batch.
        while (std::optional<std::vector<velmora::FileListItem>> batch = run_->TakeBatch()) {
            // Candidates are picked first; the bar's range is their count, not the batch size.
            const velmora::IndexList candidates = velmora::GetMatchingFoundIndexList(*batch);
            const int count = static_cast<int>(candidates.size());
            SetGauge(kFileBar, count, 0);
            const velmora::IndexList matches = velmora::MatchFoundItems(*batch, candidates, query, [&](int done) {
                // Limits posts to every 100th candidate and the last one; for example a count of
                // 250 moves the bar at 100, 200 and 250.
                if (done % kBarStep == 0 || done == count)
                    SetGauge(kFileBar, count, done);
            });
            // The walk's records carry the path, name, size, time and kind the list
            // shows: the window's thread adds them as they are, reading nothing.
            std::vector<velmora::FileListItem> matched;
            for (int index : matches)
                matched.push_back(std::move((*batch)[index]));
            found += static_cast<unsigned>(matched.size());
            // mutable lets the records be moved into the store; found is captured by value so the
            // label shows the total as of this batch.
            ui_.Post([window = window_, results, matched = std::move(matched), found]() mutable {
                if (!matched.empty()) {
                    // Additions are bracketed by Begin/EndAddItems and skipped when there are no
                    // matches, but the label is still updated.
                    results->BeginAddItems();
                    for (velmora::FileListItem& record : matched)
                        results->GetStore().AddItem(std::move(record));
                    results->EndAddItems();
                }
                SetLabelOf(window, kFoundCount, wxString::Format("%u", found));
            });
            // The bar goes back to 0 between batches.
            SetGauge(kFileBar, count, 0);
        }
        // Called on this worker, before EndModal is posted, so the finished message comes before
        // the window closes.
        if (showFinished)
            showFinished();
        // window_ is the progress dialog that built this observer, so the cast holds.
        ui_.Post([window = window_] { static_cast<wxDialog*>(window)->EndModal(wxID_OK); });
    }

private:
    wxWindow* window_;
    velmora::UiCaller ui_;
    std::shared_ptr<velmora::FinderRun> run_;
};

}  // namespace

// ------------------------------------------------------------------ progress window

CPDFDocInfoFinderAdvancedProgressDlg::CPDFDocInfoFinderAdvancedProgressDlg(wxWindow* parent)
    : wxDialog(parent, ids::tools::finder::kProgressDialog, kFinderCaption)
{
    // Positions and sizes are in dialog units; -1 marks controls that are never looked up.
    velmora::BuildControls(this, {
        {ControlKind::kButton, kPause, "&Pause", 8, 120, 53, 14},
        {ControlKind::kButton, kContinue, "&Continue", 69, 120, 53, 14},
        {ControlKind::kButton, kCancel, "Ca&ncel", 130, 120, 53, 14},
        {ControlKind::kGroup, -1, "Analyzing Folders", 7, 3, 176, 48},
        {ControlKind::kLabel, kCurrentFolder, "", 14, 18, 165, 8},
        {ControlKind::kGauge, kFolderBar, "", 13, 32, 165, 10},
        {ControlKind::kGroup, -1, "Analyzing Files", 7, 54, 176, 59},
        {ControlKind::kLabel, kCurrentFile, "", 14, 68, 165, 8},
        {ControlKind::kGauge, kFileBar, "", 13, 82, 165, 10},
        {ControlKind::kLabel, -1, "Total Files:", 14, 99, 36, 8},
        {ControlKind::kLabel, kTotalFiles, "", 54, 99, 45, 8},
        {ControlKind::kLabel, -1, "Found:", 107, 99, 24, 8},
        {ControlKind::kLabel, kFoundCount, "", 133, 99, 45, 8},
    });
    SetClientSize(velmora::DialogUnitsSize(this, 190, 141));
    // Enter presses Pause.
    wxDynamicCast(FindWindow(kPause), wxButton)->SetDefault();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Pause(); }, kPause);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Continue(); }, kContinue);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, kCancel);
    // Esc presses Cancel; the close box cancels too.
    SetEscapeId(kCancel);
    // The close is vetoed when it can be and turned into Cancel().
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        Cancel();
    });
    // Called from the matcher's worker thread; Ask hands the message box to the UI thread with
    // this window as its parent.
    showFinished = [this, ui = uiCalls_.GetCaller()] {
        ui.Ask<int>(
            [this] { return velmora::WholeTitleMessageBox(kFinished, kFinderCaption, wxOK | wxICON_INFORMATION, this); },
            wxOK);
    };
    CentreOnParent();
}

// The UI caller is closed before the run is cancelled, so no posted call runs against the window
// being destroyed.
CPDFDocInfoFinderAdvancedProgressDlg::~CPDFDocInfoFinderAdvancedProgressDlg()
{
    // The workers end on their own once cancelled; nothing they post reaches this window.
    uiCalls_.Close();
    run_->Cancel();
}

int CPDFDocInfoFinderAdvancedProgressDlg::RunSearch(const std::vector<wxString>& folders, bool recursive,
                                                    const velmora::FinderQuery& query,
                                                    velmora::PdfInfoSource* pdfInfo, CDragDropFileListView* results)
{
    // Reset before any worker posts a count.
    SetLabelOf(this, kFoundCount, "0");
    // Shared by both workers' calls, so it stays alive while either worker runs, even after the
    // window is gone.
    auto progress = std::make_shared<FinderProgress>(this, uiCalls_.GetCaller(), run_);
    // Start's first argument is the first listed folder, or empty when there are none.
    const wxString place = folders.empty() ? wxString() : folders.front();
    // A worker that gets no thread ends the walk: the search ends with what it found.
    auto failed = [run = run_](const wxString& message) {
        run->Cancel();
        run->FinishWalk();
        wxLogError("%s", message);
    };
    workers_.Start(
        place,
        [progress, run = run_, folders, recursive, pdfInfo](const velmora::ReadingsBesideWindow::Ticket&) {
            velmora::FolderWalkOptions options;
            options.recursive = recursive;
            velmora::WalkFolders(folders, options, pdfInfo, *progress);
            // Marks the walk finished once WalkFolders returns, so the matcher's loop can end
            // after the last batch.
            run->FinishWalk();
        },
        failed);
    workers_.Start(
        wxString(),
        [progress, query, results, showFinished = showFinished](const velmora::ReadingsBesideWindow::Ticket&) {
            progress->MatchBatches(query, results, showFinished);
        },
        [this, failed](const wxString& message) {
            failed(message);
            EndModal(wxID_CANCEL);
        });
    // Gives wxID_OK when the matcher finished, or wxID_CANCEL when the matcher could not start.
    return ShowModal();
}

// ------------------------------------------------------------------ page

CPDFToolsPDFDocInfoFinderAdvancedPropertyPage::CPDFToolsPDFDocInfoFinderAdvancedPropertyPage(
    wxWindow* parent, const ToolPageServices& services)
    : wxScrolledWindow(parent, wxID_ANY), services_(services)
{
    // Every warning on this page uses the finder's caption.
    showWarning = [this](const wxString& text) {
        velmora::WholeTitleMessageBox(text, kFinderCaption, wxOK | wxICON_WARNING, this);
    };
    velmora::BuildControls(this, {
        {ControlKind::kGroup, -1, "Find Options", 5, 6, 312, 50},
        {ControlKind::kLabel, -1, "Field type:", 17, 22, 33, 8},
        {ControlKind::kChoice, kFieldType,
         "PDF Document Info - Author\nPDF Document Info - Title\nPDF Document Info - Subject\n"
         "PDF Document Info - Keywords",
         65, 19, 146, 77},
        {ControlKind::kLabel, -1, "Find what:", 17, 38, 34, 8},
        {ControlKind::kEdit, kFindText, "", 65, 36, 146, 12},
        {ControlKind::kCheck, kMatchCase, "Match &case", 223, 18, 88, 10},
        {ControlKind::kCheck, kWholeText, "Match &whole word only", 223, 29, 88, 10},
        {ControlKind::kCheck, kSubfolders, "&Look in subfolders", 223, 40, 88, 10},
        {ControlKind::kGroup, -1, "Find in Folder List", 5, 60, 312, 98},
        {ControlKind::kLabel, -1, "Find in folder:", 17, 75, 43, 8},
    });
    // Created directly rather than through BuildControls so it gets wxTE_PROCESS_ENTER, which
    // makes Enter raise the wxEVT_TEXT_ENTER bound below.
    auto* folderText = new wxTextCtrl(this, kFolderText, wxEmptyString, ConvertDialogToPixels(wxPoint(65, 73)),
                                      ConvertDialogToPixels(wxSize(146, 12)), wxTE_PROCESS_ENTER);
    velmora::BuildControls(this, {
        {ControlKind::kButton, kChooseFolder, "...", 214, 72, 20, 14},
        {ControlKind::kButton, kAddFolder, "Add to folder list >>", 237, 72, 73, 14},
        {ControlKind::kGroup, -1, "Find Results", 5, 162, 312, 84},
        {ControlKind::kButton, kFind, "Find", 135, 252, 50, 14},
    });
    folders_ = new CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList(this, services.lists);
    folders_->SetSize(wxRect(ConvertDialogToPixels(wxPoint(11, 90)), ConvertDialogToPixels(wxSize(300, 64))));
    results_ = new CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults(this, services.lists);
    results_->SetSize(wxRect(ConvertDialogToPixels(wxPoint(11, 172)), ConvertDialogToPixels(wxSize(300, 70))));
    // What screen readers call the two lists: the texts beside them.
    folders_->GetListCtrl()->SetAccessibleName("Folder list");
    velmora::access::SetReaderName(FindWindow(kChooseFolder), "Browse for the folder to search");
    results_->GetListCtrl()->SetAccessibleName("Find Results");
    // No taller than the other tools' pages, so that the sheet keeps no empty room
    // under their buttons.
    SetMinSize(velmora::DialogUnitsSize(this, 322, 273));
    // Folders dropped anywhere on the page go to the folder list.
    SetDropTarget(CDragDropFileListCtrl::NewDropTarget(folders_));

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddFolderFromField(); }, kAddFolder);
    // Enter in the folder field adds the folder and leaves the focus there.
    folderText->Bind(wxEVT_TEXT_ENTER, [this, folderText](wxCommandEvent&) {
        AddFolderFromField();
        folderText->SetFocus();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFolder(); }, kChooseFolder);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Find(); }, kFind);
}

// The results list gives up height first and the folder list is asked only for the rest; for
// example for 100 px, if results gives 60, folders is asked for 40. Returns the total given.
int CPDFToolsPDFDocInfoFinderAdvancedPropertyPage::GiveUpHeight(int pixels)
{
    // How low each list may become, in dialog units: a few rows.
    const int lowest = ConvertDialogToPixels(wxSize(0, 36)).y;
    const int results = velmora::GiveUpHeight(this, results_, pixels, lowest);
    return results + velmora::GiveUpHeight(this, folders_, pixels - results, lowest);
}

void CPDFToolsPDFDocInfoFinderAdvancedPropertyPage::AddFolderFromField()
{
    auto* field = wxDynamicCast(FindWindow(kFolderText), wxTextCtrl);
    wxString folder = field->GetValue();
    // The trimmed text is written back with ChangeValue, which sends no text event.
    folder.Trim(true).Trim(false);
    field->ChangeValue(folder);
    const auto cantAdd = [this, folder] { showWarning(wxString::Format(kCantAddFolder, folder)); };
    // An empty field gets the same warning as a folder that cannot be added, with an empty name.
    if (folder.empty()) {
        cantAdd();
        return;
    }
    // cantAdd is handed on so the list can show the warning when it cannot add the folder.
    folders_->AddFolderToList(folder, cantAdd);
}

void CPDFToolsPDFDocInfoFinderAdvancedPropertyPage::ChooseFolder()
{
    auto* field = wxDynamicCast(FindWindow(kFolderText), wxTextCtrl);
    wxString initial = field->GetValue();
    // A trailing slash is added to a non-empty start path; for example "a/b" becomes "a/b/".
    if (!initial.empty() && !initial.EndsWith("/"))
        initial += "/";
    CFolderDialog dialog("Find in current folder:", initial, this,
                         CFolderDialog::BIF_RETURNONLYFSDIRS | CFolderDialog::BIF_EDITBOX |
                             CFolderDialog::BIF_NEWDIALOGSTYLE);
    // Only an accepted, non-empty choice replaces the field's text.
    if (dialog.DoModal() == CFolderDialog::IDOK && !dialog.GetFolderPath().empty())
        field->ChangeValue(dialog.GetFolderPath());
}

void CPDFToolsPDFDocInfoFinderAdvancedPropertyPage::Find()
{
    // Results are cleared first, even when the search then does not run.
    results_->ExecuteCommand(ids::kListClear);
    const std::vector<wxString> folders = folders_->GetFolderPaths();
    velmora::FinderQuery query;
    query.terms = velmora::BuildSearchTerms(wxDynamicCast(FindWindow(kFindText), wxTextCtrl)->GetValue(),
                                            wxDynamicCast(FindWindow(kWholeText), wxCheckBox)->GetValue());
    // GetSelection gives -1 when nothing is chosen; it is clamped to 0, the first field in the
    // choice.
    query.field = static_cast<velmora::FinderField>(
        std::max(0, wxDynamicCast(FindWindow(kFieldType), wxChoice)->GetSelection()));
    query.matchCase = wxDynamicCast(FindWindow(kMatchCase), wxCheckBox)->GetValue();
    const bool recursive = wxDynamicCast(FindWindow(kSubfolders), wxCheckBox)->GetValue();

    folderChecks_.DropAll();
    // Earlier folder checks are dropped, then this one reads the disk beside the window and
    // answers with the first listed folder that is missing.
    folderChecks_.Start<std::optional<wxString>>(
        folders.empty() ? wxString() : folders.front(),
        [folders](const velmora::ReadingsBesideWindow::Ticket& ticket) {
            // The first listed folder that is not there (any more).
            for (const wxString& folder : folders) {
                // Scanning stops once the check is no longer wanted.
                if (!ticket.Wanted())
                    break;
                // An empty entry counts as missing; for example in [A, B, C] with B and C gone, B
                // is reported.
                if (folder.empty() || !wxDirExists(folder))
                    return std::optional<wxString>(folder);
            }
            return std::optional<wxString>();
        },
        [this, folders, query, recursive](std::optional<wxString> missing) {
            // A missing folder only warns; with no search terms nothing happens, and an empty
            // folder list still goes on to Search.
            if (missing)
                showWarning(wxString::Format(kCantSearchFolder, *missing));
            else if (!query.terms.empty())
                Search(folders, query, recursive);
        });
}

void CPDFToolsPDFDocInfoFinderAdvancedPropertyPage::Search(const std::vector<wxString>& folders,
                                                            const velmora::FinderQuery& query, bool recursive)
{
    // BeginModalStep and EndModalStep bracket the modal progress window when the page belongs to a
    // sheet.
    if (services_.sheet)
        services_.sheet->BeginModalStep();
    {
        // The inner block destroys the progress window, closing its UI caller and cancelling the
        // run, before EndModalStep.
        CPDFDocInfoFinderAdvancedProgressDlg progress(this);
        // The hook sees the window before its search starts.
        if (onSearchStarting)
            onSearchStarting(progress);
        progress.RunSearch(folders, recursive, query, services_.lists.pdfInfo, results_);
    }
    if (services_.sheet)
        services_.sheet->EndModalStep();
}
