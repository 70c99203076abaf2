#include "controls/ui/CFolderDialog.h"

#include <wx/dirdlg.h>

#include "controls/ui/ChooserThreads.h"

CFolderDialog::CFolderDialog(const wxString& title, const wxString& initialFolder, wxWindow* parent, unsigned flags)
    : title_(title), initial_(initialFolder.Left(kMaxPath)), parent_(parent), flags_(flags)
{
}

int CFolderDialog::DoModal()
{
    // The new dialog style lets the user make a new folder; the old one only picks.
    if (!velmora::ChooserMayOpen("folder chooser"))
        return IDCANCEL;
    long style = wxDD_DEFAULT_STYLE | ((flags_ & BIF_NEWDIALOGSTYLE) ? 0 : wxDD_DIR_MUST_EXIST);
    wxDirDialog dialog(parent_, title_, initial_, style);
    if (dialog.ShowModal() != wxID_OK)
        return IDCANCEL;
    chosen_ = dialog.GetPath().Left(kMaxPath);
    return IDOK;
}
