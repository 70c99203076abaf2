// The main window's menus and the dispatch of every command to the pane that does the
// work, the toolbar drop-downs, the Go button, and the start of a build.
#include "app/ui/CMainFrame.h"
#include "browser/BrowserPaths.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/bookctrl.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "app/ui/CMainStatusBar.h"
#include "app/ui/CSizableReBar.h"
#include "app/ui/CSplitters.h"
#include "app/ui/CSystemTray.h"
#include "app/ui/MainToolBars.h"
#include "browser/ui/CAddressBar.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/CRightFileListView.h"
#include "engine/SettingsPagesValues.h"
#include "engine/ui/BuildWindow.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "platform/Shell.h"
#include "app/ui/MenuKeyHints.h"
#include "app/ui/ToolbarImages.h"
#include "platform/FileManagerActions.h"
#include "platform/XdgFolders.h"
#include "resources/ids.h"
#include "settings/ui/CPDFSettingsPropertySheet.h"
#include "tools/ui/CPDFToolsPropertySheet.h"

namespace f = ids::frame;

namespace {

// One entry of a menu: a command with its text, a separator (id 0), or a popup
// (id -1) with the entries that follow up to its end (id -2).
struct MenuEntry {
    int id;
    const char* text;
    bool check = false;
};
constexpr int kSeparator = 0;
constexpr int kPopup = -1;
constexpr int kEnd = -2;

const MenuEntry kMainMenu[] = {
    {kPopup, "&File"},
    {f::kMenuUpOneFolder, "&Up one folder\tBackspace"},
    {kSeparator, ""},
    {f::kMenuOpen, "&Open"},
    {f::kMenuSelectAll, "Select &all\tCtrl+A"},
    {f::kMenuRefresh, "R&efesh\tF5"},
    {kSeparator, ""},
    {f::kMenuMoveUp, "&Move up"},
    {f::kMenuMoveDown, "&Move down"},
    {f::kMenuRemove, "Rem&ove"},
    {kSeparator, ""},
    {f::kMenuDeleteFiles, "&Delete files\tDel"},
    {f::kMenuRenameFile, "&Rename file"},
    {kSeparator, ""},
    {kPopup, "&Sort by"},
    {32806, "&Name", true},
    {32808, "&Size", true},
    {32810, "&Type", true},
    {32812, "&Modified time", true},
    {32814, "&Rotation degree", true},
    {32813, "PDF &pages", true},
    {32815, "PDF &security status", true},
    {32915, "PDF &title", true},
    {32918, "PDF &author", true},
    {32921, "PDF &subject", true},
    {32925, "PDF &keywords", true},
    {kEnd, ""},
    {f::kMenuFilterOptions, "&Filter options..."},
    {kSeparator, ""},
    {ids::kAppExit, "E&xit"},
    {kEnd, ""},
    {kPopup, "&Build"},
    {f::kMenuBuildAll, "Build &all files to PDF"},
    {f::kMenuBuildSelected, "Build &selected files to PDF"},
    {kSeparator, ""},
    {ids::kSubfolderSwitch, "Enable &subfolders recursive building", true},
    {kEnd, ""},
    {kPopup, "&Options"},
    {f::kMenuSettings, "&Settings..."},
    {kSeparator, ""},
    {f::kMenuLoadSettings, "&Load settings..."},
    {f::kMenuSaveSettings, "S&ave settings..."},
    {kSeparator, ""},
    {f::kShellIntegrationOn, "&Enable creating PDF from the file manager (context menu)", true},
    {f::kShellIntegrationOff, "&Disable creating PDF from the file manager (context menu)", true},
    {kEnd, ""},
    {kPopup, "&View"},
    {f::kFullMode, "&Full mode", true},
    {kPopup, "&Compact mode"},
    {f::kBrowserOnly, "Show &file browser only", true},
    {f::kBuildListOnly, "Show &drag&&drop file list only", true},
    {kEnd, ""},
    {kSeparator, ""},
    {f::kMenuShowFoldersTree, "&Show folders tree", true},
    {f::kMenuShowPdfOnly, "Show &PDF files only", true},
    {kSeparator, ""},
    {f::kViewTiles, "&Tiles", true},
    {f::kViewList, "&List", true},
    {f::kViewDetails, "&Details", true},
    {kSeparator, ""},
    {ids::kStatusBar, "&Status &bar", true},
    {kEnd, ""},
    {kPopup, "&Tools"},
    {f::kToolMerger, "PDF &Merger..."},
    {f::kToolSplitter, "PDF &Splitter..."},
    {f::kToolExtractor, "PDF Page &Extractor..."},
    {f::kToolRemover, "PDF Page &Remover..."},
    {kSeparator, ""},
    {f::kToolFinder, "PDF &Doc Info Finder..."},
    {kEnd, ""},
    {kPopup, "&Help"},
    {f::kMenuHelpContents, "&Contents"},
    {f::kMenuOnlineHelp, "O&nline help..."},
    {kSeparator, ""},
    {f::kMenuHomePage, "&Home page"},
    {kSeparator, ""},
    {ids::kAppAbout, "&About..."},
    {kEnd, ""},
};

const MenuEntry kViewsMenu[] = {{f::kViewTiles, "&Tiles", true}, {f::kViewList, "&List", true},
                                {f::kViewDetails, "&Details", true}};
const MenuEntry kSortMenu[] = {
    {32806, "by &Name", true},           {32808, "by &Size", true},         {32810, "by &Type", true},
    {32812, "by &Modified time", true},  {32814, "by &Rotation degree", true}, {32813, "by PDF &pages", true},
    {32815, "by PDF &security status", true}, {32915, "by PDF &title", true}, {32918, "by PDF &author", true},
    {32921, "by PDF &subject", true},    {32925, "by PDF &keywords", true}};
const MenuEntry kFilterMenu[] = {{f::kMenuFilterOptions, "&Filter options..."}};
const MenuEntry kBuildMenu[] = {{f::kBuildAllChoice, "&All files to PDF", true},
                                {f::kBuildSelectedChoice, "&Selected files to PDF", true}};

// Fills `menu` from entries[at] on, up to the popup's end; returns the index after it.
std::size_t FillMenu(wxMenu& menu, const MenuEntry* entries, std::size_t count, std::size_t at)
{
    while (at < count && entries[at].id != kEnd) {
        const MenuEntry& entry = entries[at++];
        if (entry.id == kSeparator) {
            menu.AppendSeparator();
        } else if (entry.id == kPopup) {
            auto* popup = new wxMenu;
            at = FillMenu(*popup, entries, count, at) + 1;
            menu.AppendSubMenu(popup, entry.text);
        } else {
            velmora::AppendWithKeyHint(menu, entry.id, entry.text, entry.check);
        }
    }
    return at;
}

template <std::size_t N>
std::unique_ptr<wxMenu> MakeMenu(const MenuEntry (&entries)[N])
{
    auto menu = std::make_unique<wxMenu>();
    FillMenu(*menu, entries, N, 0);
    return menu;
}

// Commands the right-hand list carries out itself, under the same id, and commands
// that become another command of the list.
constexpr int kListCommands[] = {f::kMenuSelectAll, f::kMenuRefresh, f::kMenuDeleteFiles, f::kMenuRenameFile,
                                 f::kMenuOpen,      f::kListProperties, f::kListCopy,      f::kViewTiles,
                                 f::kViewSmallIcons, f::kViewList,   f::kViewDetails,     f::kMenuFilterOptions};
constexpr std::pair<int, int> kListAliases[] = {{f::kRefresh, ids::kRefreshFileList},
                                                {f::kSearchPdf, f::kListSearchPdf},
                                                {f::kMoveUp, ids::kRightListMoveUp},
                                                {f::kMoveDown, ids::kRightListMoveDown},
                                                {f::kRemove, ids::kRightListRemove}};
// Commands that are another command of the frame.
constexpr std::pair<int, int> kFrameAliases[] = {
    {f::kMenuUpOneFolder, f::kUpOneLevel}, {f::kMenuMoveUp, f::kMoveUp},   {f::kMenuMoveDown, f::kMoveDown},
    {f::kMenuRemove, f::kRemove},          {f::kMenuSettings, f::kSettings}, {f::kLoadSettingsButton, f::kMenuLoadSettings},
    {f::kSaveSettingsButton, f::kMenuSaveSettings}, {f::kHelp, f::kMenuHelpContents}, {f::kTrayAbout, ids::kAppAbout},
    {f::kTrayExit, ids::kAppExit}};

constexpr const char* kHelpFileName = "Velmora PDF Manager Std.html";
#ifndef VELMORA_HELP_FROM_PROGRAM
#define VELMORA_HELP_FROM_PROGRAM "../share/velmora-pdf-manager"
#endif
// Where the help page is, from the program's folder: beside it in the build folder, and
// in the data folder when installed.
constexpr const char* kHelpFolders[] = {"", VELMORA_HELP_FROM_PROGRAM "/"};
constexpr int kActionIconSize = 48;

template <typename Table>
int Lookup(const Table& table, int id)
{
    for (const auto& [from, to] : table)
        if (from == id)
            return to;
    return 0;
}

}  // namespace

