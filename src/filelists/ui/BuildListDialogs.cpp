#include "filelists/ui/BuildListDialogs.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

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
    "|All files (*.*)|*.*";

constexpr const char* kAddFolderTitle = "Add selected folder to drag&drop file list:";

}  // namespace

std::vector<wxString> WxBuildListDialogs::ChooseFiles(wxWindow* parent)
{
    wxFileDialog dialog(parent, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        velmora::FilterToWildcard(kAddFilesFilter),
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    wxArrayString paths;
    dialog.GetPaths(paths);
    return std::vector<wxString>(paths.begin(), paths.end());
}

wxString WxBuildListDialogs::ChooseFolder(wxWindow* parent)
{
    wxDirDialog dialog(parent, kAddFolderTitle, wxEmptyString, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}
