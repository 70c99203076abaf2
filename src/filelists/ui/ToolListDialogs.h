// The dialogs with which the tool lists add PDF files and folders: the program's file
// dialog showing PDF files and its folder chooser.
#pragma once
#include "filelists/ui/BuildListDialogs.h"

class ToolListDialogs : public BuildListDialogs {
public:
    std::vector<wxString> ChooseFiles(wxWindow* parent) override;
    // An existing folder, or empty.
    wxString ChooseFolder(wxWindow* parent) override;
};
