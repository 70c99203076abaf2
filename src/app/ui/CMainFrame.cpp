#include "app/ui/CMainFrame.h"

#include "engine/ui/BuildWindow.h"

#include <wx/bookctrl.h>
#include <wx/combobox.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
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
#include "browser/ui/PaneFocus.h"
#include "app/ui/ToolbarImages.h"
#include "filelists/ui/BuildListDialogs.h"
#include "pdf/pdf.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "resources/ids.h"
#include "settings/ui/CPDFSettingsPropertySheet.h"
#include "tools/ui/CPDFToolsPropertySheet.h"

namespace {
// Which pane had the keyboard focus when the window was last deactivated.
int lastFocusedPane = ids::pane::kRightFileList;
// How often the status bar looks whether a reading waits on a folder that does not answer.
constexpr int kWaitWatchMs = 500;
}  // namespace

CMainFrame::CMainFrame(const MainFrameServices& services)
    : wxFrame(nullptr, wxID_ANY, kTitle, wxDefaultPosition, wxSize(1000, 700)), services_(services)
{
#ifdef __WXGTK__
    // Shown at once, not only after the window manager has told how wide its frame is:
    // that wait loses the window's position, and maps it so small that a window shown
    // maximised shrinks to that size when it is restored.
    m_deferShow = false;
#endif
    velmora::SettingsSheetServices sheetServices;
    sheetServices.currentFolder = [this]() { return rightList_ ? rightList_->GetCurrentFolder() : wxString(); };
    // The font lists offer TrueType fonts only.
    sheetServices.installedFonts = []() {
        std::vector<wxString> names;
        for (const std::string& family : velmora::pdf::ListTrueTypeFamilies())
            names.push_back(wxString::FromUTF8(family));
        return names;
    };
    settingsSheet_ = std::make_unique<CPDFSettingsPropertySheet>(*services_.profile, *services_.secrets,
                                                                 &CMainFrame::GetLastFocusedPane, sheetServices);
    settingsSheet_->LoadAllSettings();

    wxIcon icon;
    icon.CopyFromBitmap(velmora::DrawProgramIcon(32));
    SetIcon(icon);
    CreateTrayIcon();
    CreatePanes();
    CreateBars();
    CreateMenus();
    BindCommands();
    TrackWindowPlacement();
    ShowStatusTotals();
}

CMainFrame::~CMainFrame()
{
    // Not a child window (see CreateToolsSheet): it goes with the frame all the same.
    delete toolsSheet_;
    toolsSheet_ = nullptr;
    // A build whose checks had not answered: it never starts.
    checkedBuild_.reset();
    if (tray_)
        tray_->HideIcon();
    rebar_.reset();
}

int CMainFrame::GetLastFocusedPane()
{
    return lastFocusedPane;
}

int CMainFrame::GetLaunchMode() const
{
    return services_.app ? services_.app->GetLaunchMode() : ids::launch::kNormal;
}

wxSplitterWindow* CMainFrame::GetSplitter(int code) const
{
    if (code == kOuterSplitterCode)
        return outerSplitter_;
    return mainSplitter_;
}

void CMainFrame::CreateTrayIcon()
{
    // Drawn at each size a panel may ask for, so that none of them is a scaled copy.
    wxVector<wxBitmap> sizes;
    for (int size : {16, 22, 24, 32, 44, 48, 64, 96})
        sizes.push_back(velmora::DrawProgramIcon(size));
    tray_ = std::make_unique<CSystemTray>(wxBitmapBundle::FromBitmaps(sizes), "Velmora PDF Manager Standard",
                                          [this](int command) { return IsCommandEnabled(command); });
    tray_->SetTargetWnd(this);
}

CPDFToolsPropertySheet* CMainFrame::GetPDFToolsSheet()
{
    if (!toolsSheet_)
        CreateToolsSheet();
    return toolsSheet_;
}

