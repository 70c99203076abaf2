// The main window: its bars, panes and menus, the pane layout modes, the layout it
// keeps in the profile, and builds started from it.
#include "app/ui/CMainFrame.h"
#include "browser/ui/CLeftDirectoryTreeView.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/wx.h>

#include "../../settings/FakeSecretBox.h"
#include "FrameFixture.h"
#include "app/ui/CMainStatusBar.h"
#include "app/ui/CSizableReBar.h"
#include "app/ui/CSplitters.h"
#include "app/ui/CSystemTray.h"
#include "app/ui/MainToolBars.h"
#include "browser/ui/CAddressBar.h"
#include "browser/ui/CRightFileListView.h"
#include "browser/ui/CShellFolderTreeCtrl.h"
#include "controls/ui/CQXFileDialog.h"
#include "engine/EnginePdfInfoSource.h"
#include "fixtures/Fixtures.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "platform/Power.h"
#include "platform/Profile.h"
#include "platform/ReadingLanes.h"
#include "resources/ids.h"
#include "support/ui/UserInput.h"
#include "tools/ui/CPDFToolsPropertySheet.h"
#include <wx/notebook.h>
#include "app/MainFrameProfile.h"
#include "app/ToolbarButtons.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "filelists/ui/CFileFilterDlg.h"
#include "support/TempDir.h"

namespace {

namespace f = ids::frame;
using velmora::test::DialogAnswers;
using velmora::test::FakeApp;
using velmora::test::Middle;
using velmora::test::Settle;
using velmora::test::ShowAndFocus;
using velmora::test::UserInput;
using velmora::test::WaitUntil;
using velmora::test::WhenModalLoopRuns;

// A click on a toolbar button, as a person makes it.
void ClickTool(UserInput& in, CToolBarEx* toolbar, int command)
{
    in.Click(toolbar, Middle(toolbar->GetToolRect(command)));
}

// A shell whose type name of one path, asked beside the window, waits until released:
// a Properties reading of that path is held there.
class HeldTypeNameShell : public velmora::FakeShell {
public:
    void Hold(const wxString& path)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = path;
        entered_ = released_ = false;
    }
    wxString GetTypeName(const wxString& path) const override
    {
        if (!wxThread::IsMain()) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (path == held_) {
                entered_ = true;
                changed_.notify_all();
                changed_.wait(lock, [this] { return released_; });
            }
        }
        return FakeShell::GetTypeName(path);
    }
    bool WaitEntered()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return entered_; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    ~HeldTypeNameShell() override { Release(); }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    wxString held_;
    mutable bool entered_ = false;
    bool released_ = false;
};

class MainFrameTest : public testing::Test, protected velmora::test::FrameDoubles {
protected:
    CMainFrame* Open(int launchMode = ids::launch::kNormal)
    {
        app.launchMode = launchMode;
        MainFrameServices services = Services();
        services.pdfInfo = pdfInfo;
        if (frameShell)
            services.shell = frameShell;
        auto* frame = new CMainFrame(services);
        frame->SetMessageBox([this](const wxString& text, const wxString&, long) {
            frameMessages.push_back(text);
            return wxCANCEL;
        });
        frame->RestoreLayout(launchMode == ids::launch::kNormal);
        // The tree goes to the start folder once its way is read beside the window.
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return !frame->GetLeftDirectoryTreeView()->IsStarting(); }, 10000));
        frame->Show();
        wxYield();
        return frame;
    }
    void CloseFrame(CMainFrame* frame)
    {
        EXPECT_TRUE(frame->Close(true));
        wxYield();
    }
    // What an earlier run left in the profile: the window's show command and its
    // normal (not maximised) rectangle.
    void SavePlacement(int showCmd, const wxRect& normal)
    {
        velmora::WindowPlacement placement;
        placement.showCmd = showCmd;
        placement.left = normal.GetLeft();
        placement.top = normal.GetTop();
        placement.right = normal.GetRight() + 1;
        placement.bottom = normal.GetBottom() + 1;
        velmora::SaveWindowPlacement(profile, velmora::kMainFrameSection, velmora::kPlacementEntry, placement);
    }
    wxRect SavedNormalRect()
    {
        const velmora::WindowPlacement placement =
            velmora::LoadWindowPlacement(profile, velmora::kMainFrameSection, velmora::kPlacementEntry);
        return wxRect(wxPoint(placement.left, placement.top), wxPoint(placement.right - 1, placement.bottom - 1));
    }
    int SavedShowCommand()
    {
        return profile.GetProfileInt(velmora::kMainFrameSection, "Position_showCmd", -1);
    }

    velmora::test::TempDir homes;
    velmora::test::XdgHomes xdgHomes{homes.path()};
    velmora::PdfInfoSource* pdfInfo = nullptr;  // none: the lists show no PDF facts
    velmora::Shell* frameShell = nullptr;        // none: the doubles' shell
    std::vector<wxString> frameMessages;
};

TEST_F(MainFrameTest, OpensWithBarsPanesAndMenusAndCloses)
{
    CMainFrame* frame = Open();
    EXPECT_EQ(frame->GetTitle(), CMainFrame::kTitle);
    EXPECT_EQ(frame->GetOuterSplitter()->GetWindow1(), frame->GetMainSplitter());
    EXPECT_EQ(frame->GetOuterSplitter()->GetWindow2(), frame->GetDragDropFileListView());
    EXPECT_EQ(frame->GetMainSplitter()->GetWindow2(), frame->GetRightFileListView());
    EXPECT_EQ(frame->GetSplitter(f::kOuterSplitterCode), frame->GetOuterSplitter());
    EXPECT_EQ(frame->GetSplitter(f::kMainSplitterCode), frame->GetMainSplitter());
    EXPECT_EQ(frame->GetReBar().GetBandCount(), 4);
    // Until the user drags the bar the browser has three quarters of the height.
    const int height = frame->GetOuterSplitter()->GetClientSize().GetHeight();
    EXPECT_NEAR(frame->GetOuterSplitter()->GetSashPosition(), height * 3 / 4, 2);

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetMenuCount(), 6u);
    EXPECT_EQ(bar->GetLabel(f::kBuildListOnly), "Show &drag&&drop file list only");
    EXPECT_EQ(bar->GetLabel(ids::kSubfolderSwitch), "Enable &subfolders recursive building");

    // The status bar keeps the totals whatever prompt is offered.
    wxStatusBar* status = frame->GetStatusBar();
    EXPECT_EQ(status->GetStatusText(0), "Total 0 bytes in 0 file");
    frame->DoGiveHelp("Up one level", true);
    EXPECT_EQ(status->GetStatusText(1), "Selected 0 bytes in 0 file");
    CloseFrame(frame);
}

