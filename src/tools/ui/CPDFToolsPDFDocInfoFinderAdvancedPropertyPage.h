// The document-information finder: the fifth page of the PDF tools sheet. The user
// lists folders, chooses a document-information field and a text, and presses Find;
// the progress window then walks the folders on one worker and matches the found PDF
// files on another, both readings beside the window that it never waits for, and the
// matches appear in the page's result list. Whether the
// folders are there is looked at beside the window before the search starts.
#pragma once
#include <functional>
#include <memory>

#include <wx/dialog.h>
#include <wx/scrolwin.h>

#include "filelists/FinderFolderWalk.h"
#include "platform/ui/TerminationDialogs.h"
#include "platform/ui/UiCaller.h"
#include "platform/ui/WindowReadings.h"
#include "tools/FinderRun.h"
#include "tools/FinderSearch.h"
#include "tools/ui/ToolPages.h"

// The finder's progress window: "Analyzing Folders" and "Analyzing Files".
class CPDFDocInfoFinderAdvancedProgressDlg : public wxDialog, public velmora::RunWindow {
public:
    explicit CPDFDocInfoFinderAdvancedProgressDlg(wxWindow* parent);
    ~CPDFDocInfoFinderAdvancedProgressDlg() override;

    // Walks the folders, matches what it finds and adds the matches to `results`;
    // returns when the search has ended, after its closing message. The workers are
    // never waited for: once cancelled, a walk stuck in a folder that does not answer
    // ends by itself, reaching no window.
    int RunSearch(const std::vector<wxString>& folders, bool recursive, const velmora::FinderQuery& query,
                  velmora::PdfInfoSource* pdfInfo, CDragDropFileListView* results);

    // The closing message; called on the matcher's thread, which waits until it
    // returns (tests replace it before RunSearch).
    std::function<void()> showFinished;

    void Pause() { run_->Pause(); }
    void Continue() { run_->Continue(); }
    void Cancel() { run_->Cancel(); }
    void CancelOnTermination() override { Cancel(); }
    int GetReadFileInfoWorkerState() const { return run_->GetWalkerState(); }

private:
    // Shared with the workers, which may outlive the window.
    std::shared_ptr<velmora::FinderRun> run_ = std::make_shared<velmora::FinderRun>();
    velmora::UiCallOwner uiCalls_;
    velmora::WindowReadings workers_;
};

class CPDFToolsPDFDocInfoFinderAdvancedPropertyPage : public wxScrolledWindow {
public:
    // The page's controls.
    enum ControlId {
        kFind = 3502,
        kFieldType = 3504,
        kFindText = 3506,
        kMatchCase = 3508,
        kWholeText = 3510,
        kSubfolders = 3512,
        kFolderText = 1015,
        kChooseFolder = 1159,
        kAddFolder = 1215,
    };

    CPDFToolsPDFDocInfoFinderAdvancedPropertyPage(wxWindow* parent, const ToolPageServices& services);

    CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults* GetFindResultsView() const { return results_; }
    CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList* GetFindInFolderListView() const
    {
        return folders_;
    }

    // For a screen too low for the page: the result list, then the folder list, give up
    // to `pixels` of their height (keeping a few rows). Returns the pixels given up.
    int GiveUpHeight(int pixels);

    // "Add to folder list >>" (and Enter in the folder field): the folder is listed, or
    // the warning shown, once it has been looked at beside the window.
    void AddFolderFromField();
    // "Find": the search starts once every listed folder has been found there (a newer
    // Find takes the place of one still looking); a folder gone is warned of instead.
    void Find();
    // True while Find looks at the listed folders.
    bool IsLookingAtFolders() const { return folderChecks_.AnyWanted(); }
    // The sheet was hidden: the look at the folders to search and the folder list's
    // looks and adds are dropped; no search starts when they answer.
    void DropReadings()
    {
        folderChecks_.DropAll();
        folders_->DropReadings();
    }

    // A message of the page (tests replace it).
    std::function<void(const wxString& text)> showWarning;
    // Called with each search's progress window before it runs (tests use it).
    std::function<void(CPDFDocInfoFinderAdvancedProgressDlg&)> onSearchStarting;

private:
    void ChooseFolder();
    void Search(const std::vector<wxString>& folders, const velmora::FinderQuery& query, bool recursive);

    ToolPageServices services_;
    velmora::WindowReadings folderChecks_;
    CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults* results_ = nullptr;
    CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList* folders_ = nullptr;
};
