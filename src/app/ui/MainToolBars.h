// The main window's three toolbars: the PDF build toolbar, the folder toolbar (which
// also keeps its Show Folders and Show PDF Only buttons in the profile) and the Go
// button beside the address bar.
#pragma once
#include "app/ui/CToolBarEx.h"

class CPDFBuildToolBar : public CToolBarEx {
public:
    explicit CPDFBuildToolBar(wxWindow* parent);
};

class CGoToolBar : public CToolBarEx {
public:
    explicit CGoToolBar(wxWindow* parent);
};

class CFolderToolBar : public CToolBarEx {
public:
    explicit CFolderToolBar(wxWindow* parent);

    // The stored state (1 when the section or entry is missing: the tree is shown);
    // remembers where to save it.
    int LoadShowFolders(const velmora::Profile& profile, const wxString& section, const wxString& entry);
    int LoadShowPdfOnly(const velmora::Profile& profile, const wxString& section, const wxString& entry);
    // Write the buttons' pressed states where they were loaded from; nothing when they
    // were never loaded.
    void SaveShowFolders(velmora::Profile& profile);
    void SaveShowPdfOnly(velmora::Profile& profile);

private:
    int LoadButtonState(const velmora::Profile& profile, const wxString& section, const wxString& entry, int defaultValue,
                        wxString* keptEntry, int* state);
    void SaveButtonState(velmora::Profile& profile, int button, const wxString& entry, int* state);

    wxString section_;
    wxString showFoldersEntry_;
    wxString showPdfOnlyEntry_;
    int showFolders_ = 1;
    int showPdfOnly_ = 0;
};