// At the size the window first opens with, the build list shows, heading and all, the
// columns a build is checked with: which file, its size and type, when it changed, the
// rotation it gets and where it lies.
TEST_F(MainFrameTest, AtTheFirstSizeTheBuildListShowsTheColumnsABuildIsCheckedWith)
{
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    CDragDropFileListCtrl* list = frame->GetDragDropFileListView()->GetListCtrl();
    const int visible = list->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    const char* const checked[] = {"Name", "Size", "Type", "Last Modified", "Rotation Degree", "Source File Location"};
    int right = 0;
    for (int column = 0; column < static_cast<int>(std::size(checked)); ++column) {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        ASSERT_TRUE(list->GetColumn(column, heading));
        EXPECT_EQ(heading.GetText(), checked[column]);
        const int width = list->GetColumnWidth(column);
        right += width;
        EXPECT_LE(right, visible) << checked[column] << " ends past the list's right edge at " << right;
        EXPECT_LE(list->GetTextExtent(checked[column]).x + 16, width) << checked[column] << "'s heading is cut";
    }
    CloseFrame(frame);
}

// At the size the window first opens with, the right-hand list shows, heading and all,
// the columns every file has: its name, size, type, when it changed and its rotation.
TEST_F(MainFrameTest, AtTheFirstSizeTheRightListShowsTheColumnsEveryFileHas)
{
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    CRightFileListCtrl* list = frame->GetRightFileListView()->GetListCtrl();
    const int visible = list->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    const char* const shown[] = {"Name", "Size", "Type", "Last Modified", "Rotation Degree"};
    int right = 0;
    for (int column = 0; column < static_cast<int>(std::size(shown)); ++column) {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        ASSERT_TRUE(list->GetColumn(column, heading));
        EXPECT_EQ(heading.GetText(), shown[column]);
        const int width = list->GetColumnWidth(column);
        right += width;
        EXPECT_LE(right, visible) << shown[column] << " ends past the list's right edge at " << right;
        EXPECT_LE(list->GetTextExtent(shown[column]).x + 16, width) << shown[column] << "'s heading is cut";
    }
    CloseFrame(frame);
}

TEST_F(MainFrameTest, LayoutRoundTripThroughTheProfile)
{
    CMainFrame* frame = Open();
    EXPECT_TRUE(frame->IsFolderTreeShown());
    EXPECT_TRUE(frame->GetFolderToolBar()->IsButtonChecked(f::kShowFolders));
    frame->ExecuteCommand(f::kMenuShowFoldersTree);  // hides the tree
    EXPECT_FALSE(frame->IsFolderTreeShown());
    frame->GetFolderToolBar()->CheckButton(f::kShowPdfOnly, true);
    frame->GetFolderToolBar()->SetTextOptions(2);
    frame->GetGoToolBar()->SetCurrentCommands({0, f::kGo});
    // The window manager may still answer an earlier request of the window's and undo
    // this one: ask again until it holds.
    bool resized = false;
    for (int tries = 0; tries < 3 && !resized; ++tries) {
        frame->SetSize(wxRect(30, 40, 800, 600));
        resized = WaitUntil([&] { return frame->GetSize() == wxSize(800, 600); }, 2000);
    }
    ASSERT_TRUE(resized);
    const wxSize inside = frame->GetClientSize();
    CloseFrame(frame);

    EXPECT_EQ(profile.GetProfileInt("Folders Tool Bar", "Show Folders Tree", -1), 0);
    EXPECT_EQ(profile.GetProfileInt("Folders Tool Bar", "Show PDF Files", -1), 1);
    EXPECT_TRUE(profile.HasEntry("FolderToolBarState", "ToolbarStateInfo"));
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "Position_showCmd", -1), 1);
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "ShellIntegrate_Enabled", -1), 0);  // nothing installed
    EXPECT_GT(profile.GetProfileInt("Main Frame", "Position_rcNormalPosition.right", 0), 0);

    frame = Open();
    EXPECT_FALSE(frame->IsFolderTreeShown());
    EXPECT_FALSE(frame->GetFolderToolBar()->IsButtonChecked(f::kShowFolders));
    EXPECT_TRUE(frame->GetFolderToolBar()->IsButtonChecked(f::kShowPdfOnly));
    EXPECT_EQ(frame->GetFolderToolBar()->GetTextOptions(), 2);
    EXPECT_EQ(frame->GetGoToolBar()->GetCurrentCommands(), (std::vector<int>{0, f::kGo}));
    EXPECT_TRUE(WaitUntil([&] { return frame->GetClientSize() == inside; }));

    // The first show in the process gives the tree a quarter of the splitter.
    frame->ExecuteCommand(f::kShowFolders);
    EXPECT_TRUE(frame->IsFolderTreeShown());
    EXPECT_EQ(frame->GetMainSplitter()->GetSashPosition(), frame->GetMainSplitter()->GetSize().GetWidth() / 4);
    EXPECT_EQ(app.shown, 1);
    CloseFrame(frame);
}

TEST_F(MainFrameTest, AShellStartWritesNoPlacementAndADamagedLayoutIsIgnored)
{
    profile.WriteProfileBinary("PDFBuildToolBarState", "ToolbarStateInfo", {1, 2, 3});
    CMainFrame* frame = Open(ids::launch::kExplorerSettings);
    EXPECT_EQ(frame->GetPDFBuildToolBar()->GetTextOptions(), 1);
    EXPECT_EQ(frame->GetPDFBuildToolBar()->GetCurrentCommands().size(), 7u);
    CloseFrame(frame);
    EXPECT_FALSE(profile.HasEntry("Main Frame", "Position_showCmd"));
    EXPECT_FALSE(profile.HasEntry("Main Frame", "ShellIntegrate_Enabled"));
    EXPECT_TRUE(profile.HasEntry("Folders Tool Bar", "Show Folders Tree"));
}

