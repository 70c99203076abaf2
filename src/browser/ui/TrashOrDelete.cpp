/*
 * Trashes the item first and deletes it for good only when the shell reports that there is no
 * trash and the user then confirms. The Shell's outcome picks the branch, and any failure text
 * goes to *error when the caller passes one.
 */
#include "browser/ui/TrashOrDelete.h"

#include <filesystem>

#include "browser/ui/BrowserDialogs.h"
#include "platform/Shell.h"

namespace velmora {

DeleteOutcome TrashOrDelete(Shell& shell, BrowserDialogs& dialogs, wxWindow* owner, const wxString& path,
                            wxString* error)
{
    wxString reason;
    switch (shell.MoveToTrash(path, &reason)) {
    case TrashOutcome::Trashed: return DeleteOutcome::Deleted;
    case TrashOutcome::Failed:
        if (error)
            *error = reason;
        return DeleteOutcome::Failed;
    case TrashOutcome::NoTrash: break;
    }
    if (!dialogs.ConfirmPermanentDelete(owner, path))
        return DeleteOutcome::Declined;
    std::error_code failed;
    // remove_all takes a folder together with its contents, and this overload reports failure
    // through `failed` instead of throwing.
    std::filesystem::remove_all(std::filesystem::path(path.fn_str().data()), failed);
    if (!failed)
        return DeleteOutcome::Deleted;
    if (error)
        *error = wxString::Format("\"%s\": %s", path, failed.message());
    return DeleteOutcome::Failed;
}

}  // namespace velmora
