// The program's open and save dialog: takes the caller's flags as they are, keeps an
// owner window disabled while it is shown, and keeps the chosen path.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>

class wxFileDialog;
class wxWindow;

class CQXFileDialog {
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    // `filter` is "|"-separated and ends in "||"; `flags` are OFN_ flags.
    CQXFileDialog(bool openDialog, const wxString& defaultExtension, const wxString& fileName, unsigned flags,
                  const wxString& filter, wxWindow* parent);

    // How the system dialog is shown and what was typed into it: true with the path when
    // the user confirmed it. Tests answer here instead of the toolkit's dialog; an empty
    // chooser restores the real one.
    using SystemChooser = std::function<bool(wxFileDialog& dialog, wxString* path)>;
    static void SetSystemChooser(SystemChooser chooser);

    // The window that takes no input while the dialog is shown (default: the parent).
    void SetOwnerWindow(wxWindow* owner) { owner_ = owner; }
    // The dialog's title, saying what it does (default: the toolkit's "Select a file").
    void SetTitle(const wxString& title) { title_ = title; }
    // The folder the dialog opens in (default: the toolkit's choice).
    void SetInitialFolder(const wxString& folder) { initialFolder_ = folder; }

    // IDOK when the user chose a file, else IDCANCEL (the chosen path is then empty).
    int DoModal();
    wxString GetChosenPath() const { return chosenPath_; }
    // Every chosen file of a multiple selection, as full paths.
    const wxArrayString& GetChosenPaths() const { return chosenPaths_; }

private:
    static const SystemChooser& Chooser();
    bool ConfirmReplace(const wxString& path) const;

    bool open_;
    wxString defaultExtension_;
    wxString fileName_;
    wxString initialFolder_;
    wxString title_;
    unsigned flags_;
    wxString filter_;
    wxWindow* parent_;
    wxWeakRef<wxWindow> owner_;
    wxString chosenPath_;
    wxArrayString chosenPaths_;
};