TEST_F(MainFrameTest, AGoneStartFolderGivesTheDesktopAndNoViewModeGivesDetails)
{
    velmora::test::TempDir dir;
    const wxString desktop = wxString::FromUTF8(dir.path().string());
    shell.specialFolders[velmora::SpecialFolder::Desktop] = desktop;
    profile.WriteProfileString("Address Bar", "MRU List", wxString::FromUTF8((dir / "gone").string()));
    // A layout of the text option alone keeps the buttons and takes the option.
    profile.WriteProfileBinary("GoToolBarState", "ToolbarStateInfo", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    DialogAnswers answers;
    CMainFrame* frame = Open();
    EXPECT_EQ(frame->GetRightFileListView()->GetNavigationPath(), desktop);
    EXPECT_TRUE(frame->IsCommandChecked(f::kViewDetails));
    EXPECT_FALSE(frame->IsCommandChecked(f::kViewTiles));
    EXPECT_EQ(frame->GetGoToolBar()->GetTextOptions(), 0);
    EXPECT_EQ(frame->GetGoToolBar()->GetCurrentCommands(), (std::vector<int>{f::kGo}));
    CloseFrame(frame);
}

TEST_F(MainFrameTest, AStartFolderHoldingAFifoNamedLikeAPdfShowsTheWindowAndTheFacts)
{
    velmora::test::TempDir dir;
    velmora::test::WritePdf((dir / "good.pdf").string());
    const std::filesystem::path fifo = dir / "x.pdf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    profile.WriteProfileString("Address Bar", "MRU List", wxString::FromUTF8(dir.path().string()));
    shell.mounts = {{"File System", "/", "Local Disk", "drive-harddisk", 0, 9000}};
    velmora::EnginePdfInfoSource facts;
    pdfInfo = &facts;

    // A reader still waiting on the FIFO after the grace time is freed by opening its
    // other end, so the old fault fails the test instead of hanging it.
    std::atomic<bool> opened{false}, freed{false};
    std::thread watch([&] {
        for (int i = 0; i < 500 && !opened; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (!opened) {
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                freed = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    CMainFrame* frame = Open();
    velmora::FolderListing& listing = frame->GetRightFileListView()->GetListing();
    EXPECT_TRUE(WaitUntil([&] { return listing.GetCount() >= 2; }, 30000));
    opened = true;
    watch.join();
    EXPECT_FALSE(freed) << "the window waited on the FIFO";

    // The facts are read beside the window and fill in as they come.
    std::map<wxString, wxString> security;
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (int row = 0; row < listing.GetCount(); ++row)
                security[listing.GetItem(row).name] = listing.GetItem(row).Pdf().securityText;
            return !security["good.pdf"].empty() && !security["x.pdf"].empty();
        },
        30000));
    EXPECT_EQ(security["good.pdf"], "Unprotected");
    EXPECT_EQ(security["x.pdf"], "Can't Access PDF");
    CloseFrame(frame);
}

// The build list's Add files (Ctrl+F) opens its chooser in the folder the right-hand
// list shows, then in the folder files were last added from, not in the program's
// working folder.
TEST_F(MainFrameTest, AddFilesOpensInTheShownFolderThenInTheLastOneUsed)
{
    velmora::test::TempDir dir;
    std::filesystem::create_directories(dir / "shown");
    std::filesystem::create_directories(dir / "scans");
    std::ofstream(dir / "shown" / "a.pdf") << "x";
    std::ofstream(dir / "scans" / "b.pdf") << "x";
    const wxString shown = wxString::FromUTF8((dir / "shown").string());
    const wxString scans = wxString::FromUTF8((dir / "scans").string());
    profile.WriteProfileString("Address Bar", "MRU List", shown);
    shell.mounts = {{"File System", "/", "Local Disk", "drive-harddisk", 0, 9000}};
    std::vector<wxString> openedIn;
    CQXFileDialog::SetSystemChooser([&](wxFileDialog& dialog, wxString* path) {
        openedIn.push_back(dialog.GetDirectory());
        *path = scans + "/b.pdf";
        return true;
    });
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    EXPECT_TRUE(WaitUntil([&] { return frame->GetRightFileListView()->GetCurrentFolder() == shown; }, 20000));
    wxWindow* list = frame->GetDragDropFileListView()->GetListCtrl();
    UserInput in;
    in.Click(list, wxPoint(list->GetClientSize().x / 2, list->GetClientSize().y / 2));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == list; }));
    for (std::size_t times = 1; times <= 2; ++times) {
        in.Key('F', wxMOD_CONTROL);
        EXPECT_TRUE(WaitUntil([&] { return openedIn.size() == times; })) << times;
    }
    CQXFileDialog::SetSystemChooser({});
    EXPECT_EQ(openedIn, (std::vector<wxString>{shown, scans}));
    CloseFrame(frame);
}

TEST_F(MainFrameTest, SortFileReversesTheSortedColumn)
{
    velmora::test::TempDir dir;
    for (const char* name : {"a.jpg", "b.jpg"})
        std::ofstream(dir / name) << "x";
    CMainFrame* frame = Open();
    CRightFileListView* list = frame->GetRightFileListView();
    list->FillFromFolder(wxString::FromUTF8(dir.path().string()));
    ASSERT_TRUE(WaitUntil([&] { return !list->IsListing(); }));  // read beside the window
    const int byName = list->GetSortOrder(velmora::kRightName);
    frame->ExecuteCommand(f::kSortFile);
    EXPECT_EQ(list->GetSortOrder(velmora::kRightName), byName == -1 ? 1 : 1 - byName);
    frame->ExecuteCommand(f::kSortBy[velmora::kRightPdfTitle]);
    ASSERT_NE(list->GetSortOrder(velmora::kRightPdfTitle), -1);
    EXPECT_TRUE(frame->IsCommandChecked(f::kSortBy[velmora::kRightPdfTitle]));
    const int order = list->GetSortOrder(velmora::kRightPdfTitle);
    frame->ExecuteCommand(f::kSortFile);
    EXPECT_EQ(list->GetSortOrder(velmora::kRightPdfTitle), 1 - order);
    CloseFrame(frame);
}

TEST_F(MainFrameTest, ViewModesHideAndBringBackPanesAndBands)
{
    CMainFrame* frame = Open();
    CSizableReBar& rebar = frame->GetReBar();

    frame->ExecuteCommand(f::kBuildListOnly);
    EXPECT_FALSE(frame->IsBrowserShown());
    EXPECT_TRUE(frame->IsBuildListShown());
    EXPECT_TRUE(frame->IsBuildListOnly());
    EXPECT_FALSE(rebar.IsBandShown(CMainFrame::kBandAddress));
    EXPECT_TRUE(rebar.IsBandShown(CMainFrame::kBandPdfBuild));

    frame->ExecuteCommand(f::kFullMode);
    EXPECT_TRUE(frame->IsBrowserShown());
    EXPECT_TRUE(frame->IsBuildListShown());
    EXPECT_TRUE(rebar.IsBandShown(CMainFrame::kBandFolder));
    const int total = frame->GetOuterSplitter()->GetClientSize().GetHeight();
    EXPECT_GE(frame->GetOuterSplitter()->GetSashPosition(), total / 4 - 2);

    frame->ExecuteCommand(f::kBrowserOnly);
    frame->ExecuteCommand(f::kBrowserOnly);
    EXPECT_FALSE(frame->IsBuildListShown());
    EXPECT_TRUE(frame->IsBrowserShown());
    EXPECT_TRUE(rebar.IsBandShown(CMainFrame::kBandGo));
    EXPECT_TRUE(frame->IsCommandChecked(f::kBrowserOnly));
    EXPECT_FALSE(frame->IsCommandChecked(f::kFullMode));
    CloseFrame(frame);
}