void CMainFrame::CreateMenus()
{
    auto* bar = new wxMenuBar;
    std::size_t at = 0;
    const std::size_t count = std::size(kMainMenu);
    while (at < count) {
        const MenuEntry& popup = kMainMenu[at++];
        auto* menu = new wxMenu;
        at = FillMenu(*menu, kMainMenu, count, at) + 1;
        bar->Append(menu, popup.text);
    }
    SetMenuBar(bar);
}

void CMainFrame::BindCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { ExecuteCommand(event.GetId()); });
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        event.Enable(IsCommandEnabled(event.GetId()));
        if (event.IsCheckable())
            event.Check(IsCommandChecked(event.GetId()));
    });
    Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CMainFrame::OnToolDropDown, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_ICONIZE, &CMainFrame::OnIconize, this);
    // A hidden window (behind its tray icon, or closing) opens no help page looked for
    // before and shows no Properties box asked for before: those readings go with it.
    // A build the person started goes on.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            return;
        helpLook_.DropAll();
        rightList_->DropReadings();
        treeView_->DropReadings();
    });
    Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { LastFocusedPaneWindow()->SetFocus(); });
    // A dialog of ours disables the window, which loses its focused control; it gets it
    // back when the dialog closes.
    focusReturn_ = std::make_unique<velmora::FocusReturn>(this, [this] { return LastFocusedPaneWindow(); });
}

