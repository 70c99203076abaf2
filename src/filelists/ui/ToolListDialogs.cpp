#include "filelists/ui/ToolListDialogs.h"

#include <wx/filefn.h>

#include "controls/ui/CFolderDialog.h"
#include "controls/ui/CQXFileDialog.h"
#include "controls/ui/FileDialogOptions.h"

namespace {
// The folder files were last added from, for every tool list of the process: the next
// "Add files" opens there rather than in the process's working folder.
wxString& LastFilesFolder()
{
    static wxString folder;
    return folder;
}
// The last folder found there by a look beside the window.
wxString& LastFolderFound()
{
    static wxString folder;
    return folder;
}
}  // namespace

wxString ToolListDialogs::FolderToLookAt() const
{
    return LastFilesFolder();
}

void ToolListDialogs::FolderFound(const wxString& folder, bool there)
{
    LastFolderFound() = there ? folder : wxString();
}

std::vector<wxString> ToolListDialogs::ChooseFiles(wxWindow* parent)
{
    CQXFileDialog dialog(true, "pdf", wxEmptyString,
                         velmora::OFN_HIDEREADONLY | velmora::OFN_ALLOWMULTISELECT | velmora::OFN_FILEMUSTEXIST |
                             velmora::OFN_EXPLORER,
                         "PDF files (*.pdf)|*.pdf||", parent);
    dialog.SetTitle("Add Files");
    if (!LastFilesFolder().empty() && LastFolderFound() == LastFilesFolder())
        dialog.SetInitialFolder(LastFilesFolder());
    if (dialog.DoModal() != CQXFileDialog::IDOK)
        return {};
    const wxArrayString& paths = dialog.GetChosenPaths();
    if (!paths.empty())
        LastFilesFolder() = wxPathOnly(paths.front());
    return std::vector<wxString>(paths.begin(), paths.end());
}

wxString ToolListDialogs::ChooseFolder(wxWindow* parent)
{
    CFolderDialog dialog("Select folder", wxEmptyString, parent,
                         CFolderDialog::BIF_RETURNONLYFSDIRS | CFolderDialog::BIF_EDITBOX |
                             CFolderDialog::BIF_NEWDIALOGSTYLE);
    if (dialog.DoModal() != CFolderDialog::IDOK || !wxDirExists(dialog.GetFolderPath()))
        return wxString();
    return dialog.GetFolderPath();
}
