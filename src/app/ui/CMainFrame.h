// The explorer-like main window: the toolbars and the address bar as bands on top,
// the folder tree and the current folder's file list side by side, the drag-and-drop
// build list below, the status bar and the tray icon. It owns the settings, sends
// every command to the pane that does the work, starts builds and keeps its layout in
// the profile.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "app/DestinationOverride.h"
#include "app/MainFrameProfile.h"
#include "app/ui/AppAccess.h"
#include "app/ui/AreaCycle.h"
#include "app/ui/FolderWaitWatch.h"
#include "browser/ui/BrowserHost.h"
#include "engine/MainWindowAccess.h"
#include "filelists/ui/BuildListHost.h"
#include "platform/FileManagerActions.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/WindowReadings.h"

class CAddressBar;
class CDragDropFileListView;
class CLeftDirectoryTreeView;
class CRightFileListView;
class CDragDropSplitterWnd;
class CFolderToolBar;
class CGoToolBar;
class CMainSplitterWnd;
class CMainStatusBar;
class CPDFBuildToolBar;
class CPDFSettingsPropertySheet;
class CPDFToolsPropertySheet;
class CSizableReBar;
class CSystemTray;
class CToolBarEx;
class wxAuiToolBarEvent;
class wxMenu;
class wxSplitterWindow;

namespace velmora {
class BuildWindow;
class PdfInfoSource;
class Power;
class Profile;
class SecretBox;
class Shell;
class ToolDriver;
}  // namespace velmora

struct MainFrameServices {
    velmora::Profile* profile = nullptr;
    const velmora::SecretBox* secrets = nullptr;
    velmora::Shell* shell = nullptr;          // may be null
    velmora::Power* power = nullptr;          // may be null
    velmora::PdfInfoSource* pdfInfo = nullptr;  // may be null: no PDF facts
    // Runs the four PDF tools; may be null (the tools' Start does nothing). Lives
    // longer than the frame, whose child windows use it until they are destroyed.
    velmora::ToolDriver* toolDriver = nullptr;
    AppAccess* app = nullptr;
    // The display system's name ("x11", "wayland"); empty: the one the toolkit runs on.
    wxString displayBackend;
};