wxWindow* CMainFrame::LastFocusedPaneWindow() const
{
    if (GetLastFocusedPane() == ids::pane::kBuildList)
        return buildList_->GetListCtrl();
    return rightList_->GetListCtrl()->ListArea();
}

void CMainFrame::SendToRightList(int command)
{
    rightList_->ExecuteCommand(command);
}

void CMainFrame::OnSortFile()
{
    // A click on the sorted column's header reverses the sort; without one the name
    // column is clicked.
    int column = 0;
    for (int candidate = 0; candidate < static_cast<int>(std::size(f::kSortBy)); ++candidate) {
        if (rightList_->GetSortOrder(candidate) != -1) {
            column = candidate;
            break;
        }
    }
    rightList_->OnColumnClick(column);
}

void CMainFrame::ExecuteCommand(int id)
{
    if (!IsCommandEnabled(id))
        return;
    if (std::find(std::begin(kListCommands), std::end(kListCommands), id) != std::end(kListCommands) ||
        std::find(std::begin(f::kSortBy), std::end(f::kSortBy), id) != std::end(f::kSortBy)) {
        SendToRightList(id);
        return;
    }
    if (const int listCommand = Lookup(kListAliases, id)) {
        SendToRightList(listCommand);
        return;
    }
    if (const int frameCommand = Lookup(kFrameAliases, id)) {
        ExecuteCommand(frameCommand);
        return;
    }
    if (id >= ids::kGoDriveBase && id < ids::kGoDriveBase + f::kGoDriveCount) {
        OnGoDrive(id - ids::kGoDriveBase);
        return;
    }
    switch (id) {
    case f::kUpOneLevel: rightList_->OnKeyDownList(WXK_BACK, false); break;
    case f::kSortFile: OnSortFile(); break;
    case f::kShowFolders: OnShowFolders(); break;
    case f::kMenuShowFoldersTree:
        showFolders_ = folderToolBar_->IsButtonChecked(f::kShowFolders);
        folderToolBar_->CheckButton(f::kShowFolders, !showFolders_);
        ExecuteCommand(f::kShowFolders);
        break;
    case f::kFileFilter:
        SendToRightList(ids::kRefreshFileList);
        SendToRightList(ids::kRightListDropFiltered);
        break;
    case f::kShowPdfOnly:
        showPdfOnly_ = folderToolBar_->IsButtonChecked(f::kShowPdfOnly);
        rightList_->SetShowPdfOnly(showPdfOnly_);
        break;
    // The button may be out of sight behind its toolbar's chevron: the menu switches it.
    case f::kMenuShowPdfOnly:
        folderToolBar_->CheckButton(f::kShowPdfOnly, !folderToolBar_->IsButtonChecked(f::kShowPdfOnly));
        ExecuteCommand(f::kShowPdfOnly);
        break;
    case f::kViews: {
        std::unique_ptr<wxMenu> menu = MakeMenu(kViewsMenu);
        PopupMenu(menu.get());
        break;
    }
    case f::kBuild: BuildFiles(buildAll_); break;
    case f::kBuildAllChoice: buildAll_ = true; break;
    case f::kBuildSelectedChoice: buildAll_ = false; break;
    case f::kMenuBuildAll: StartBuild(true); break;
    case f::kMenuBuildSelected: StartBuild(false); break;
    case ids::kSubfolderSwitch: recursiveBuild_ = !recursiveBuild_; break;
    case f::kSettings: OnSettings(); break;
    case f::kMenuLoadSettings: settingsSheet_->LoadProjectCommand(this); break;
    case f::kMenuSaveSettings: settingsSheet_->SaveProjectCommand(this); break;
    case f::kMenuHelpContents: OnHelpContents(); break;
    // There is no web site to go to: the help that comes with the program stands in
    // for the online help, and "Home page" stays greyed.
    case f::kMenuOnlineHelp: OnHelpContents(); break;
    case f::kGo: OnGo(); break;
    case f::kFullMode:
        fullMode_ = true, browserOnly_ = false, buildListOnly_ = false;
        ShowBothPanes();
        break;
    case f::kBrowserOnly:
        fullMode_ = true;
        ShowBothPanes();
        browserOnly_ = true, buildListOnly_ = false, fullMode_ = false;
        ToggleBuildList();
        break;
    case f::kBuildListOnly:
        fullMode_ = true;
        ShowBothPanes();
        buildListOnly_ = true, browserOnly_ = false, fullMode_ = false;
        ToggleBrowser();
        break;
    case f::kToggleBuildList: ToggleBuildList(); break;
    case f::kToggleBrowser: ToggleBrowser(); break;
    case f::kReLayoutRows: ReLayoutRows(); break;
    case f::kShowBothPanes: ShowBothPanes(); break;
    case f::kTrayMinimise:
        focusReturn_->KeepWhileHidden();
        tray_->MinimiseToTray(this);
        hiddenInTray_ = !IsShown();
        tray_->SetMenuDefaultItem(f::kTrayRestore);
        break;
    case f::kTrayRestore:
        hiddenInTray_ = false;
        CSystemTray::MaximiseFromTray(this);
        tray_->SetMenuDefaultItem(f::kTrayMinimise);
        break;
    // The check marks show whether the actions are installed, whatever the switch did.
    case f::kShellIntegrationOn:
    case f::kShellIntegrationOff:
        RegisterShellExtension(id == f::kShellIntegrationOn);
        shellIntegration_ = ShellIntegrationOnDisk();
        break;
    case ids::kAppAbout:
        if (services_.app)
            services_.app->ShowAbout(this);
        break;
    case ids::kAppExit: Close(); break;
    case ids::kStatusBar:
        statusBar_->Show(!statusBar_->IsShown());
        SendSizeEvent();
        break;
    case f::kToolMerger:
    case f::kToolSplitter:
    case f::kToolExtractor:
    case f::kToolRemover:
    case f::kToolFinder: GetPDFToolsSheet()->OpenOnPage(id); break;
    default: break;
    }
}

