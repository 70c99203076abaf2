#include "app/ui/MainToolBars.h"

#include "platform/Profile.h"

namespace {
constexpr int kShowFoldersButton = 1010;
constexpr int kShowPdfOnlyButton = 1928;
}  // namespace

CPDFBuildToolBar::CPDFBuildToolBar(wxWindow* parent)
    : CToolBarEx(parent, velmora::PdfBuildToolbarDefinition(), velmora::ToolbarStrip::PdfBuild)
{
}

CGoToolBar::CGoToolBar(wxWindow* parent)
    : CToolBarEx(parent, velmora::GoToolbarDefinition(), velmora::ToolbarStrip::Go)
{
}

CFolderToolBar::CFolderToolBar(wxWindow* parent)
    : CToolBarEx(parent, velmora::FolderToolbarDefinition(), velmora::ToolbarStrip::Folder)
{
}

int CFolderToolBar::LoadShowFolders(const velmora::Profile& profile, const wxString& section, const wxString& entry)
{
    if (section.empty() || entry.empty())
        return 0;
    section_ = section;
    showFoldersEntry_ = entry;
    showFolders_ = profile.GetProfileInt(section, entry, 1);
    return showFolders_;
}

int CFolderToolBar::LoadShowPdfOnly(const velmora::Profile& profile, const wxString& section, const wxString& entry)
{
    if (section.empty() || entry.empty())
        return 0;
    section_ = section;
    showPdfOnlyEntry_ = entry;
    showPdfOnly_ = profile.GetProfileInt(section, entry, 0);
    return showPdfOnly_;
}

void CFolderToolBar::SaveShowFolders(velmora::Profile& profile)
{
    if (section_.empty() || showFoldersEntry_.empty())
        return;
    showFolders_ = IsButtonChecked(kShowFoldersButton) ? 1 : 0;
    profile.WriteProfileInt(section_, showFoldersEntry_, showFolders_);
}

void CFolderToolBar::SaveShowPdfOnly(velmora::Profile& profile)
{
    if (section_.empty() || showPdfOnlyEntry_.empty())
        return;
    showPdfOnly_ = IsButtonChecked(kShowPdfOnlyButton) ? 1 : 0;
    profile.WriteProfileInt(section_, showPdfOnlyEntry_, showPdfOnly_);
}