void CMainFrame::CreateToolsSheet()
{
    // Made the first time a tool is opened, not with the main window: its five pages
    // took a fifth of the time to the first window, and many starts never open it.
    ToolPageServices services;
    services.lists.host = this;
    services.lists.pdfInfo = services_.pdfInfo;
    services.lists.shell = services_.shell;
    services.shell = services_.shell;
    services.driver = services_.toolDriver;
    // The sheet is a window of its own that lives as long as the main window. It has no
    // parent, so that minimising the main window or hiding it in the tray leaves it open.
    toolsSheet_ = new CPDFToolsPropertySheet(nullptr, services_.profile, services);
    toolsSheet_->LoadSettings("PDFTools\\General", "General");
}

void CMainFrame::CreatePanes()
{
    outerSplitter_ = new CDragDropSplitterWnd(this);
    mainSplitter_ = new CMainSplitterWnd(outerSplitter_);
    // The right-hand list first: the tree fills it as soon as it has a selection.
    rightList_ = new CRightFileListView(mainSplitter_, this, services_.shell, services_.profile, services_.pdfInfo,
                                        GetLaunchMode());
    treeView_ = new CLeftDirectoryTreeView(mainSplitter_, this, services_.shell);
    buildList_ = new CDragDropFileListView(outerSplitter_, this, services_.pdfInfo, services_.shell);
    rightList_->SetDragDropListView(buildList_);
    // What screen readers call the two lists.
    buildList_->GetListCtrl()->SetAccessibleName("Build list");
    // The splitters size the panes by their own rules, whatever the panes would like.
    for (wxWindow* pane : {static_cast<wxWindow*>(mainSplitter_), static_cast<wxWindow*>(treeView_),
                           static_cast<wxWindow*>(rightList_), static_cast<wxWindow*>(buildList_)})
        pane->SetMinSize(wxSize(1, 1));

    mainSplitter_->SplitVertically(treeView_, rightList_, 200);
    outerSplitter_->SplitHorizontally(mainSplitter_, buildList_, 200);
    // The splitter applies a position it was given before it had a size at its next
    // idle time; the rows are laid out again after that.
    outerSplitter_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this]() { ReLayoutRows(); });
    });
    // The outer splitter hands the focus to the build list, the main splitter to the
    // right-hand list.
    outerSplitter_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { buildList_->GetListCtrl()->SetFocus(); });
    mainSplitter_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { rightList_->GetListCtrl()->ListArea()->SetFocus(); });
}

void CMainFrame::CreateBars()
{
    rebar_ = std::make_unique<CSizableReBar>(this, outerSplitter_);
    buildToolBar_ = new CPDFBuildToolBar(this);
    folderToolBar_ = new CFolderToolBar(this);
    goToolBar_ = new CGoToolBar(this);
    addressBar_ = new CAddressBar(this, this);
    buildToolBar_->Init();
    folderToolBar_->Init();
    goToolBar_->Init();
    // The chevron offers cut-off drop-down buttons with their menus.
    for (CToolBarEx* toolbar : std::initializer_list<CToolBarEx*>{buildToolBar_, folderToolBar_, goToolBar_})
        toolbar->SetDropDownMenus([this](int command) { return MakeDropDownMenu(command); });
    rebar_->AddBar(buildToolBar_, "&PDF Build Toolbar", true, true);
    rebar_->AddBar(folderToolBar_, "&Folder Toolbar", true, true);
    rebar_->AddBar(addressBar_, "&Address Bar", true, true);
    rebar_->AddBar(goToolBar_, "&Go Button", false, true);

    statusBar_ = new CMainStatusBar(this);
    SetStatusBar(statusBar_);
    SetStatusBarPane(-1);
    waitWatch_ = std::make_unique<velmora::FolderWaitWatch>([this](const wxString& text) {
        statusBar_->SetWaiting(text);
        ShowStatusTotals();
    });
    waitWatch_->Start(kWaitWatchMs);
    rebar_->GetManager().Update();

    // F6 goes round the bars on top and the panes, in the order a person reads them;
    // Tab and Shift+Tab in a toolbar go on from it as F6 and Shift+F6 do.
    auto toolbar = [](CToolBarEx* bar) {
        return velmora::AreaCycle::Area{bar, [bar](bool forward) { return bar->Keyboard().Enter(forward); }};
    };
    areaCycle_ = std::make_unique<velmora::AreaCycle>(
        this, std::vector<velmora::AreaCycle::Area>{
                  toolbar(buildToolBar_),
                  toolbar(folderToolBar_),
                  {addressBar_, [this](bool) {
                       addressBar_->GetHistoryCombo()->SetFocus();
                       return true;
                   }},
                  toolbar(goToolBar_),
                  {treeView_, [this](bool) {
                       velmora::FocusTree(treeView_);
                       return true;
                   }},
                  {rightList_, [this](bool) {
                       velmora::FocusList(rightList_->GetListCtrl(), rightList_->GetListCtrl()->ListArea());
                       return true;
                   }},
                  {buildList_, [this](bool) {
                       velmora::FocusList(buildList_->GetListCtrl(), buildList_->GetListCtrl()->ListArea());
                       return true;
                   }},
              });
    for (CToolBarEx* bar : std::initializer_list<CToolBarEx*>{buildToolBar_, folderToolBar_, goToolBar_})
        bar->Keyboard().SetLeave([this](bool forward) { areaCycle_->Move(forward); });
}