bool CMainFrame::IsCommandChecked(int id) const
{
    switch (id) {
    case f::kFullMode: return fullMode_;
    case f::kBrowserOnly: return browserOnly_;
    case f::kBuildListOnly: return buildListOnly_;
    case f::kMenuShowFoldersTree: return folderToolBar_->IsButtonChecked(f::kShowFolders);
    case f::kMenuShowPdfOnly: return folderToolBar_->IsButtonChecked(f::kShowPdfOnly);
    // The two check buttons hold their own state; asking anyone else would undo a click.
    case f::kShowFolders:
    case f::kShowPdfOnly: return folderToolBar_->IsButtonChecked(id);
    case ids::kSubfolderSwitch: return recursiveBuild_;
    case f::kBuildAllChoice: return buildAll_;
    case f::kBuildSelectedChoice: return !buildAll_;
    // What is on disk: the user may have removed the actions' files by hand.
    case f::kShellIntegrationOn: return ShellIntegrationOnDisk().enabled != 0;
    case f::kShellIntegrationOff: return ShellIntegrationOnDisk().disabled != 0;
    case ids::kStatusBar: return statusBar_ && statusBar_->IsShown();
    default: break;
    }
    // View and sort marks come from the right-hand list.
    return rightList_->IsCommandChecked(id);
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    const bool hideToTray = settingsSheet_->GetGeneralPage()->GetHideMainWindowWhenMinimized() == 1;
    switch (id) {
    case f::kTrayMinimise: return hideToTray && IsShown();
    case f::kTrayRestore: return hideToTray && !IsShown();
    // Closing now would pull the windows from under a run that still needs them.
    case f::kTrayExit: return !building_ && !(toolsSheet_ && toolsSheet_->IsInModalStep());
    case f::kMenuHomePage: return false;
    default: return true;
    }
}

