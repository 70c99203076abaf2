#include "controls/ui/CQXFileDialog.h"

#include <wx/filedlg.h>
#include <wx/window.h>

#include "controls/ui/FileDialogOptions.h"

CQXFileDialog::CQXFileDialog(bool openDialog, const wxString& defaultExtension, const wxString& fileName,
                             unsigned flags, const wxString& filter, wxWindow* parent)
    : open_(openDialog),
      defaultExtension_(defaultExtension),
      fileName_(fileName),
      flags_(flags),
      filter_(filter),
      parent_(parent),
      owner_(parent)
{
}

int CQXFileDialog::DoModal()
{
    chosenPath_.clear();
    chosenPaths_.clear();
    wxWeakRef<wxWindow> focused = wxWindow::FindFocus();
    wxWindow* owner = owner_.get();
    const bool disableOwner = owner && owner->IsEnabled();
    if (disableOwner)
        owner->Disable();

    wxFileDialog dialog(parent_, wxFileSelectorPromptStr, wxEmptyString, fileName_,
                        velmora::FilterToWildcard(filter_), velmora::FileDialogStyle(open_, flags_));
    const bool chosen = dialog.ShowModal() == wxID_OK;
    if (chosen) {
        if (open_ && (flags_ & velmora::OFN_ALLOWMULTISELECT))
            dialog.GetPaths(chosenPaths_);
        chosenPath_ = open_ ? dialog.GetPath() : velmora::WithDefaultExtension(dialog.GetPath(), defaultExtension_);
        if (chosenPaths_.empty())
            chosenPaths_.push_back(chosenPath_);
    }

    if (disableOwner && owner_)
        owner_->Enable();
    if (focused)
        focused->SetFocus();
    return chosen ? IDOK : IDCANCEL;
}
