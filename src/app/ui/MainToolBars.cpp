/*
 * Builds the three toolbars from their definitions and gives each an accessible name. The folder
 * toolbar also stores its Show Folders and Show PDF Only button states in the profile. A load
 * records the section and the entry name, and the matching save writes the button's pressed state
 * back there, so each save depends on an earlier successful load.
 */
#include "app/ui/MainToolBars.h"

#include "platform/Profile.h"

namespace {
// These are the button ids whose checked state SaveButtonState reads.
constexpr int kShowFoldersButton = 1010;
constexpr int kShowPdfOnlyButton = 1928;
}  // namespace

CPDFBuildToolBar::CPDFBuildToolBar(wxWindow* parent)
    : CToolBarEx(parent, velmora::PdfBuildToolbarDefinition(), velmora::ToolbarStrip::PdfBuild)
{
    SetAccessibleName("Build toolbar");
}

CGoToolBar::CGoToolBar(wxWindow* parent)
    : CToolBarEx(parent, velmora::GoToolbarDefinition(), velmora::ToolbarStrip::Go)
{
    SetAccessibleName("Go toolbar");
}

CFolderToolBar::CFolderToolBar(wxWindow* parent)
    : CToolBarEx(parent, velmora::FolderToolbarDefinition(), velmora::ToolbarStrip::Folder)
{
    SetAccessibleName("Folders toolbar");
}

int CFolderToolBar::LoadButtonState(const velmora::Profile& profile, const wxString& section, const wxString& entry,
                              int defaultValue, wxString* keptEntry, int* state)
{
    // When the section or entry is empty, the call returns 0 and stores nothing. A later save then
    // writes nothing unless an earlier load stored that entry.
    if (section.empty() || entry.empty())
        return 0;
    // Both buttons share one section_, so both saves write to the section of the latest successful
    // load.
    section_ = section;
    *keptEntry = entry;
    *state = profile.GetProfileInt(section, entry, defaultValue);
    return *state;
}

void CFolderToolBar::SaveButtonState(velmora::Profile& profile, int button, const wxString& entry, int* state)
{
    if (section_.empty() || entry.empty())
        return;
    *state = IsButtonChecked(button) ? 1 : 0;
    profile.WriteProfileInt(section_, entry, *state);
}

int CFolderToolBar::LoadShowFolders(const velmora::Profile& profile, const wxString& section, const wxString& entry)
{
    return LoadButtonState(profile, section, entry, 1, &showFoldersEntry_, &showFolders_);
}

int CFolderToolBar::LoadShowPdfOnly(const velmora::Profile& profile, const wxString& section, const wxString& entry)
{
    return LoadButtonState(profile, section, entry, 0, &showPdfOnlyEntry_, &showPdfOnly_);
}

void CFolderToolBar::SaveShowFolders(velmora::Profile& profile)
{
    SaveButtonState(profile, kShowFoldersButton, showFoldersEntry_, &showFolders_);
}

void CFolderToolBar::SaveShowPdfOnly(velmora::Profile& profile)
{
    SaveButtonState(profile, kShowPdfOnlyButton, showPdfOnlyEntry_, &showPdfOnly_);
}
