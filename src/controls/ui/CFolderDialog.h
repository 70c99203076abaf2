// The folder chooser: a modal folder dialog that opens on an initial folder and keeps
// the chosen folder's path.
#pragma once
#include <wx/string.h>

class wxWindow;

class CFolderDialog {
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    // Flags as callers pass them; BIF_NEWDIALOGSTYLE offers a "new folder" button.
    static constexpr unsigned BIF_RETURNONLYFSDIRS = 0x1;
    static constexpr unsigned BIF_STATUSTEXT = 0x4;
    static constexpr unsigned BIF_EDITBOX = 0x10;
    static constexpr unsigned BIF_NEWDIALOGSTYLE = 0x40;
    // Longest folder path the dialog keeps (characters).
    static constexpr size_t kMaxPath = 2047;

    CFolderDialog(const wxString& title, const wxString& initialFolder, wxWindow* parent, unsigned flags);

    // IDOK with the folder in GetFolderPath, or IDCANCEL.
    int DoModal();
    const wxString& GetFolderPath() const { return chosen_; }
    const wxString& GetInitialFolder() const { return initial_; }

private:
    wxString title_;
    wxString initial_;
    wxString chosen_;
    wxWindow* parent_;
    unsigned flags_;
};