// ------------------------------------------------------------------ drop-downs

void CMainFrame::OnToolDropDown(wxAuiToolBarEvent& event)
{
    if (!event.IsDropDownClicked()) {
        event.Skip();
        return;
    }
    if (std::unique_ptr<wxMenu> menu = MakeDropDownMenu(event.GetToolId()))
        ShowDropDownMenu(*menu, event);
}

std::unique_ptr<wxMenu> CMainFrame::MakeDropDownMenu(int command)
{
    switch (command) {
    case f::kViews: return MakeMenu(kViewsMenu);
    case f::kSortFile: return MakeMenu(kSortMenu);
    case f::kFileFilter: return MakeMenu(kFilterMenu);
    case f::kBuild: return MakeMenu(kBuildMenu);
    case f::kGo: return MakeGoDriveMenu();
    default: return nullptr;
    }
}

void CMainFrame::ShowDropDownMenu(wxMenu& menu, wxAuiToolBarEvent& event)
{
    auto* toolbar = wxDynamicCast(event.GetEventObject(), wxAuiToolBar);
    if (!toolbar)
        return;
    // Under the button; the menu moves left by itself where the screen ends.
    const wxRect rect = event.GetItemRect();
    toolbar->SetToolSticky(event.GetToolId(), true);
    toolbar->PopupMenu(&menu, rect.GetBottomLeft());
    toolbar->SetToolSticky(event.GetToolId(), false);
}

namespace {
// A drive's themed icon at menu size; a plain disk when the theme has none.
wxBitmap DriveMenuIcon(const wxString& iconName)
{
    const wxSize size(16, 16);
    wxBitmap bitmap;
    if (!iconName.empty())
        bitmap = wxArtProvider::GetBitmap(iconName, wxART_MENU, size);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(wxART_HARDDISK, wxART_MENU, size);
    if (bitmap.IsOk() && bitmap.GetSize() != size)
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    return bitmap;
}
}  // namespace

std::unique_ptr<wxMenu> CMainFrame::MakeGoDriveMenu()
{
    // The drives are listed the first time the menu opens, from the table of mounts
    // alone: no mount is asked anything, so one that stopped answering holds nothing.
    if (drives_.empty() && services_.shell) {
        for (const velmora::MountInfo& mount : services_.shell->ListMounts())
            if (static_cast<int>(drives_.size()) < f::kGoDriveCount)
                drives_.push_back({mount.rootPath, mount.displayName, DriveMenuIcon(mount.iconName)});
    }
    if (drives_.empty())
        return nullptr;
    auto menu = std::make_unique<wxMenu>();
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        auto* item = new wxMenuItem(menu.get(), ids::kGoDriveBase + static_cast<int>(i), drives_[i].name);
        if (drives_[i].icon.IsOk())
            item->SetBitmap(drives_[i].icon);
        menu->Append(item);
    }
    return menu;
}

void CMainFrame::OnGoDrive(int index)
{
    if (index >= 0 && index < static_cast<int>(drives_.size()))
        NavigateTo(drives_[index].root);
}

void CMainFrame::NavigateTo(const wxString& path)
{
    rightList_->SetNavigationPath(path);
    treeView_->NavigateTo(path);
}

