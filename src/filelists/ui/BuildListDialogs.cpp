/*
 * Implements the build list's file and folder choosers with wx dialogs. The file chooser remembers
 * two things: the folder files were last added from, and the folder the right-hand list showed at
 * that moment. FolderToLookAt offers the remembered folder only while the shown folder is still
 * the same; otherwise it offers the shown folder. The caller checks that folder beside the window
 * and hands the result to FolderFound. That result sets the start folder for the next ChooseFiles
 * only, which consumes it.
 */
#include "filelists/ui/BuildListDialogs.h"

#include <wx/dirdlg.h>
#include <wx/filefn.h>

#include <utility>

#include "controls/ui/CQXFileDialog.h"
#include "controls/ui/ChooserThreads.h"
#include "controls/ui/FileDialogOptions.h"

namespace {

constexpr const char* kAddFilesFilter =
    "All supported files (*.pdf, *.jpg, *.jpeg *.jp2, *.jpf, *.tif, *.tiff, *.bmp, *.gif, *.png)"
    "|*.pdf;*.jpg;*.jpeg;*.jp2;*.jpf;*.tif;*.tiff;*.bmp;*.gif;*.png"
    "|PDF files (*.pdf)|*.pdf"
    "|Jpeg files (*.jpg, *jpeg)|*.jpg;*.jpeg"
    "|Jpeg2000 files (*.jp2, *.jpf)|*.jp2;*.jpf"
    "|TIFF files (*.tif, *.tiff)|*.tif;*.tiff"
    "|BMP files (*.bmp)|*.bmp"
    "|GIF files (*.gif)|*.gif"
    "|PNG files (*.png)|*.png"
    "|All files (*.*)|*.*||";

constexpr const char* kAddFilesTitle = "Add Files";
constexpr const char* kAddFolderTitle = "Add selected folder to drag&drop file list:";

}  // namespace

WxBuildListDialogs::WxBuildListDialogs(std::function<wxString()> shownFolder) : shownFolder_(std::move(shownFolder))
{
}

wxString WxBuildListDialogs::FolderToLookAt() const
{
    const wxString shown = ShownFolder();
    // Example: files were added from folder A while the list showed B. While it still shows B, A
    // is offered; once it shows C, C is offered. Before any add, the shown folder is offered.
    return !lastFolder_.empty() && shown == shownAtLastAdd_ ? lastFolder_ : shown;
}

void WxBuildListDialogs::FolderFound(const wxString& folder, bool there)
{
    // A folder the look did not find is not kept, so the chooser gets no start folder.
    startFolder_ = there ? folder : wxString();
}

std::vector<wxString> WxBuildListDialogs::ChooseFiles(wxWindow* parent)
{
    CQXFileDialog dialog(true, wxEmptyString, wxEmptyString,
                         velmora::OFN_HIDEREADONLY | velmora::OFN_ALLOWMULTISELECT | velmora::OFN_FILEMUSTEXIST |
                             velmora::OFN_EXPLORER,
                         kAddFilesFilter, parent);
    dialog.SetTitle(kAddFilesTitle);
    // Only a folder the look beside the window found just now.
    dialog.SetInitialFolder(std::exchange(startFolder_, wxString()));
    if (dialog.DoModal() != CQXFileDialog::IDOK)
        return {};
    const wxArrayString& paths = dialog.GetChosenPaths();
    // A chosen list with no paths leaves both remembered folders as they were.
    if (!paths.empty()) {
        // The folder of the first chosen path is remembered, together with what the right-hand
        // list shows now, for FolderToLookAt.
        lastFolder_ = wxPathOnly(paths.front());
        shownAtLastAdd_ = ShownFolder();
    }
    return std::vector<wxString>(paths.begin(), paths.end());
}

wxString WxBuildListDialogs::ChooseFolder(wxWindow* parent)
{
    if (!velmora::ChooserMayOpen("folder chooser"))
        return wxString();
    wxDirDialog dialog(parent, kAddFolderTitle, wxEmptyString, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}
