// After a termination signal (a log-out, a shutdown, `kill`) nothing may wait for a
// person: every modal box the program shows is closed as Cancel, innermost first, and
// none opens any more. A window that shows a running job (a tool run, a recursive
// reading, a search) is not closed under its worker: the job is cancelled and the
// window ends as the job does.
#pragma once
#include <vector>

#include <wx/modalhook.h>

class wxDialog;

namespace velmora {

// A modal window that ends by itself when its job ends.
class RunWindow {
public:
    // Cancels the job as its Cancel button would; called on the UI thread.
    virtual void CancelOnTermination() = 0;

protected:
    ~RunWindow() = default;
};

class TerminationDialogs : public wxModalDialogHook {
public:
    // Closes the innermost open modal dialog as Cancel (or cancels its job). Returns
    // true while any modal dialog is still open. Call on the UI thread after a
    // termination signal, again and again until it returns false.
    bool CloseInnermost();

protected:
    // After a termination signal a dialog is not shown: its ShowModal answers Cancel.
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<wxDialog*> open_;
    wxDialog* closing_ = nullptr;  // already told to close; waits for its Exit
};

}  // namespace velmora