void CMainFrame::DoGiveHelp(const wxString&, bool)
{
    ShowStatusTotals();
}

void CMainFrame::ShowMenuHelp(const wxString& text)
{
    // The file commands' help texts show while their item is highlighted; the bar
    // shows the totals again once none is.
    if (text.empty() || !statusBar_) {
        ShowStatusTotals();
        return;
    }
    statusBar_->SetStatusText(text, 0);
}

// ------------------------------------------------------------------ BuildListHost

void CMainFrame::UseBuildListAsBuildSource()
{
    rightList_->SetDragDropListView(buildList_);
    rightList_->SetBuildFromDragDropList(true);
    ShowStatusTotals();
}

void CMainFrame::ShowStatusTotals()
{
    if (!statusBar_ || !rightList_)
        return;
    statusBar_->ShowTotal(*rightList_);
    statusBar_->ShowSelected(*rightList_);
}

void CMainFrame::FocusNextPane(bool forward)
{
    velmora::FocusNeighbourPane(*this, velmora::Pane::BuildList, forward);
}

void CMainFrame::ClearOtherDragSourceFlags()
{
    rightList_->SetDragSource(false);
    buildList_->SetDragSource(false);
    if (!toolsSheet_)
        return;
    for (CToolPageBase* page : std::initializer_list<CToolPageBase*>{
             toolsSheet_->GetFileMergerPage(), toolsSheet_->GetFileSplitterPage(),
             toolsSheet_->GetPageExtractorPage(), toolsSheet_->GetPageRemoverPage()})
        page->GetSourceListView()->SetDragSource(false);
}

wxString CMainFrame::FolderShown() const
{
    return rightList_ ? rightList_->GetCurrentFolder() : wxString();
}

void CMainFrame::ToggleRecursiveBuild()
{
    ExecuteCommand(ids::kSubfolderSwitch);
}

void CMainFrame::StartShellInvokeBuild()
{
    ExecuteCommand(ids::kStartExplorerBuild);
}

void CMainFrame::CloseOnRefusedRequest()
{
    if (services_.app)
        services_.app->NoteFailedBuild();
    Close(true);
}

// ------------------------------------------------------------------ start-up

void CMainFrame::RestoreLayout(bool normalStart)
{
    velmora::Profile& profile = *services_.profile;
    InitAddressBar();
    RestoreViewMode();
    // After the view is chosen: the icon views show the rows in another window, and a
    // focus given to the hidden one would go to the first toolbar button instead.
    rightList_->GetListCtrl()->ListArea()->SetFocus();
    if (normalStart) {
        placementSection_ = velmora::kMainFrameSection;
        ApplyPlacement(velmora::LoadWindowPlacement(profile, placementSection_, velmora::kPlacementEntry));
        shellIntegration_ =
            velmora::LoadShellIntegration(profile, placementSection_, velmora::kShellIntegrationEntry);
    }
    RestoreToolBarStates();
    ApplyShowFoldersTree(folderToolBar_->LoadShowFolders(profile, velmora::kFoldersToolBarSection,
                                                         velmora::kShowFoldersTreeEntry));
    ApplyShowPdfOnly(folderToolBar_->LoadShowPdfOnly(profile, velmora::kFoldersToolBarSection,
                                                     velmora::kShowPdfFilesEntry));
}

