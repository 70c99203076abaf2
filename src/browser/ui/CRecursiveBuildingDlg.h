// The modal "Recursive Building" window: a reading beside the window collects the files
// below the current folder (or the selected rows) while the window shows each file and
// the running total; Cancel or the close box stop the walk, and the window closes by
// itself when the walk is done. The walk is never waited for: one stuck in a folder
// that does not answer ends by itself, reaching no window.
#pragma once
#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "browser/RecursiveReader.h"
#include "platform/ui/TerminationDialogs.h"
#include "platform/ui/WindowReadings.h"

class wxStaticText;

class CRecursiveBuildingDlg : public wxDialog, public velmora::RunWindow {
public:
    // mode: ids::recursive::kAllBelowFolder (the folder) or kSelectedRows (the rows,
    // which must stay unchanged while the window is shown).
    CRecursiveBuildingDlg(wxWindow* parent, int mode, const wxString& folder,
                          std::vector<const velmora::FileListItem*> rows);
    ~CRecursiveBuildingDlg() override;

    // What the walk collected; valid once the window has closed.
    std::vector<velmora::FileListItem> TakeItems();
    const velmora::RunControl& GetRunControl() const;
    void OnCancel();
    void CancelOnTermination() override { OnCancel(); }

private:
    // What the walk and the window share: the walk may outlive the window.
    struct Walk;

    void StartWorker();
    void ShowProgress();

    int mode_;
    wxString folder_;
    std::shared_ptr<Walk> walk_;
    std::vector<velmora::FileListItem> items_;
    wxTimer progressTimer_;
    velmora::WindowReadings worker_;
    bool started_ = false;
    wxStaticText* currentFileText_ = nullptr;
    wxStaticText* totalFilesText_ = nullptr;
};
