// The dialogs with which the build list adds files and folders: plain wx dialogs.
#pragma once
#include <functional>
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

// The file dialog and the folder dialog of wx. The file dialog opens in the folder files
// were last added from, or in the folder the right-hand list shows once the person has
// gone to another there since.
class WxBuildListDialogs : public BuildListDialogs {
public:
    // `shownFolder` tells the folder the right-hand list shows (empty: none).
    explicit WxBuildListDialogs(std::function<wxString()> shownFolder = {});
    std::vector<wxString> ChooseFiles(wxWindow* parent) override;
    wxString FolderToLookAt() const override;
    void FolderFound(const wxString& folder, bool there) override;
    wxString ChooseFolder(wxWindow* parent) override;

private:
    wxString ShownFolder() const { return shownFolder_ ? shownFolder_() : wxString(); }

    std::function<wxString()> shownFolder_;
    wxString lastFolder_;       // files were last added from
    wxString shownAtLastAdd_;   // the right-hand list's folder then
    wxString startFolder_;      // found there by the look beside the window
};
