// The window that shows a run: progress controls by id, messages, the questions of a
// run and its end. The engine's worker calls it; a window implementation forwards
// progress to the UI thread and blocks the worker only for the answer to a question.
#pragma once
#include <wx/string.h>

#include "settings/SettingsPage.h"  // MessageIcon

namespace velmora {

struct CheckBoxAnswer {
    bool yes = true;
    bool checked = false;
};

// The choices of the "Get New PDF File Name" dialog.
enum ExistingFilePolicy { kAutoRename = 0, kOverwrite = 1, kSkip = 2, kAskNewName = 3 };

struct NewNameRequest {
    wxString shownText;         // the destination's file name
    bool overwriteUnavailable = false;
    int choice = kAskNewName;   // preselected: the last choice of the run
    wxString newName;           // the last name entered in the run
};

struct NewNameAnswer {
    bool ok = false;            // false: cancelled
    int choice = kAskNewName;
    wxString newName;           // checked with CheckNewPdfFileName when choice is 3
};

// "Enter PDF File Password": a source PDF that did not open without its owner password.
struct OwnerPasswordRequest {
    wxString filePath;
};

struct OwnerPasswordAnswer {
    bool ok = false;                  // false: cancelled
    wxString password;                // checked with CheckOwnerPasswordEntry
    bool skipProtectedFiles = false;  // skip this and every later file that does not open
    bool setAsDefault = false;
};

class RunView {
public:
    virtual ~RunView() = default;

    virtual void SetProgressRange(int controlId, int maximum) = 0;
    virtual void SetProgressPos(int controlId, int position) = 0;
    virtual void SetText(int controlId, const wxString& text) = 0;
    // A path or file name shortened with an ellipsis to fit its control.
    virtual void SetPathText(int controlId, const wxString& text) = 0;

    virtual void ShowMessage(const wxString& text, const wxString& caption, MessageIcon icon) = 0;
    // Yes / No with the exclamation icon and a check box.
    virtual CheckBoxAnswer AskWithCheckBox(const wxString& text, const wxString& caption,
                                           const wxString& checkBoxText) = 0;
    virtual NewNameAnswer AskNewName(const NewNameRequest& request) = 0;
    virtual OwnerPasswordAnswer AskOwnerPassword(const OwnerPasswordRequest& request) = 0;

    // Background mode: the tray tip, and bringing the window back at the end.
    virtual void SetTrayTip(const wxString& tip) = 0;
    virtual void RestoreFromBackground() = 0;
    // The worker has finished every end step: the window may close.
    virtual void EndRun() = 0;
    // The checks that wait for a source list read by the worker have passed: a window
    // kept back until then so that a refused build shows only its message may show.
    virtual void ChecksPassed() {}
};

}  // namespace velmora