TEST_F(MainFrameTest, BandMenuListsBandsLockAndCustomize)
{
    CMainFrame* frame = Open();
    CSizableReBar& rebar = frame->GetReBar();
    std::unique_ptr<wxMenu> menu = rebar.BuildBandMenu(frame->GetFolderToolBar());
    EXPECT_TRUE(menu->FindItem(f::kFolderToolBar));
    EXPECT_TRUE(menu->IsChecked(f::kFolderToolBar));
    EXPECT_TRUE(menu->FindItem(CSizableReBar::kLockCommand));
    EXPECT_TRUE(menu->FindItem(velmora::kCustomizeCommand));
    EXPECT_FALSE(rebar.BuildBandMenu(frame->GetAddressBar())->FindItem(velmora::kCustomizeCommand));

    rebar.RunBandMenuCommand(f::kFolderToolBar, nullptr);
    EXPECT_FALSE(rebar.IsBandShown(CMainFrame::kBandFolder));
    rebar.RunBandMenuCommand(f::kFolderToolBar, nullptr);
    EXPECT_TRUE(rebar.IsBandShown(CMainFrame::kBandFolder));
    EXPECT_TRUE(rebar.GetSizingStrip()->IsShown());
    rebar.RunBandMenuCommand(CSizableReBar::kLockCommand, nullptr);
    EXPECT_TRUE(rebar.IsLocked());
    EXPECT_FALSE(rebar.GetManager().GetPane(frame->GetFolderToolBar()).HasGripper());
    EXPECT_FALSE(rebar.GetSizingStrip()->IsShown());
    rebar.RunBandMenuCommand(CSizableReBar::kLockCommand, nullptr);
    EXPECT_TRUE(rebar.GetManager().GetPane(frame->GetFolderToolBar()).HasGripper());
    EXPECT_TRUE(rebar.GetSizingStrip()->IsShown());
    CloseFrame(frame);
}

TEST_F(MainFrameTest, DraggingTheBarAreaTallerGivesTheBandsMoreRows)
{
    CMainFrame* frame = Open();
    CSizableReBar& rebar = frame->GetReBar();
    EXPECT_EQ(rebar.GetRowCount(), 3);  // the Go button stands beside the address bar
    EXPECT_EQ(rebar.GetBandRow(CMainFrame::kBandGo), rebar.GetBandRow(CMainFrame::kBandAddress));
    wxWindow* panes = frame->GetOuterSplitter();
    // Inside the window: the window manager may still be moving the window itself.
    auto panesTop = [&] { return frame->ScreenToClient(panes->GetScreenPosition()).y; };
    const int top = panesTop();

    rebar.SetRowCount(4);
    EXPECT_EQ(rebar.GetRowCount(), 4);
    EXPECT_NE(rebar.GetBandRow(CMainFrame::kBandGo), rebar.GetBandRow(CMainFrame::kBandAddress));
    // The panes move down below the bar once the window manager has the new layout.
    EXPECT_TRUE(velmora::test::WaitUntil([&] { return panesTop() > top; }));

    rebar.SetRowCount(1);
    EXPECT_EQ(rebar.GetRowCount(), 1);
    EXPECT_TRUE(velmora::test::WaitUntil([&] { return panesTop() < top; }));
    CloseFrame(frame);
}

TEST_F(MainFrameTest, BuildCommandsChooseTheSourceAndReport)
{
    DialogAnswers recorder;
    CMainFrame* frame = Open();
    // Subfolder building with no folder shown says so and builds nothing.
    frame->ExecuteCommand(ids::kSubfolderSwitch);
    EXPECT_TRUE(frame->IsRecursiveBuild());
    frame->ExecuteCommand(f::kMenuBuildAll);
    ASSERT_EQ(frameMessages.size(), 1u);
    EXPECT_EQ(frameMessages[0], "Please select source image files or folders you want to convert.");
    EXPECT_TRUE(recorder.messages.empty());
    frame->ExecuteCommand(ids::kSubfolderSwitch);

    // Without anything to build the build window's checks say so; the frame is ready
    // for the next build afterwards.
    frame->ExecuteCommand(f::kBuildSelectedChoice);
    EXPECT_TRUE(frame->IsCommandChecked(f::kBuildSelectedChoice));
    frame->ExecuteCommand(f::kBuild);
    EXPECT_FALSE(recorder.messages.empty());
    EXPECT_FALSE(frame->IsBuilding());
    EXPECT_FALSE(frame->IsBuildFromBuildList());
    EXPECT_TRUE(frame->IsCommandEnabled(f::kTrayExit));
    CloseFrame(frame);
}

TEST_F(MainFrameTest, ToolCommandsOpenTheToolsSheetOnTheirPage)
{
    CMainFrame* frame = Open();
    CPDFToolsPropertySheet* sheet = frame->GetPDFToolsSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->IsShown());
    frame->ExecuteCommand(f::kToolSplitter);
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_EQ(sheet->GetNotebook()->GetSelection(), 1);
    frame->ExecuteCommand(f::kToolFinder);
    EXPECT_EQ(sheet->GetNotebook()->GetSelection(), 4);
    CloseFrame(frame);
    EXPECT_TRUE(profile.HasEntry("PDFTools\\General", "General_AlwaysOnTop"));
}

TEST_F(MainFrameTest, GoOffersRetryOrCancelForAPathThatCannotBeReached)
{
    velmora::test::TempDir dir;
    CMainFrame* frame = Open();
    CHistoryCombo* combo = frame->GetAddressBar()->GetHistoryCombo();
    const std::size_t entries = combo->GetHistory().Entries().size();
    std::vector<long> styles;
    frame->SetMessageBox([&](const wxString& text, const wxString& caption, long style) {
        frameMessages.push_back(text);
        EXPECT_EQ(caption, "Error");
        styles.push_back(style);
        return styles.size() == 1 ? wxYES : wxNO;  // Retry once, then Cancel
    });
    const wxString missing = wxString::FromUTF8((dir / "gone").string());
    combo->SetValue(missing);
    frame->ExecuteCommand(f::kGo);
    // The path is looked at beside the window, again after Retry.
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return styles.size() >= 2; }));
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return !frame->GetLeftDirectoryTreeView()->IsReadingWay(); }));
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(frameMessages[0], "Path \"" + missing + "\" is not accessible");
    EXPECT_TRUE(styles[0] & CMainFrame::kRetryCancel);
    EXPECT_TRUE(styles[0] & wxICON_ERROR);
    EXPECT_FALSE(styles[0] & wxCANCEL);  // two buttons, not three
    EXPECT_EQ(combo->GetHistory().Entries().size(), entries);

    // A folder that is there goes into the history and becomes the list's target.
    const wxString there = wxString::FromUTF8(dir.path().string());
    combo->SetValue(there);
    frame->ExecuteCommand(f::kGo);
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return !frame->GetLeftDirectoryTreeView()->IsReadingWay(); }));
    EXPECT_EQ(styles.size(), 2u);
    ASSERT_FALSE(combo->GetHistory().Entries().empty());
    EXPECT_EQ(combo->GetHistory().Entries().front(), there);
    EXPECT_EQ(frame->GetRightFileListView()->GetNavigationPath(), there);
    CloseFrame(frame);
}

