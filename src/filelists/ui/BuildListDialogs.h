// The dialogs with which the build list adds files and folders. The program's shared
// file and folder dialogs will stand behind this; until then plain wx dialogs do.
#pragma once
#include <vector>

#include <wx/string.h>

#include <wx/window.h>

class BuildListDialogs {
public:
    virtual ~BuildListDialogs() = default;
    // The chosen files; empty after Cancel.
    virtual std::vector<wxString> ChooseFiles(wxWindow* parent) = 0;
    // The folder the file chooser would start in, to be looked at beside the window
    // before ChooseFiles (empty when none); FolderFound hands over what the look found.
    virtual wxString FolderToLookAt() const { return wxString(); }
    virtual void FolderFound(const wxString& /*folder*/, bool /*there*/) {}
    // The chosen folder; empty after Cancel.
    virtual wxString ChooseFolder(wxWindow* parent) = 0;
};

// The file dialog and the folder dialog of wx.
class WxBuildListDialogs : public BuildListDialogs {
public:
    std::vector<wxString> ChooseFiles(wxWindow* parent) override;
    wxString ChooseFolder(wxWindow* parent) override;
};
