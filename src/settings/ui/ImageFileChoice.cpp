/*
 * Gives the header, footer and watermark pages an image-file chooser and a drop-down list that
 * shows its chosen item as a tooltip. The chooser uses the sheet's chooseImageFile service when
 * one is set, and a file dialog otherwise.
 */
#include "settings/ui/ImageFileChoice.h"

#include "controls/ui/CQXFileDialog.h"
#include "controls/ui/FileDialogOptions.h"
#include "settings/ui/SettingsSheetHost.h"

namespace velmora {
namespace {
constexpr const char* kImageFilter =
    "All supported image files (*.jpg, *.jpeg *.jp2, *.jpf, *.tif, *.bmp, *.gif, *.png)|"
    "*.jpg;*.jpeg;*.jp2;*.jpf;*.tif;*.bmp;*.gif;*.png|Jpeg files (*.jpg, *jpeg)|*.jpg;*.jpeg|"
    "Jpeg2000 files (*.jp2, *.jpf)|*.jp2;*.jpf|TIFF files (*.tif)|*.tif|BMP files (*.bmp)|*.bmp|"
    "GIF files (*.gif)|*.gif|PNG files (*.png)|*.png||";
}  // namespace

wxString ChooseImageFile(wxWindow* page, SettingsSheetHost& host)
{
    // A set chooseImageFile service replaces the dialog entirely, and its result is returned as
    // is.
    if (host.Services().chooseImageFile)
        return host.Services().chooseImageFile(page);
    CQXFileDialog dialog(true, "jpg jpeg jp2 jpf tif bmp gif png", wxEmptyString,
                         OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kImageFilter, page);
    // The dialog is owned by the page's top-level window.
    dialog.SetOwnerWindow(wxGetTopLevelParent(page));
    // Cancel yields the empty string.
    return dialog.DoModal() == CQXFileDialog::IDOK ? dialog.GetChosenPath() : wxString();
}

TipChoice::TipChoice(wxWindow* parent, int id, std::initializer_list<wxString> items) : wxChoice(parent, id)
{
    for (const wxString& item : items)
        Append(item);
    // Skip lets any other handler of the same choice event still run after the tip is updated.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        UpdateTip();
        e.Skip();
    });
}

// Only the user's choice sends wxEVT_CHOICE; code that sets the selection itself must call this to
// update the tip.
void TipChoice::UpdateTip()
{
    int index = GetSelection();
    if (index == wxNOT_FOUND)
        UnsetToolTip();
    else
        SetToolTip(GetString(index));
}

}  // namespace velmora