TEST_F(MainFrameTest, GoDropDownListsDrivesWithIconsAndGoesThere)
{
    velmora::test::TempDir dir;
    const wxString root = wxString::FromUTF8(dir.path().string());
    DialogAnswers answers;  // the tree may say it cannot show the start folder
    shell.mounts = {{"File System", "/", "Local Disk", "drive-harddisk"},
                    {"USB Stick", root, "Removable Disk", "no-such-icon-in-any-theme"}};
    CMainFrame* frame = Open();
    std::unique_ptr<wxMenu> menu = frame->MakeGoDriveMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), ids::kGoDriveBase + 1);
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "USB Stick");
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(menu->FindItemByPosition(i)->GetBitmap().IsOk()) << i;

    // The list is made once: a drive mounted later does not appear yet.
    shell.mounts.push_back({"Later", "/mnt/later", "Removable Disk", ""});
    EXPECT_EQ(frame->MakeGoDriveMenu()->GetMenuItemCount(), 2u);
    frame->ExecuteCommand(ids::kGoDriveBase + 1);
    EXPECT_EQ(frame->GetRightFileListView()->GetNavigationPath(), root);
    CloseFrame(frame);
}

TEST_F(MainFrameTest, IntegrationCommandsReportFailureAndKeepTheirMarks)
{
    // Without the launcher beside the program no action can work: switching fails,
    // says what is missing, and the check marks still show that nothing is installed.
    CMainFrame* frame = Open();
    frame->SetExtensionLibraryPath("/nonexistent/velmora-file-action");
    std::vector<std::pair<wxString, long>> boxes;
    frame->SetMessageBox([&](const wxString& text, const wxString& caption, long style) {
        EXPECT_EQ(caption, "Build Settings");
        boxes.emplace_back(text, style);
        return wxOK;
    });
    frame->ExecuteCommand(f::kShellIntegrationOn);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].first.StartsWith("Enable creating PDF from the file manager (Context Menu) failed.\n"));
    EXPECT_TRUE(boxes[0].first.Contains("/nonexistent/velmora-file-action"));
    EXPECT_TRUE(boxes[0].second & wxICON_ERROR);
    EXPECT_FALSE(frame->IsCommandChecked(f::kShellIntegrationOn));
    EXPECT_TRUE(frame->IsCommandChecked(f::kShellIntegrationOff));
    CloseFrame(frame);
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "ShellIntegrate_Enabled", -1), 0);
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "ShellIntegrate_Disabled", -1), 1);
}

TEST(SystemTrayTest, AnimationCyclesTheListAndPutsTheIconBack)
{
    auto icon = [](unsigned char grey) {
        wxImage image(16, 16);
        image.SetRGB(wxRect(0, 0, 16, 16), grey, grey, grey);
        return wxBitmapBundle(wxBitmap(image));
    };
    const wxBitmapBundle own = icon(0);
    CSystemTray tray(own, wxString('x', 80), nullptr);
    EXPECT_EQ(tray.GetTooltipText().length(), 63u);
    EXPECT_FALSE(tray.Animate(100, 3));  // no list yet
    const std::vector<wxBitmapBundle> frames = {icon(60), icon(120), icon(180)};
    ASSERT_TRUE(tray.SetIconList(frames));
    ASSERT_TRUE(tray.Animate(100, 3));
    EXPECT_TRUE(tray.IsAnimating());
    const long start = tray.GetAnimationStart();
    for (int step : {1, 2, 0, 1}) {
        tray.StepAnimation(start + 1);
        EXPECT_TRUE(tray.CurrentIcon().IsSameAs(frames[step])) << step;
    }
    tray.StepAnimation(start + 3);  // three whole seconds: not yet over
    EXPECT_TRUE(tray.IsAnimating());
    tray.StepAnimation(start + 4);
    EXPECT_FALSE(tray.IsAnimating());
    EXPECT_TRUE(tray.CurrentIcon().IsSameAs(own));

    // Until stopped, and stopping puts the icon back too.
    ASSERT_TRUE(tray.Animate(100, 0));
    tray.StepAnimation(start + 100000);
    EXPECT_TRUE(tray.CurrentIcon().IsSameAs(frames[1]));
    tray.StopAnimation();
    EXPECT_TRUE(tray.CurrentIcon().IsSameAs(own));
}

TEST_F(MainFrameTest, TrayMenuFollowsHideWhenMinimized)
{
    CMainFrame* frame = Open();
    EXPECT_FALSE(frame->IsCommandEnabled(f::kTrayMinimise));
    EXPECT_FALSE(frame->IsCommandEnabled(f::kTrayRestore));
    frame->ExecuteCommand(f::kTrayAbout);
    EXPECT_EQ(app.abouts, 1);
    CloseFrame(frame);
}

