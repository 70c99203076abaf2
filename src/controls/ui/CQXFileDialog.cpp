/*
 * Shows the toolkit's file dialog through a replaceable chooser function. DoModal first checks
 * that threads are available, then disables the owner and builds the dialog from the translated
 * filter and style bits. It then loops until a path is accepted or the chooser reports a cancel.
 * For save dialogs it adds the default extension and asks before replacing a file that the
 * extended name points to. Afterwards it re-enables the owner and gives the focus back.
 */
#include "controls/ui/CQXFileDialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include "controls/ui/ChooserThreads.h"
#include "controls/ui/FileDialogOptions.h"

namespace {
CQXFileDialog::SystemChooser& ChooserSlot()
{
    // Empty until SetSystemChooser is called; an empty function means the real dialog is used.
    static CQXFileDialog::SystemChooser chooser;
    return chooser;
}
}  // namespace

void CQXFileDialog::SetSystemChooser(SystemChooser chooser) { ChooserSlot() = std::move(chooser); }

const CQXFileDialog::SystemChooser& CQXFileDialog::Chooser()
{
    // The real chooser: shows the dialog modally and returns false on any result but OK.
    static const SystemChooser shown = [](wxFileDialog& dialog, wxString* path) {
        if (dialog.ShowModal() != wxID_OK)
            return false;
        *path = dialog.GetPath();
        return true;
    };
    return ChooserSlot() ? ChooserSlot() : shown;
}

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
    if (!velmora::ChooserMayOpen("file chooser"))
        return IDCANCEL;
    // A weak reference, so the focus is not given back to a window destroyed while the dialog was
    // open.
    wxWeakRef<wxWindow> focused = wxWindow::FindFocus();
    wxWindow* owner = owner_.get();
    // Only an owner that was enabled is disabled here, so one the caller had already disabled
    // stays disabled afterwards.
    const bool disableOwner = owner && owner->IsEnabled();
    if (disableOwner)
        owner->Disable();

    wxFileDialog dialog(parent_, title_.empty() ? wxString(wxFileSelectorPromptStr) : title_, initialFolder_, fileName_,
                        velmora::FilterToWildcard(filter_), velmora::FileDialogStyle(open_, flags_));
    bool chosen = false;
    wxString typed;
    // A cancel ends the loop with chosen still false. A declined replace shows the dialog again.
    while (!chosen && Chooser()(dialog, &typed)) {
        const wxString path = open_ ? typed : velmora::WithDefaultExtension(typed, defaultExtension_);
        // The dialog asked about the name as typed; the extension added here can name
        // another file that exists. Declining shows the dialog again.
        if (!open_ && (flags_ & velmora::OFN_OVERWRITEPROMPT) && path != typed && wxFileName::Exists(path) &&
            !ConfirmReplace(path)) {
            // The dialog is shown again with the extended name filled in.
            dialog.SetPath(path);
            continue;
        }
        chosen = true;
        // Only an open dialog with multiple selection fills the list from the dialog. Otherwise
        // the list holds just the single path.
        if (open_ && (flags_ & velmora::OFN_ALLOWMULTISELECT))
            dialog.GetPaths(chosenPaths_);
        chosenPath_ = path;
        if (chosenPaths_.empty())
            chosenPaths_.push_back(chosenPath_);
    }

    // The weak reference is checked again because the owner may have been destroyed while the
    // dialog was shown.
    if (disableOwner && owner_)
        owner_->Enable();
    if (focused)
        focused->SetFocus();
    return chosen ? IDOK : IDCANCEL;
}

bool CQXFileDialog::ConfirmReplace(const wxString& path) const
{
    wxMessageDialog question(parent_,
                             wxString::Format("%s already exists.\nDo you want to replace it?",
                                              wxFileName(path).GetFullName()),
                             "Confirm Save As", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    // wxNO_DEFAULT makes No the default button, so Enter does not replace the file.
    return question.ShowModal() == wxID_YES;
}