void CMainFrame::InitAddressBar()
{
    // The last location, if it is still there; else the computer or the desktop. The
    // tree looks for it beside the window, which shows meanwhile.
    const wxString text = addressBar_->LoadHistory(*services_.profile);
    velmora::Shell* shell = services_.shell;
    treeView_->StartAt(text, shell ? shell->GetSpecialFolder(velmora::SpecialFolder::Desktop) : wxString(),
                       shell ? shell->GetSpecialFolder(velmora::SpecialFolder::Home) : wxString("/"));
}

void CMainFrame::RestoreViewMode()
{
    int mode = 0;
    rightList_->LoadViewMode(velmora::kMainFrameSection, "ViewMode", &mode);
    // 32816, 32818, 32820 and 32822 are icons, small icons, list and details; any
    // other value shows details.
    rightList_->SetViewStyle(static_cast<int>(static_cast<unsigned>(mode - 32816) / 2));
}

void CMainFrame::ApplyShowFoldersTree(int show)
{
    if (show) {
        folderToolBar_->CheckButton(ids::frame::kShowFolders, true);
        return;
    }
    if (mainSplitter_->IsSplit())
        mainSplitter_->Unsplit(treeView_);
}

void CMainFrame::ApplyShowPdfOnly(int show)
{
    folderToolBar_->CheckButton(ids::frame::kShowPdfOnly, show != 0);
}

void CMainFrame::StartShellBuild(const wxString& requestPath)
{
    rightList_->StartShellInvokeBuild(requestPath);
}

void CMainFrame::PrepareShellInvokeBuild(const CBuildingDlg& request, int launchMode)
{
    PrepareShellInvokeBuild(request.GetDestinationPdf(), launchMode);
}

void CMainFrame::PrepareShellInvokeBuild(const wxString& requestDestination, int launchMode)
{
    velmora::ApplyShellBuildOverride(*settingsSheet_->GetGeneralPage(), launchMode, requestDestination,
                                     &destinationOverride_);
}

// ------------------------------------------------------------------ placement

// The normal rectangle is kept as the window's position and the size of its inside:
// how wide the window manager's frame is becomes known only after the window is
// shown, so an outer size set at start-up would grow by the frame at every start.
wxRect CMainFrame::NormalRectNow() const
{
    return wxRect(GetPosition(), GetClientSize());
}

bool CMainFrame::KnowsItsPosition() const
{
    wxString backend = services_.displayBackend;
    if (backend.empty())
        backend = wxGetDisplayInfo().type == wxDisplayWayland ? "wayland" : "x11";
    return backend != "wayland";
}

void CMainFrame::TrackWindowPlacement()
{
    normalRect_ = NormalRectNow();
    auto track = [this](wxEvent& event) {
        if (!maximisingAtStart_ && !IsMaximized() && !IsIconized() && IsShown())
            normalRect_ = NormalRectNow();
        event.Skip();
    };
    Bind(wxEVT_SIZE, [track](wxSizeEvent& event) { track(event); });
    Bind(wxEVT_MOVE, [track](wxMoveEvent& event) { track(event); });
    Bind(wxEVT_MAXIMIZE, [this](wxMaximizeEvent& event) {
        maximisingAtStart_ = false;
        event.Skip();
    });
}

velmora::WindowPlacement CMainFrame::CurrentPlacement() const
{
    velmora::WindowPlacement placement;
    placement.showCmd = IsMaximized() ? velmora::kShowMaximized
                                      : (IsIconized() ? velmora::kShowMinimized : velmora::kShowNormal);
    wxPoint at = normalRect_.GetPosition();
    if (!KnowsItsPosition()) {
        // Only the size and the state are new; a window never placed before is saved
        // centred, as a first start shows it.
        const wxRect screen = wxGetClientDisplayRect();
        at = lastKnownPosition_.value_or(screen.GetPosition() + (screen.GetSize() - normalRect_.GetSize()) / 2);
    }
    placement.left = at.x;
    placement.top = at.y;
    placement.right = at.x + normalRect_.GetWidth();
    placement.bottom = at.y + normalRect_.GetHeight();
    return placement;
}

