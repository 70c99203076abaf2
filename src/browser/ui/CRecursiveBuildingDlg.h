// The modal "Recursive Building" window: a worker thread collects the files below the
// current folder (or the selected rows) while the window shows each file and the
// running total; Cancel or the close box stop the walk, and the window closes by
// itself when the worker is done.
#pragma once
#include <mutex>
#include <thread>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "browser/RecursiveReader.h"
#include "platform/ui/UiCaller.h"
#include "platform/ui/TerminationDialogs.h"

class wxStaticText;

class CRecursiveBuildingDlg : public wxDialog, private velmora::RecursiveReadProgress, public velmora::RunWindow {
public:
    // mode: ids::recursive::kAllBelowFolder (the folder) or kSelectedRows (the rows,
    // which must stay unchanged while the window is shown).
    CRecursiveBuildingDlg(wxWindow* parent, int mode, const wxString& folder,
                          std::vector<const velmora::FileListItem*> rows);
    ~CRecursiveBuildingDlg() override;

    // What the walk collected; valid once the window has closed.
    std::vector<velmora::FileListItem> TakeItems();
    const velmora::RunControl& GetRunControl() const { return run_; }
    void OnCancel();
    void CancelOnTermination() override { OnCancel(); }

private:
    void StartWorker();
    void ShowProgress();
    void SetCurrentFile(const wxString& path) override;
    void SetTotalFiles(int count) override;

    int mode_;
    wxString folder_;
    std::vector<const velmora::FileListItem*> rows_;
    velmora::RunControl run_;
    velmora::RecursiveReader reader_;
    std::thread worker_;
    velmora::UiCallOwner uiCalls_;
    wxTimer progressTimer_;
    std::mutex progressMutex_;
    wxString currentFile_;
    int totalFiles_ = 0;
    bool progressChanged_ = false;
    wxStaticText* currentFileText_ = nullptr;
    wxStaticText* totalFilesText_ = nullptr;
};
