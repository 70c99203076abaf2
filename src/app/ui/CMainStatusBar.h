// The main window's status bar: the totals of the listed files on the left and of the
// selected ones on the right. Command prompts never show here; only the help text of
// a highlighted file command of a context menu takes the left field while it is
// highlighted, and any other text is replaced by the totals.
#pragma once
#include <memory>

#include <wx/statusbr.h>

#include "controls/ui/access/StatusBarAccess.h"

class CRightFileListView;

class CMainStatusBar : public wxStatusBar {
public:
    explicit CMainStatusBar(wxWindow* parent);

    // The figures of the current build source, as the right-hand list knows them.
    void ShowTotal(CRightFileListView& list);
    void ShowSelected(CRightFileListView& list);
    // Pane 1 gets its share of the bar's width.
    void UpdatePaneWidths();

protected:
    void DoUpdateStatusText(int number) override;

private:
    std::unique_ptr<velmora::access::StatusBarAccess> access_;
};
