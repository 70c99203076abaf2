// The main window's status bar: the totals of the listed files on the left and of the
// selected ones on the right. Command prompts never show here; only the help text of
// a highlighted file command of a context menu takes the left field while it is
// highlighted, and any other text is replaced by the totals. While a reading the
// person waits for does not answer, the left field says so in place of the totals.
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
    // What the left field shows in place of the totals; empty for the totals. Takes
    // effect at the next ShowTotal.
    void SetWaiting(const wxString& text) { waiting_ = text; }
    // Pane 1 gets its share of the bar's width.
    void UpdatePaneWidths();

protected:
    void DoUpdateStatusText(int number) override;

private:
    std::unique_ptr<velmora::access::StatusBarAccess> access_;
    wxString waiting_;
};