// Properties asked for from the rows' menu or the tree's, still read beside the window
// when the window hides behind its tray icon: no box shows once the reading ends.
TEST_F(MainFrameTest, HidingTheWindowDropsThePropertiesItsMenusStillRead)
{
    velmora::test::TempDir dir;
    std::ofstream(dir / "a.jpg") << "x";
    const wxString folder = wxString::FromUTF8(dir.path().string());
    const wxString file = wxString::FromUTF8((dir / "a.jpg").string());
    HeldTypeNameShell heldShell;
    frameShell = &heldShell;
    DialogAnswers boxes;
    CMainFrame* frame = Open();
    CLeftDirectoryTreeView* treeView = frame->GetLeftDirectoryTreeView();
    CShellFolderTreeCtrl* tree = treeView->GetTreeCtrl();
    CRightFileListView* list = frame->GetRightFileListView();
    bool reached = false;
    treeView->NavigateTo(folder, [&](const wxTreeItemId&) { reached = true; });
    ASSERT_TRUE(WaitUntil([&] { return reached; }));
    list->FillFromFolder(folder);
    ASSERT_TRUE(WaitUntil([&] { return !list->IsListing(); }));  // read beside the window
    const wxString treePath = tree->GetItemPath(tree->GetSelection());
    ASSERT_FALSE(treePath.empty()) << "the tree selected no folder";

    struct Case {
        const char* menu;
        wxString path;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"the rows' menu", file,
         [&] {
             for (int row = 0; row < 2; ++row)
                 if (list->GetCellText(row, velmora::kRightName) == "a.jpg")
                     list->SelectRow(row);
             list->ExecuteCommand(ids::browser::kShellVerbProperties);
         }},
        {"the tree's menu", treePath,
         [&] {
             const std::unique_ptr<wxMenu> menu = tree->CreateItemMenu(tree->GetSelection(), false);
             ASSERT_TRUE(menu);
             tree->RunShellCommand(menu->FindItem("Properties"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        frame->Show();
        wxYield();
        heldShell.Hold(c.path);
        c.ask();
        ASSERT_TRUE(heldShell.WaitEntered()) << "no Properties reading started";
        frame->Hide();
        heldShell.Release();
        ASSERT_TRUE(WaitUntil([] { return velmora::ReadingLanes::Program().Threads() == 0; }));
        wxYield();  // an answer posted before the reading ended would be used now
        EXPECT_TRUE(boxes.messages.empty()) << "a Properties box showed for the hidden window: " << boxes.messages.front();
        boxes.messages.clear();
    }
    CloseFrame(frame);
}

// ------------------------------------------------------------------ driven by a person

TEST_F(MainFrameTest, CheckButtonsToggleOnEveryClickShowItAndComeBackAtTheNextStart)
{
    SavePlacement(velmora::kShowNormal, wxRect(0, 0, 1270, 700));  // every button fits
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    CFolderToolBar* bar = frame->GetFolderToolBar();
    ASSERT_TRUE(bar->GetToolFits(f::kShowPdfOnly));
    CRightFileListView* list = frame->GetRightFileListView();
    auto pdfOnlyFilter = [&] {
        return list->GetFileFilterDialog().GetValues().GetFilterType() == velmora::FileFilterValues::kApplyCriteria;
    };

    // Each click switches, and the button still shows the state after idle time.
    UserInput in;
    for (bool pdfOnly : {true, false, true}) {
        ClickTool(in, bar, f::kShowPdfOnly);
        EXPECT_TRUE(WaitUntil([&] { return pdfOnlyFilter() == pdfOnly; })) << pdfOnly;
        Settle();
        EXPECT_EQ(bar->GetToolToggled(f::kShowPdfOnly), pdfOnly);
    }
    for (bool treeShown : {false, true, false}) {
        ClickTool(in, bar, f::kShowFolders);
        EXPECT_TRUE(WaitUntil([&] { return frame->IsFolderTreeShown() == treeShown; })) << treeShown;
        Settle();
        EXPECT_EQ(bar->GetToolToggled(f::kShowFolders), treeShown);
        EXPECT_EQ(frame->IsCommandChecked(f::kMenuShowFoldersTree), treeShown);
    }
    CloseFrame(frame);
    EXPECT_EQ(profile.GetProfileInt("Folders Tool Bar", "Show Folders Tree", -1), 0);
    EXPECT_EQ(profile.GetProfileInt("Folders Tool Bar", "Show PDF Files", -1), 1);

    frame = Open();
    Settle();
    EXPECT_FALSE(frame->IsFolderTreeShown());
    EXPECT_FALSE(frame->GetFolderToolBar()->GetToolToggled(f::kShowFolders));
    EXPECT_TRUE(frame->GetFolderToolBar()->GetToolToggled(f::kShowPdfOnly));
    CloseFrame(frame);
}

// One entry of a menu as it was shown.
struct ShownEntry {
    int id;
    wxString label;
    bool checkable;
    bool checked;
    std::vector<int> submenu;  // the ids of its submenu, separators left out
};

std::vector<ShownEntry> Entries(const wxMenu& menu)
{
    std::vector<ShownEntry> entries;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        ShownEntry entry{item->GetId(), item->GetItemLabelText(), item->IsCheckable(),
                         item->IsCheckable() && item->IsChecked(), {}};
        if (const wxMenu* sub = item->GetSubMenu())
            for (const wxMenuItem* subItem : sub->GetMenuItems())
                if (!subItem->IsSeparator())
                    entry.submenu.push_back(subItem->GetId());
        entries.push_back(entry);
    }
    return entries;
}

TEST_F(MainFrameTest, TheChevronOffersEveryCutOffButtonAndRunsIt)
{
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    CFolderToolBar* bar = frame->GetFolderToolBar();
    CRightFileListView* list = frame->GetRightFileListView();
    auto pdfOnlyFilter = [&] {
        return list->GetFileFilterDialog().GetValues().GetFilterType() == velmora::FileFilterValues::kApplyCriteria;
    };

    std::vector<ShownEntry> shown;
    bool pdfOnlyAtOpen = false;
    bar->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        if (shown.empty() && event.GetMenu()) {
            shown = Entries(*event.GetMenu());
            pdfOnlyAtOpen = bar->IsButtonChecked(f::kShowPdfOnly);
        }
        event.Skip();
    });
    UserInput in;
    auto position = [&](int id) {
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].id == id)
                return static_cast<int>(i);
        return -1;
    };
    // Every button cut off at the right end is there, with its full text, a check
    // button with its mark, a drop-down button with its menu; "Customize..." last.
    auto expectCutOffButtons = [&]() {
        int cutOff = 0;
        for (int i = 0; i < static_cast<int>(bar->GetToolCount()); ++i) {
            const int command = bar->FindToolByIndex(i)->GetId();
            const velmora::ToolBarButtonRecord* record = bar->FindRecord(command);
            if (bar->GetToolFitsByIndex(i) || !record)
                continue;
            ++cutOff;
            const int at = position(command);
            const bool dropDown =
                record->kind == velmora::ButtonKind::DropDown || record->kind == velmora::ButtonKind::WholeDropDown;
            if (dropDown) {
                // A submenu under the button's text, headed by the button's own command
                // when only its arrow drops the menu down.
                auto entry = std::find_if(shown.begin(), shown.end(), [&](const ShownEntry& e) {
                    return e.label == velmora::ButtonText(command) && !e.submenu.empty();
                });
                ASSERT_NE(entry, shown.end()) << command;
                EXPECT_EQ(entry->submenu.front() == command, record->kind == velmora::ButtonKind::DropDown) << command;
                continue;
            }
            ASSERT_GE(at, 0) << command;
            EXPECT_EQ(shown[at].label, velmora::ButtonText(command));
            EXPECT_EQ(shown[at].checkable, record->kind == velmora::ButtonKind::Check) << command;
            if (command == f::kShowPdfOnly)
                EXPECT_EQ(shown[at].checked, pdfOnlyAtOpen);
        }
        EXPECT_GT(cutOff, 0);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().id, velmora::kCustomizeCommand);
    };

    // The window is made just narrow enough to cut "Show PDF Only" off, whatever width the
    // fonts give the buttons; chosen in the chevron's menu it switches the filter and the
    // button as a click would.
    for (int width = frame->GetSize().x; bar->GetToolFits(f::kShowPdfOnly) && width > 320; width -= 40) {
        frame->SetSize(wxSize(width, frame->GetSize().y));
        WaitUntil([&] { return !bar->GetToolFits(f::kShowPdfOnly); }, 300);
    }
    ASSERT_FALSE(bar->GetToolFits(f::kShowPdfOnly));
    WhenModalLoopRuns([&] {
        const int at = position(f::kShowPdfOnly);
        for (int i = 0; i <= at; ++i)
            in.Key(WXK_DOWN);
        in.Key(WXK_RETURN);
    }, 300);
    in.Click(bar, Middle(bar->GetChevronRect()));
    expectCutOffButtons();
    EXPECT_TRUE(WaitUntil([&] { return pdfOnlyFilter(); }));
    Settle();
    EXPECT_TRUE(bar->GetToolToggled(f::kShowPdfOnly));
    EXPECT_TRUE(bar->IsButtonChecked(f::kShowPdfOnly));

    // In a narrow window the drop-down buttons are cut off too, each with its menu as a
    // submenu: "Sort" > "by Size" chosen with the keys reaches the window.
    frame->SetSize(wxSize(320, 600));
    ASSERT_TRUE(WaitUntil([&] { return !bar->GetToolFits(f::kSortFile) && !bar->GetToolFits(f::kFileFilter); }));
    constexpr int kSortBySize = f::kSortBy[velmora::kRightSize];
    bool sortBySizeArrived = false;
    frame->Bind(wxEVT_TOOL, [&](wxCommandEvent& event) {
        sortBySizeArrived = sortBySizeArrived || event.GetId() == kSortBySize;
        event.Skip();
    });
    shown.clear();
    WhenModalLoopRuns([&] {
        auto sort = std::find_if(shown.begin(), shown.end(), [](const ShownEntry& e) { return !e.submenu.empty(); });
        for (auto entry = shown.begin(); entry <= sort && sort != shown.end(); ++entry)
            in.Key(WXK_DOWN);
        in.Key(WXK_RIGHT);  // into the submenu, on its first entry: the button's own command
        in.Key(WXK_DOWN);
        in.Key(WXK_DOWN);
        in.Key(WXK_RETURN);
    }, 300);
    // Never left open by a failure (and done before the window goes): where the choice
    // closed the menu, this runs on nothing a few seconds later.
    bool closedAnyway = false;
    WhenModalLoopRuns([&] {
        in.Key(WXK_ESCAPE);
        closedAnyway = true;
    }, 1500, 3000);
    in.Click(bar, Middle(bar->GetChevronRect()));
    ASSERT_TRUE(WaitUntil([&] { return !shown.empty(); }));
    expectCutOffButtons();
    EXPECT_TRUE(WaitUntil([&] { return sortBySizeArrived; }));
    EXPECT_TRUE(WaitUntil([&] { return closedAnyway; }));
    EXPECT_TRUE(bar->IsButtonChecked(f::kShowPdfOnly));

    CloseFrame(frame);
}

