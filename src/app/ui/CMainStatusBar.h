// The main window's status bar: the totals of the listed files on the left and of the
// selected ones on the right. Command prompts never show here; any other text is
// replaced by the totals.
#pragma once
#include <cstdint>

#include <wx/statusbr.h>

// The counts and sizes the status bar shows, as the current build source knows them.
class StatusTotalsSource {
public:
    virtual ~StatusTotalsSource() = default;
    virtual int GetFileCount() const = 0;
    virtual wxString GetTotalSizeText() const = 0;
    virtual int GetSelectedCount() const = 0;
    virtual wxString GetSelectedSizeText() const = 0;
};

class CMainStatusBar : public wxStatusBar {
public:
    explicit CMainStatusBar(wxWindow* parent);

    void ShowTotal(const StatusTotalsSource& list);
    void ShowSelected(const StatusTotalsSource& list);
    // Pane 1 gets its share of the bar's width.
    void UpdatePaneWidths();
};