void CMainFrame::ApplyPlacement(const velmora::WindowPlacement& placement)
{
    if (placement.HasNormalRect()) {
        const wxRect rect(wxPoint(placement.left, placement.top), wxPoint(placement.right - 1, placement.bottom - 1));
        // A rectangle from another screen, or turned inside out, is not used.
        if (rect.GetWidth() > 0 && rect.GetHeight() > 0) {
            // Move() skips the position a window believes it has already, and a window
            // not yet shown believes it stands at 0, 0: the window manager would then
            // place a window saved at the top-left corner itself. A step aside first
            // makes the toolkit ask for the saved position in every case.
            if (GetPosition() == rect.GetPosition())
                Move(rect.GetPosition() + wxPoint(1, 1));
            Move(rect.GetPosition());
            SetClientSize(rect.GetSize());
            normalRect_ = rect;
            lastKnownPosition_ = rect.GetPosition();
        }
        Show();
        // A window saved minimised comes back as a normal window; a maximised one is
        // maximised over its normal rectangle, which restoring it brings back.
        if (placement.showCmd == velmora::kShowMaximized) {
            maximisingAtStart_ = true;
            Maximize();
        }
    } else {
        Centre();
        normalRect_ = NormalRectNow();
        Show();
    }
}

// ------------------------------------------------------------------ toolbar states and close

void CMainFrame::SaveToolBarStates()
{
    velmora::Profile& profile = *services_.profile;
    folderToolBar_->SaveShowFolders(profile);
    folderToolBar_->SaveShowPdfOnly(profile);
    buildToolBar_->SaveState(profile);
    folderToolBar_->SaveState(profile);
    goToolBar_->SaveState(profile);
}

void CMainFrame::RestoreToolBarStates()
{
    const velmora::Profile& profile = *services_.profile;
    buildToolBar_->RestoreState(profile);
    folderToolBar_->RestoreState(profile);
    goToolBar_->RestoreState(profile);
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // The run reads this window's lists and settings and brings it back at its end: the
    // window stays while a build runs, as the build's window holds it (Cancel ends it).
    if (building_ && event.CanVeto()) {
        event.Veto();
        if (buildWindow_ && buildWindow_->IsShown())
            buildWindow_->Raise();
        return;
    }
    velmora::Profile& profile = *services_.profile;
    if (addressBar_->GetHistoryCombo()->GetCount() > 0)
        addressBar_->SaveHistory(profile);
    SaveToolBarStates();
    rightList_->SaveViewMode();
    settingsSheet_->SaveAllSettings();
    settingsSheet_->TellPasswordProblem(this);
    if (!placementSection_.empty()) {
        shellIntegration_ = ShellIntegrationOnDisk();
        velmora::SaveShellIntegration(profile, placementSection_, velmora::kShellIntegrationEntry, shellIntegration_);
    }
    // A sheet never opened has changed none of its settings.
    if (toolsSheet_)
        toolsSheet_->SaveSettings();
    const velmora::WindowPlacement placement = CurrentPlacement();
    Hide();
    if (!placementSection_.empty())
        velmora::SaveWindowPlacement(profile, placementSection_, velmora::kPlacementEntry, placement);
    if (tray_)
        tray_->HideIcon();
    event.Skip();
}

int CMainFrame::Message(const wxString& text, const wxString& caption, long style)
{
    if (messageBox_)
        return messageBox_(text, caption, style);
    if (style & kRetryCancel) {
        // Two buttons, Retry (answered as wxYES) and Cancel (wxNO).
        wxMessageDialog box(this, text, caption, (style & ~kRetryCancel) | wxYES_NO);
        box.SetYesNoLabels("&Retry", "Cancel");
        return box.ShowModal() == wxID_YES ? wxYES : wxNO;
    }
    return wxMessageBox(text, caption, style, this);
}

void CMainFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (event.GetActive())
        return;
    if (rightList_->GetListCtrl()->HasFocus())
        lastFocusedPane = ids::pane::kRightFileList;
    else if (buildList_->GetListCtrl()->HasFocus())
        lastFocusedPane = ids::pane::kBuildList;
    else
        lastFocusedPane = ids::pane::kRightFileList;
}