TEST_F(MainFrameTest, WindowPlacementComesBackAsItWasLeft)
{
    // The normal rectangle: where the window is and how big its inside is.
    auto inside = [](wxFrame* frame) { return wxRect(frame->GetPosition(), frame->GetClientSize()); };
    const wxRect middle(100, 120, 800, 600);
    const wxRect screen = wxGetClientDisplayRect();
    auto near = [](const wxRect& a, const wxRect& b) {
        return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2 && std::abs(a.width - b.width) <= 2 &&
               std::abs(a.height - b.height) <= 2;
    };
    const wxRect corner(0, 0, 800, 600);
    struct Case {
        const char* name;
        int savedShowCmd;          // 0: a first start, nothing saved
        bool maximiseOrRestore;    // then the window manager maximises or restores it
        int expectedShowCmd;
        wxRect normal;
    };
    const Case cases[] = {
        {"first start", 0, false, velmora::kShowNormal, middle},
        {"normal", velmora::kShowNormal, false, velmora::kShowNormal, middle},
        {"normal at the top-left corner", velmora::kShowNormal, false, velmora::kShowNormal, corner},
        {"normal, then maximised", velmora::kShowNormal, true, velmora::kShowMaximized, middle},
        {"maximised", velmora::kShowMaximized, false, velmora::kShowMaximized, middle},
        {"maximised, then restored", velmora::kShowMaximized, true, velmora::kShowNormal, middle},
        {"maximised at the top-left corner, then restored", velmora::kShowMaximized, true, velmora::kShowNormal,
         corner},
    };
    for (const Case& c : cases) {
        const wxRect& normal = c.normal;
        SCOPED_TRACE(c.name);
        profile = velmora::MemoryProfile();
        if (c.savedShowCmd)
            SavePlacement(c.savedShowCmd, normal);
        CMainFrame* frame = Open();
        // (A maximised window stands at -1, -1, which ShowAndFocus takes for "not placed".)
        ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen() && frame->IsActive(); }));
        const bool maximised = c.savedShowCmd == velmora::kShowMaximized;
        EXPECT_TRUE(WaitUntil([&] { return frame->IsMaximized() == maximised; }));
        if (!c.savedShowCmd) {
            // Centred on the screen.
            const wxPoint centre = Middle(frame->GetRect());
            EXPECT_NEAR(centre.x, Middle(screen).x, 30);
            EXPECT_NEAR(centre.y, Middle(screen).y, 30);
        } else if (!maximised) {
            EXPECT_TRUE(WaitUntil([&] { return near(inside(frame), normal); })) << inside(frame).width;
        }
        if (c.maximiseOrRestore) {
            frame->Maximize(!maximised);
            EXPECT_TRUE(WaitUntil([&] { return frame->IsMaximized() != maximised; }));
            if (maximised)
                EXPECT_TRUE(WaitUntil([&] { return near(inside(frame), normal); }))
                    << inside(frame).width << "x" << inside(frame).height;
            Settle();
        }
        const wxRect left = inside(frame);
        CloseFrame(frame);
        EXPECT_EQ(SavedShowCommand(), c.expectedShowCmd);
        // The normal rectangle is kept whatever the window was when it closed.
        if (c.savedShowCmd)
            EXPECT_TRUE(near(SavedNormalRect(), normal)) << SavedNormalRect().width << "x" << SavedNormalRect().height;
        else
            EXPECT_TRUE(near(SavedNormalRect(), left));
    }
}

TEST_F(MainFrameTest, TheBuildListKeepsItsShareWhenAWindowStartedMaximisedIsRestored)
{
    SavePlacement(velmora::kShowMaximized, wxRect(100, 120, 800, 600));
    CMainFrame* frame = Open();
    ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen() && frame->IsActive() && frame->IsMaximized(); }));
    Settle(300);
    CDragDropSplitterWnd* rows = frame->GetOuterSplitter();
    auto bottomShare = [&] {
        return static_cast<double>(rows->GetBottomHeight()) / (rows->GetTopHeight() + rows->GetBottomHeight());
    };
    // The window manager maximises or restores the window; the panes follow at idle time.
    auto maximise = [&](bool on) {
        const int before = rows->GetClientSize().y;
        frame->Maximize(on);
        EXPECT_TRUE(WaitUntil([&] { return frame->IsMaximized() == on && rows->GetClientSize().y != before; }));
        Settle(300);
    };
    UserInput in;
    int buildListMenus = 0;
    int firstItem = 0;
    frame->GetDragDropFileListView()->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        event.Skip();
        if (event.GetMenu() && !event.GetMenu()->GetParent()) {
            ++buildListMenus;
            firstItem = event.GetMenu()->FindItemByPosition(0)->GetId();
        }
    });
    // A right click in the lowest eighth of the rows, where the build list stands when
    // it has its quarter, opens the build list's own menu.
    auto expectBuildListThere = [&](const char* when) {
        SCOPED_TRACE(when);
        buildListMenus = 0;
        firstItem = 0;
        WhenModalLoopRuns([&] { in.Key(WXK_ESCAPE); });
        const wxSize size = rows->GetClientSize();
        in.RightClick(rows, wxPoint(size.x / 2, size.y - size.y / 16));
        EXPECT_TRUE(WaitUntil([&] { return buildListMenus > 0; }));
        Settle(300);
        EXPECT_EQ(buildListMenus, 1);
        EXPECT_EQ(firstItem, ids::kListAddFiles);
    };

    EXPECT_NEAR(bottomShare(), 0.25, 0.02);
    maximise(false);
    EXPECT_NEAR(bottomShare(), 0.25, 0.02);
    expectBuildListThere("restored");

    // A proportion the user drags the bar to holds through every later size change.
    const int height = rows->GetClientSize().y;
    auto bar = [&](int at) { return wxPoint(rows->GetClientSize().x / 2, at + rows->GetSashSize() / 2); };
    in.Drag(rows, bar(rows->GetSashPosition()), bar(height / 2));
    ASSERT_TRUE(WaitUntil([&] { return std::abs(bottomShare() - 0.5) < 0.02; }));
    for (bool on : {true, false}) {
        maximise(on);
        EXPECT_NEAR(bottomShare(), 0.5, 0.02) << (on ? "maximised" : "restored");
    }
    expectBuildListThere("restored after a drag");
    CloseFrame(frame);
}

