// The dialogs with which the tool lists add PDF files and folders: the program's file
// dialog showing PDF files and its folder chooser.
#pragma once
#include "filelists/ui/BuildListDialogs.h"

class ToolListDialogs : public BuildListDialogs {
public:
    // `lastFolder` holds the folder files were last added from, shared by the lists that
    // are given the same one (the tools sheet keeps it in the profile); without one, the
    // process's own.
    explicit ToolListDialogs(wxString* lastFolder = nullptr);
    // Starts in the folder files were last added from, when its look found it there.
    std::vector<wxString> ChooseFiles(wxWindow* parent) override;
    wxString FolderToLookAt() const override;
    void FolderFound(const wxString& folder, bool there) override;
    // An existing folder, or empty.
    wxString ChooseFolder(wxWindow* parent) override;

private:
    wxString* lastFolder_;
    wxString found_;  // the last folder found there by a look beside the window
};