class CMainFrame : public wxFrame,
                   public BuildListHost,
                   public BrowserHost,
                   public velmora::MainWindowAccess {
public:
    static constexpr const char* kTitle = "Velmora PDF Manager (Standard Edition)";
    static constexpr int kOuterSplitterCode = 1528;
    static constexpr int kMainSplitterCode = 1530;
    // The band indices of the bars.
    enum Band { kBandPdfBuild, kBandFolder, kBandAddress, kBandGo };

    explicit CMainFrame(const MainFrameServices& services);
    ~CMainFrame() override;

    // ---- panes, bars and sheets
    CLeftDirectoryTreeView* GetLeftDirectoryTreeView() override { return treeView_; }
    CRightFileListView* GetRightFileListView() override { return rightList_; }
    CDragDropFileListView* GetDragDropFileListView() override { return buildList_; }
    CAddressBar* GetAddressBar() override { return addressBar_; }
    CMainSplitterWnd* GetMainSplitter() const { return mainSplitter_; }
    CDragDropSplitterWnd* GetOuterSplitter() const { return outerSplitter_; }
    // The outer splitter for 1528, the main splitter for any other code.
    wxSplitterWindow* GetSplitter(int code) const;
    // Made when first asked for (see CreateToolsSheet).
    CPDFToolsPropertySheet* GetPDFToolsSheet();
    CMainStatusBar* GetMainStatusBar() const { return statusBar_; }
    CFolderToolBar* GetFolderToolBar() const { return folderToolBar_; }
    CPDFBuildToolBar* GetPDFBuildToolBar() const { return buildToolBar_; }
    CGoToolBar* GetGoToolBar() const { return goToolBar_; }
    CSizableReBar& GetReBar() { return *rebar_; }
    static int GetLastFocusedPane();

    // ---- start-up (the application calls these by launch mode)
    // The saved layout; the placement and the integration flags only for a normal
    // start, which also shows the window.
    void RestoreLayout(bool normalStart);
    // A file manager build: the request goes to the right-hand list, which starts it;
    // a request that cannot be read closes the window.
    void StartShellBuild(const wxString& requestPath);
    // Saves the General page's destination values and sets those of the request.
    void PrepareShellInvokeBuild(const wxString& requestDestination, int launchMode);

    // The launcher that the file managers' actions run (commands 33788 and 33790).
    void SetExtensionLibraryPath(const wxString& path) { extensionLibraryPath_ = path; }

    // ---- commands
    // Runs a command as the menu, a toolbar or the tray does.
    void ExecuteCommand(int id);
    bool IsCommandChecked(int id) const;
    bool IsCommandEnabled(int id) const;
    // Which list a build reads: the one whose control holds the focus, or the one named.
    enum class BuildSourceChoice { kFocusedList, kRightList, kBuildList };
    void BuildFiles(bool all, BuildSourceChoice choice = BuildSourceChoice::kFocusedList);
    // The Go button's drop-down: one item per drive with its name and icon, command
    // 3000 + the drive's index; null when there are no drives.
    std::unique_ptr<wxMenu> MakeGoDriveMenu();
    // The menu of a toolbar button's drop-down arrow; null for a button without one.
    std::unique_ptr<wxMenu> MakeDropDownMenu(int command);
    bool IsBuilding() const { return building_; }
    bool IsBuildFromBuildList() const { return buildFromBuildList_; }
    bool IsBuildListOnly() const { return buildListOnly_; }
    bool IsFolderTreeShown() const;
    bool IsBrowserShown() const;
    bool IsBuildListShown() const;

    // Where message boxes go (a wx message box by default; tests record them). A
    // style with kRetryCancel asks Retry or Cancel, answered wxYES or wxNO.
    static constexpr long kRetryCancel = 0x40000000;
    using MessageBox = std::function<int(const wxString& text, const wxString& caption, long style)>;
    void SetMessageBox(MessageBox box) { messageBox_ = std::move(box); }

    // ---- BuildListHost and BrowserHost
    // Builds from the list whose control holds the focus (the Build menu).
    void StartBuild(bool allEntries);
    void StartBuildOfBuildList(bool allEntries) override;
    void StartBuildOfRightList(bool allFiles) override;
    void OpenSettings() override;
    void UseBuildListAsBuildSource() override;
    void ShowStatusTotals() override;
    void FocusNextPane(bool forward) override;
    void ClearOtherDragSourceFlags() override;
    wxString FolderShown() const override;
    void ToggleRecursiveBuild() override;
    void UpdateStatusBar() override { ShowStatusTotals(); }
    void ShowMenuHelp(const wxString& text) override;
    void PrepareShellInvokeBuild(const CBuildingDlg& request, int launchMode) override;
    void StartShellInvokeBuild() override;
    void CloseOnRefusedRequest() override;

    // ---- MainWindowAccess
    int GetLaunchMode() const override;
    bool IsRecursiveBuild() const override { return recursiveBuild_; }
    void MinimiseToTray() override;
    void RestoreFromTray() override;

    // ---- pane layout (also reached through commands 1208 to 1220)
    void OnShowFolders();
    void ReLayoutRows();
    void ToggleBrowser();
    void ToggleBuildList();
    void ShowBothPanes();

    // Command prompts never show in the status bar: it keeps the totals.
    void DoGiveHelp(const wxString& text, bool show) override;

private:
    void CreateBars();
    void CreatePanes();
    void CreateMenus();
    void CreateTrayIcon();
    void CreateToolsSheet();
    void BindCommands();
    void TrackWindowPlacement();

    // commands
    // The pane that last held the keyboard: where the focus goes when nothing else has it.
    wxWindow* LastFocusedPaneWindow() const;
    void SendToRightList(int command);
    void OnToolDropDown(wxAuiToolBarEvent& event);
    void ShowDropDownMenu(wxMenu& menu, wxAuiToolBarEvent& event);
    void OnGo();
    void OnGoDrive(int index);
    void NavigateTo(const wxString& path);
    void OnSettings();
    void OnHelpContents();
    // The help page found (empty when none): opened, or the window says why not.
    void OpenHelpPage(const wxString& helpFile);
    // True when the file manager's action is there to be switched.
    bool RegisterShellExtension(bool enable);
    velmora::FileManagerActionPlaces ActionPlaces() const;
    // Enabled when the actions are installed, else disabled.
    velmora::ShellIntegration ShellIntegrationOnDisk() const;
    void OnClose(wxCloseEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnActivate(wxActivateEvent& event);
    int Message(const wxString& text, const wxString& caption, long style);

    void ToggleRow(wxWindow* pane, int* keptBrowserHeight);

    // build start
    void ChooseBuildSource(BuildSourceChoice choice);
    bool ReadRecursivelyFirst(bool all);
    void RunBuildDialog(bool all);
    void BuildEnded(bool ranToItsEnd);

    // persistence
    wxRect NormalRectNow() const;
    // Whether the window can learn where it stands (a Wayland window cannot).
    bool KnowsItsPosition() const;
    velmora::WindowPlacement CurrentPlacement() const;
    void ApplyPlacement(const velmora::WindowPlacement& placement);
    void SaveToolBarStates();
    void RestoreToolBarStates();
    void ApplyShowFoldersTree(int show);
    void ApplyShowPdfOnly(int show);
    void InitAddressBar();
    void RestoreViewMode();
    void OnSortFile();

    MainFrameServices services_;
    std::unique_ptr<CPDFSettingsPropertySheet> settingsSheet_;
    CPDFToolsPropertySheet* toolsSheet_ = nullptr;
    CMainStatusBar* statusBar_ = nullptr;
    CPDFBuildToolBar* buildToolBar_ = nullptr;
    CFolderToolBar* folderToolBar_ = nullptr;
    CGoToolBar* goToolBar_ = nullptr;
    CAddressBar* addressBar_ = nullptr;
    std::unique_ptr<CSizableReBar> rebar_;
    CDragDropSplitterWnd* outerSplitter_ = nullptr;
    CMainSplitterWnd* mainSplitter_ = nullptr;
    CLeftDirectoryTreeView* treeView_ = nullptr;
    CRightFileListView* rightList_ = nullptr;
    CDragDropFileListView* buildList_ = nullptr;
    std::unique_ptr<CSystemTray> tray_;
    std::unique_ptr<velmora::FocusReturn> focusReturn_;
    std::unique_ptr<velmora::AreaCycle> areaCycle_;  // F6: toolbars and panes in turn
    // The Go button's drives: root path, display name and icon.
    struct GoDrive {
        wxString root;
        wxString name;
        wxBitmap icon;
    };
    std::vector<GoDrive> drives_;
    MessageBox messageBox_;

    wxString placementSection_;  // set only when a normal start loaded the placement
    wxRect normalRect_;
    // Where the window last stood as far as anyone knew: the saved position, kept when
    // the window cannot learn a new one.
    std::optional<wxPoint> lastKnownPosition_;
    // Set while a window that starts maximised waits for the window manager to maximise
    // it: where the window stands until then is not a place the user chose.
    bool maximisingAtStart_ = false;
    velmora::ShellIntegration shellIntegration_;
    wxString extensionLibraryPath_;
    velmora::DestinationOverride destinationOverride_;
    bool recursiveBuild_ = false;
    bool buildAll_ = true;
    bool building_ = false;
    wxWindow* buildWindow_ = nullptr;  // the running build's window
    // The build whose checks read the disk, then run: from its start to its end.
    std::unique_ptr<velmora::BuildWindow> checkedBuild_;
    // The look for the help page under way.
    velmora::WindowReadings helpLook_;
    // Says in the status bar which folder the person waits for while it does not answer.
    std::unique_ptr<velmora::FolderWaitWatch> waitWatch_;
    // The window went to the tray (hidden behind its icon) and is to come back from it.
    bool hiddenInTray_ = false;
    bool buildFromBuildList_ = false;
    bool showPdfOnly_ = false;
    bool showFolders_ = true;
    bool fullMode_ = true;
    bool browserOnly_ = false;
    bool buildListOnly_ = false;
    int keptTreeWidth_ = 0;
    int keptBrowserHeightForBrowser_ = 0;
    int keptBrowserHeightForBuildList_ = 0;
};
