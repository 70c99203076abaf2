/*
 * Holds the tool lists' file and folder choosers. The last folder files were added from is stored
 * either in a caller-owned string or in one process-wide string shared by every instance given
 * none. FolderFound records whether that folder was found to exist. ChooseFiles opens there only
 * when FolderFound confirmed the same folder.
 */
#include "filelists/ui/ToolListDialogs.h"

#include <wx/filefn.h>

#include "controls/ui/CFolderDialog.h"
#include "controls/ui/CQXFileDialog.h"
#include "controls/ui/FileDialogOptions.h"

namespace {
// The folder files were last added from, for the tool lists given none of their own:
// the next "Add files" opens there rather than in the process's working folder.
wxString& ProcessFilesFolder()
{
    static wxString folder;
    return folder;
}
}  // namespace

// A caller-given string must outlive this object, because only its address is kept.
ToolListDialogs::ToolListDialogs(wxString* lastFolder) : lastFolder_(lastFolder ? lastFolder : &ProcessFilesFolder())
{
}

wxString ToolListDialogs::FolderToLookAt() const
{
    return *lastFolder_;
}

void ToolListDialogs::FolderFound(const wxString& folder, bool there)
{
    // A folder that is not there leaves found_ empty, so the comparison in ChooseFiles fails.
    found_ = there ? folder : wxString();
}

std::vector<wxString> ToolListDialogs::ChooseFiles(wxWindow* parent)
{
    CQXFileDialog dialog(true, "pdf", wxEmptyString,
                         velmora::OFN_HIDEREADONLY | velmora::OFN_ALLOWMULTISELECT | velmora::OFN_FILEMUSTEXIST |
                             velmora::OFN_EXPLORER,
                         "PDF files (*.pdf)|*.pdf||", parent);
    dialog.SetTitle("Add Files");
    // For example, with a last folder of "/home/x/docs" and FolderFound("/home/x/docs", true), the
    // dialog opens there. After FolderFound(…, false), no initial folder is set.
    if (!lastFolder_->empty() && found_ == *lastFolder_)
        dialog.SetInitialFolder(*lastFolder_);
    if (dialog.DoModal() != CQXFileDialog::IDOK)
        return {};
    const wxArrayString& paths = dialog.GetChosenPaths();
    // The folder of the first chosen path becomes the last folder; a cancel leaves it unchanged.
    if (!paths.empty())
        *lastFolder_ = wxPathOnly(paths.front());
    return std::vector<wxString>(paths.begin(), paths.end());
}

wxString ToolListDialogs::ChooseFolder(wxWindow* parent)
{
    CFolderDialog dialog("Select folder", wxEmptyString, parent,
                         CFolderDialog::BIF_RETURNONLYFSDIRS | CFolderDialog::BIF_EDITBOX |
                             CFolderDialog::BIF_NEWDIALOGSTYLE);
    // Returns an empty string on cancel, or when the chosen path is not an existing directory.
    if (dialog.DoModal() != CFolderDialog::IDOK || !wxDirExists(dialog.GetFolderPath()))
        return wxString();
    return dialog.GetFolderPath();
}
