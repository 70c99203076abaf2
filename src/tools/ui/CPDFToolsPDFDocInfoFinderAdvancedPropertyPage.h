// The document-information finder: the fifth page of the PDF tools sheet. The user
// lists folders, chooses a document-information field and a text, and presses Find;
// the progress window then walks the folders on one worker and matches the found PDF
// files on another, and the matches appear in the page's result list. Whether the
// folders are there is looked at beside the window before the search starts.
#pragma once
#include <functional>
#include <thread>

#include <wx/dialog.h>
#include <wx/scrolwin.h>

#include "filelists/FinderFolderWalk.h"
#include "platform/ReadingsBesideWindow.h"
#include "platform/ui/UiCaller.h"
#include "tools/FinderRun.h"
#include "tools/FinderSearch.h"
#include "tools/ui/ToolPages.h"
#include "platform/ui/TerminationDialogs.h"

// The finder's progress window: "Analyzing Folders" and "Analyzing Files".
class CPDFDocInfoFinderAdvancedProgressDlg : public wxDialog,
                                             public velmora::FolderWalkObserver,
                                             public velmora::RunWindow {
public:
    explicit CPDFDocInfoFinderAdvancedProgressDlg(wxWindow* parent);
    ~CPDFDocInfoFinderAdvancedProgressDlg() override;

    // Walks the folders, matches what it finds and adds the matches to `results`;
    // returns when the search has ended, after its closing message.
    int RunSearch(const std::vector<wxString>& folders, bool recursive, const velmora::FinderQuery& query,
                  velmora::PdfInfoSource* pdfInfo, CDragDropFileListView* results);

    // The closing message; called on the matcher's thread, which waits until it
    // returns (tests replace it).
    std::function<void()> showFinished;

    void Pause() { run_.Pause(); }
    void Continue() { run_.Continue(); }
    void Cancel() { run_.Cancel(); }
    void CancelOnTermination() override { Cancel(); }
    int GetReadFileInfoWorkerState() const { return run_.GetWalkerState(); }

    // FolderWalkObserver, on the walker's thread
    bool WaitUnlessCancelled() override { return run_.WaitUnlessCancelled(); }
    void SetFolderProgressRange(int folderCount) override;
    void SetFolderProgressPos(int position) override;
    void SetCurrentFolder(const wxString& folder) override;
    void SetCurrentFile(const wxString& name) override;
    void SetTotalFiles(unsigned total) override;
    void HandOver(std::vector<velmora::FileListItem> batch) override { run_.HandOver(std::move(batch)); }

private:
    void MatchBatches(const velmora::FinderQuery& query, CDragDropFileListView* results);
    void SetGauge(int id, int range, int position);
    void SetLabelOf(int id, const wxString& text);

    velmora::FinderRun run_;
    velmora::UiCallOwner uiCalls_;
    velmora::UiCaller ui_;
    std::thread walker_;
    std::thread matcher_;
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

    // "Add to folder list >>" (and Enter in the folder field): the folder is listed, or
    // the warning shown, once it has been looked at beside the window.
    void AddFolderFromField();
    // "Find": the search starts once every listed folder has been found there (a newer
    // Find takes the place of one still looking); a folder gone is warned of instead.
    void Find();
    // True while Find looks at the listed folders.
    bool IsLookingAtFolders() const { return folderChecks_.AnyWanted(); }

    // A message of the page (tests replace it).
    std::function<void(const wxString& text)> showWarning;
    // Called with each search's progress window before it runs (tests use it).
    std::function<void(CPDFDocInfoFinderAdvancedProgressDlg&)> onSearchStarting;

private:
    void ChooseFolder();
    void Search(const std::vector<wxString>& folders, const velmora::FinderQuery& query, bool recursive);

    ToolPageServices services_;
    velmora::UiCallOwner uiCalls_;
    velmora::ReadingsBesideWindow folderChecks_;
    CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults* results_ = nullptr;
    CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList* folders_ = nullptr;
};
