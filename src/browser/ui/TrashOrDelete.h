// Moving one file or folder to the trash after the user agreed to it; where its file
// system has no trash, the user is asked once more before it is deleted for good.
#pragma once
#include <wx/string.h>

class BrowserDialogs;
class wxWindow;

namespace velmora {
class Shell;

enum class DeleteOutcome {
    Deleted,   // in the trash, or deleted for good after the second question
    Declined,  // no trash, and the user kept the item: nothing to report
    Failed,    // *error names the item and says why
};

DeleteOutcome TrashOrDelete(Shell& shell, BrowserDialogs& dialogs, wxWindow* owner, const wxString& path,
                            wxString* error);

}  // namespace velmora