void CMainFrame::OnGo()
{
    CHistoryCombo* combo = addressBar_->GetHistoryCombo();
    combo->GoToTypedPath(velmora::NormaliseTypedPath(combo->GetValue()), [this](const wxString& message) {
        return Message(message, "Error", kRetryCancel | wxICON_ERROR) == wxYES;
    });
}

// ------------------------------------------------------------------ sheets, help, integration

void CMainFrame::OpenSettings()
{
    OnSettings();
}

void CMainFrame::OnSettings()
{
    settingsSheet_->DoModal(this);
    if (GetLaunchMode() == ids::launch::kExplorerSettings)
        Close(true);
}

void CMainFrame::OnHelpContents()
{
    const wxString folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_SEPARATOR);
    std::vector<wxString> candidates;
    for (const char* place : kHelpFolders) {
        wxFileName candidate(folder + place + kHelpFileName);
        candidate.Normalize(wxPATH_NORM_DOTS);
        candidates.push_back(candidate.GetFullPath());
    }
    // Looked for beside the window, as every file is; the page opens once found.
    helpLook_.DropAll();
    helpLook_.Start<wxString>(
        folder,
        [candidates](const velmora::ReadingsBesideWindow::Ticket& ticket) {
            for (const wxString& candidate : candidates)
                if (ticket.Wanted() && wxFileName::FileExists(candidate))
                    return candidate;
            return wxString();
        },
        [this](wxString helpFile) { OpenHelpPage(helpFile); });
}

void CMainFrame::OpenHelpPage(const wxString& helpFile)
{
    if (helpFile.empty() || !services_.shell) {
        Message("Can't find help file.", "Error", wxOK | wxICON_ERROR);
        return;
    }
    // The page is there but nothing opens it: the opener's reason names the page and
    // says why (no application for HTML files, say).
    wxString error;
    if (!services_.shell->OpenWithDefaultApplication(helpFile, &error))
        Message(error.empty() ? wxString::Format("\"%s\" cannot be opened.", helpFile) : error, "Error",
                wxOK | wxICON_ERROR);
}

velmora::FileManagerActionPlaces CMainFrame::ActionPlaces() const
{
    velmora::FileManagerActionPlaces places;
    places.dataHome = velmora::UserDataFolder().utf8_string();
    places.configHome = velmora::UserConfigFolder().utf8_string();
    places.launcher = std::string(extensionLibraryPath_.fn_str());
    for (const wxString& folder : velmora::SystemDataFolders())
        places.dataDirs.push_back(folder.utf8_string());
    return places;
}

velmora::ShellIntegration CMainFrame::ShellIntegrationOnDisk() const
{
    const bool installed = velmora::FileManagerActionsInstalled(ActionPlaces());
    return {installed ? 1 : 0, installed ? 0 : 1};
}

bool CMainFrame::RegisterShellExtension(bool enable)
{
    velmora::FileManagerActionPlaces places = ActionPlaces();
    places.iconPng = velmora::ProgramIconPng(kActionIconSize);
    const velmora::FileManagerActionOutcome outcome =
        enable ? velmora::InstallFileManagerActions(places) : velmora::RemoveFileManagerActions(places);
    const wxString verb = enable ? "Enable" : "Disable";
    if (outcome.Succeeded()) {
        Message(verb + " creating PDF from the file manager (Context Menu) successful.", "Build Settings",
                wxOK | wxICON_INFORMATION);
        return true;
    }
    wxString failed = verb + " creating PDF from the file manager (Context Menu) failed.\n";
    for (const std::string& failure : outcome.failures) failed += "\n" + wxString(failure.c_str(), *wxConvFileName);
    Message(failed, "Build Settings", wxOK | wxICON_ERROR);
    return false;
}

void CMainFrame::OnIconize(wxIconizeEvent& event)
{
    event.Skip();
    if (!event.IsIconized() || !tray_)
        return;
    if (settingsSheet_->GetGeneralPage()->GetHideMainWindowWhenMinimized() == 1) {
        tray_->ShowIcon();
        ExecuteCommand(f::kTrayMinimise);
    } else {
        tray_->HideIcon();
    }
}

void CMainFrame::MinimiseToTray()
{
    // A window that is not on the screen (a file manager's build never shows it) has
    // nothing to put away, and no icon of its own to show beside the build's.
    if (!IsShown() || !tray_)
        return;
    ExecuteCommand(f::kTrayMinimise);
}

