// The questions and messages of the browser's panes. Window tests answer them from a
// script instead of showing modal boxes.
#pragma once
#include <vector>

#include <wx/string.h>

class CFileFilterDlg;
class wxWindow;

class BrowserDialogs {
public:
    virtual ~BrowserDialogs() = default;
    // A message box with wx style flags; returns wxID_OK, wxID_CANCEL, wxID_YES or wxID_NO.
    virtual int ShowMessage(wxWindow* owner, const wxString& text, const wxString& caption, long style) = 0;
    // "Path ... is not accessible" with Retry and Cancel; true for Retry.
    virtual bool AskRetry(wxWindow* owner, const wxString& text, const wxString& caption) = 0;
    // Asks before moving the files to the trash.
    virtual bool ConfirmTrash(wxWindow* owner, const std::vector<wxString>& paths) = 0;
    // Asks before deleting a file for good where its file system has no trash.
    virtual bool ConfirmPermanentDelete(wxWindow* owner, const wxString& path) = 0;
    // The file filter dialog; wxID_OK or wxID_CANCEL.
    virtual int ShowFileFilter(CFileFilterDlg& dialog, wxWindow* owner) = 0;
};

class WxBrowserDialogs : public BrowserDialogs {
public:
    int ShowMessage(wxWindow* owner, const wxString& text, const wxString& caption, long style) override;
    bool AskRetry(wxWindow* owner, const wxString& text, const wxString& caption) override;
    bool ConfirmTrash(wxWindow* owner, const std::vector<wxString>& paths) override;
    bool ConfirmPermanentDelete(wxWindow* owner, const wxString& path) override;
    int ShowFileFilter(CFileFilterDlg& dialog, wxWindow* owner) override;
};