TEST_F(MainFrameTest, DraggingASplitterBarToAnEdgeHidesNoPane)
{
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    UserInput in;
    struct Case {
        wxSplitterWindow* splitter;
        bool toEnd;  // the bottom or right edge, else the top or left one
    };
    const Case cases[] = {{frame->GetOuterSplitter(), true},
                          {frame->GetOuterSplitter(), false},
                          {frame->GetMainSplitter(), true},
                          {frame->GetMainSplitter(), false}};
    for (const Case& c : cases) {
        wxSplitterWindow* splitter = c.splitter;
        const bool rows = splitter->GetSplitMode() == wxSPLIT_HORIZONTAL;
        SCOPED_TRACE(std::string(rows ? "rows" : "columns") + (c.toEnd ? ", to the end" : ", to the start"));
        const wxSize size = splitter->GetClientSize();
        const int extent = rows ? size.y : size.x;
        auto bar = [&](int at) {
            const int across = (rows ? size.x : size.y) / 2;
            const int along = at + splitter->GetSashSize() / 2;
            return rows ? wxPoint(across, along) : wxPoint(along, across);
        };
        // Well past the edge, as a hurried hand does.
        in.Drag(splitter, bar(splitter->GetSashPosition()), bar(c.toEnd ? extent + 40 : -40));
        EXPECT_TRUE(splitter->IsSplit());
        EXPECT_TRUE(frame->IsBrowserShown() && frame->IsBuildListShown() && frame->IsFolderTreeShown());
        EXPECT_GT(splitter->GetSashPosition(), 0);
        EXPECT_LT(splitter->GetSashPosition(), extent - splitter->GetSashSize());
        // The bar is still there to be dragged back.
        in.Drag(splitter, bar(splitter->GetSashPosition()), bar(extent / 2));
        EXPECT_NEAR(splitter->GetSashPosition(), extent / 2, 3);
    }
    CloseFrame(frame);
}

TEST_F(MainFrameTest, HelpMenuOpensTheLocalHelpAndGreysTheHomePage)
{
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    wxMenuBar* bar = frame->GetMenuBar();
    int helpOpened = 0;
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        if (event.GetMenu() && event.GetMenu()->FindItem(f::kMenuHomePage))
            ++helpOpened;
        event.Skip();
    });
    UserInput in;
    auto answers = [&] { return shell.opened.size() + frameMessages.size(); };

    // Alt+H, then "Home page" by its key: greyed, it does nothing.
    in.Key('h', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return helpOpened == 1; }));
    EXPECT_FALSE(bar->IsEnabled(f::kMenuHomePage));
    EXPECT_TRUE(bar->IsEnabled(f::kMenuOnlineHelp));
    in.Key('h');
    in.Key(WXK_ESCAPE);
    Settle();
    EXPECT_EQ(answers(), 0u);

    // Alt+H, N: "Online help..." opens the help page, or the window says why not.
    in.Key('h', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return helpOpened == 2; }));
    in.Key('n');
    EXPECT_TRUE(WaitUntil([&] { return answers() == 1; }));
    if (!frameMessages.empty())
        EXPECT_EQ(frameMessages[0], "Can't find help file.");
    CloseFrame(frame);
}

TEST_F(MainFrameTest, HelpContentsNamesThePageAndWhyWhenNothingOpensIt)
{
    // The page stands beside the program in the build folder (here, beside this test
    // program), and in share/velmora-pdf-manager beside bin when installed.
    const std::filesystem::path programFolder =
        std::filesystem::path(wxStandardPaths::Get().GetExecutablePath().ToStdString()).parent_path();
    const std::filesystem::path page = programFolder / "Velmora PDF Manager Std.html";
    const std::filesystem::path installedPage =
        programFolder.parent_path() / "share/velmora-pdf-manager/Velmora PDF Manager Std.html";
    const bool pageWasThere = std::filesystem::exists(page);
    const bool installedWasThere = std::filesystem::exists(installedPage);
    CMainFrame* frame = Open();
    ASSERT_TRUE(ShowAndFocus(frame));
    UserInput in;
    const struct {
        const char* name;
        const std::filesystem::path* where;  // the page, or none
        bool opens;
        wxString expected;  // empty: the page opened and nothing is said
    } cases[] = {
        {"no page", nullptr, true, "Can't find help file."},
        {"no application for the page", &page, false, "\"" + wxString(page.string()) + "\" cannot be opened."},
        {"the page opens", &page, true, ""},
        {"the page in the installed layout", &installedPage, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::filesystem::path* somewhere : {&page, &installedPage})
            std::filesystem::remove(*somewhere);
        if (c.where) {
            std::filesystem::create_directories(c.where->parent_path());
            std::ofstream(*c.where) << "<html></html>";
        }
        shell.openSucceeds = c.opens;
        shell.opened.clear();
        frameMessages.clear();
        // Alt+H, C: Help > Contents.
        in.Key('h', wxMOD_ALT);
        Settle(300);
        in.Key('c');
        EXPECT_TRUE(WaitUntil([&] { return !shell.opened.empty() || !frameMessages.empty(); }));
        Settle();
        if (c.expected.empty()) {
            EXPECT_TRUE(frameMessages.empty());
            ASSERT_EQ(shell.opened.size(), 1u);
            EXPECT_EQ(shell.opened[0].utf8_string(), c.where->string());
        } else {
            ASSERT_EQ(frameMessages.size(), 1u);
            EXPECT_EQ(frameMessages[0], c.expected);
        }
    }
    if (!installedWasThere) {
        // The folders go where they are empty now.
        std::error_code ignored;
        std::filesystem::remove(installedPage, ignored);
        std::filesystem::remove(installedPage.parent_path(), ignored);
        std::filesystem::remove(installedPage.parent_path().parent_path(), ignored);
    }
    if (pageWasThere)
        std::ofstream(page) << "<html></html>";
    else
        std::filesystem::remove(page);
    CloseFrame(frame);
}

}  // namespace
