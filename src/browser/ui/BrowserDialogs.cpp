/*
 * The wxWidgets implementation of the browser's questions. Each method builds a wxMessageDialog,
 * or uses the given filter dialog, shows it modally and turns the button pressed into the return
 * value.
 */
#include "browser/ui/BrowserDialogs.h"

#include <wx/msgdlg.h>

#include "filelists/ui/CFileFilterDlg.h"

int WxBrowserDialogs::ShowMessage(wxWindow* owner, const wxString& text, const wxString& caption, long style)
{
    wxMessageDialog box(owner, text, caption, style);
    return box.ShowModal();
}

bool WxBrowserDialogs::AskRetry(wxWindow* owner, const wxString& text, const wxString& caption)
{
    wxMessageDialog box(owner, text, caption, wxOK | wxCANCEL | wxICON_ERROR);
    // The OK button is relabelled Retry, so wxID_OK stands for Retry.
    box.SetOKCancelLabels("&Retry", "Cancel");
    return box.ShowModal() == wxID_OK;
}

bool WxBrowserDialogs::ConfirmTrash(wxWindow* owner, const std::vector<wxString>& paths)
{
    // A single path is named in quotes; two or more are given only as a count.
    const wxString text = paths.size() == 1
                              ? wxString::Format("Are you sure you want to move \"%s\" to the trash?", paths[0])
                              : wxString::Format("Are you sure you want to move these %zu items to the trash?",
                                                 paths.size());
    wxMessageDialog box(owner, text, "Move to Trash", wxYES_NO | wxICON_QUESTION);
    return box.ShowModal() == wxID_YES;
}

bool WxBrowserDialogs::ConfirmPermanentDelete(wxWindow* owner, const wxString& path)
{
    const wxString text = wxString::Format(
        "\"%s\" cannot be moved to the trash.\nDo you want to delete it permanently?", path);
    // wxNO_DEFAULT makes No the default button, so pressing Enter does not delete anything.
    wxMessageDialog box(owner, text, "Delete", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    return box.ShowModal() == wxID_YES;
}

int WxBrowserDialogs::ShowFileFilter(CFileFilterDlg& dialog, wxWindow* owner)
{
    // Returns whatever the dialog's own DoModal returns.
    return dialog.DoModal(owner);
}