void CMainFrame::RestoreFromTray()
{
    // Only a window that went to the tray or was minimised comes back: a file manager's
    // build leaves the window it never showed unseen.
    if (!hiddenInTray_ && !(IsShown() && IsIconized()))
        return;
    ExecuteCommand(f::kTrayRestore);
}

// ------------------------------------------------------------------ build start

void CMainFrame::StartBuild(bool allEntries)
{
    BuildFiles(allEntries);
}

void CMainFrame::StartBuildOfBuildList(bool allEntries)
{
    BuildFiles(allEntries, BuildSourceChoice::kBuildList);
}

void CMainFrame::StartBuildOfRightList(bool allFiles)
{
    BuildFiles(allFiles, BuildSourceChoice::kRightList);
}

void CMainFrame::BuildFiles(bool all, BuildSourceChoice choice)
{
    // The right-hand list reads its folder beside the window: a build of it starts once
    // every row is there, never from the rows read so far.
    if (rightList_->IsListing() && choice != BuildSourceChoice::kBuildList) {
        rightList_->WhenListed([this, all, choice] { BuildFiles(all, choice); });
        return;
    }
    ChooseBuildSource(choice);
    if (recursiveBuild_ && !ReadRecursivelyFirst(all))
        return;
    RunBuildDialog(all);
}

void CMainFrame::ChooseBuildSource(BuildSourceChoice choice)
{
    if (choice == BuildSourceChoice::kFocusedList)
        buildFromBuildList_ = !rightList_->GetListCtrl()->HasFocus() && buildList_->GetListCtrl()->HasFocus();
    else
        buildFromBuildList_ = choice == BuildSourceChoice::kBuildList;
    rightList_->SetBuildFromDragDropList(buildFromBuildList_);
    rightList_->SetDragDropListView(buildList_);
}

bool CMainFrame::ReadRecursivelyFirst(bool all)
{
    if (rightList_->GetCurrentFolder().empty()) {
        Message("Please select source image files or folders you want to convert.", "Building...",
                wxOK | wxICON_WARNING);
        return false;
    }
    rightList_->ReadRecursively(all);
    return true;
}

void CMainFrame::RunBuildDialog(bool all)
{
    // Asked again while the checks of a build read the disk: that build goes on.
    if (checkedBuild_)
        return;
    // Passwords the key cannot open stop a secured build as empty: the person hears why
    // first.
    settingsSheet_->TellPasswordProblem(this);
    velmora::BuildServices services{nullptr, &rightList_->GetBuildSource(), this, services_.shell, services_.power};
    checkedBuild_ = std::make_unique<velmora::BuildWindow>(nullptr, services,
                                                           velmora::CopySettingsPages(*settingsSheet_), all ? 1 : 0);
    // The window goes on answering while the checks read the disk beside it; the run,
    // as under a modal window, once they have passed.
    checkedBuild_->BeginBuild(
        [this] {
            building_ = true;
            buildWindow_ = checkedBuild_.get();
        },
        [this](int result) { BuildEnded(result == wxID_OK); });
}

void CMainFrame::BuildEnded(bool ranToItsEnd)
{
    building_ = false;
    buildWindow_ = nullptr;
    const int mode = GetLaunchMode();
    const bool fileManagersBuild = mode == ids::launch::kExplorerOneToOne || mode == ids::launch::kExplorerAllToOne;
    velmora::BuildWindow& window = *checkedBuild_;
    // Refused by a check, cancelled, failed (an output not written, the request changed
    // under the build) or a file left out: the file manager's launcher must not hear of
    // a success.
    if (fileManagersBuild && services_.app
        && (!ranToItsEnd || window.Engine().RunFailed() || window.Engine().LeftOutCount() > 0
            || window.Engine().GetRunControl().IsCancelled()))
        services_.app->NoteFailedBuild();
    // The window goes once its own call has returned.
    checkedBuild_.release()->Destroy();
    buildFromBuildList_ = false;
    rightList_->SetBuildFromDragDropList(false);
    ShowStatusTotals();
    if (fileManagersBuild) {
        velmora::RestoreDestinationOptions(*settingsSheet_->GetGeneralPage(), mode, destinationOverride_);
        Close(true);
    }
}
