/*
 * Drives the browser's address bar, folder tree and right-hand file list together inside a real
 * wxFrame, against fake desktop services, and checks what a person sees after each navigation,
 * key, click and command. BrowserPanesTest builds the three panes around a FakeHost that records
 * build and status requests, a TrashingShell whose trash really deletes and whose mount reading
 * can be made to fail, held PDF facts, and ScriptedDialogs that all write into one shared Log.
 * Folder and PDF readings run beside the window, so a test goes to a folder with GoTo or
 * StartGoingTo and waits with WaitForList before it looks at rows. BrowserPanesInputTest adds
 * synthetic mouse and key input through UserInput and counts the top-level menus that open. One of
 * its tests spawns a separate file manager under a private session bus to receive a pasted folder.
 */
#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <system_error>
#include <sys/wait.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/wx.h>

#include "../BrowserFixture.h"
#include "browser/BrowserPaths.h"
#include "browser/RightListColumns.h"
#include "fixtures/Fixtures.h"
#include "browser/OpenWithApps.h"
#include "browser/ui/BrowserDialogs.h"
#include "browser/ui/BrowserHost.h"
#include "browser/ui/CAddressBar.h"
#include "browser/ui/CLeftDirectoryTreeView.h"
#include "browser/ui/CPDFDocInfoFindDlg.h"
#include "browser/ui/CRightFileListCtrl.h"
#include "browser/ui/CRightFileListView.h"
#include "browser/ui/CShellContextMenu.h"
#include "browser/ui/CShellFolderTreeCtrl.h"
#include "browser/ui/IconGridCtrl.h"
#include "filelists/ui/ToolFileListViews.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/ui/UserInput.h"

// The process environment; the Thunar constructor copies only a few of its entries into the
// child's environment.
extern char** environ;

namespace {

using namespace velmora;
using namespace velmora::test;

// A real Thunar on this display showing a folder, with its own session bus and a scratch
// home, so that nothing of the machine's own desktop answers for it. It and its bus
// form a process group of their own, which ends with the object.
class Thunar {
public:
    // Starts the file manager under dbus-run-session in a new process group; on a failed spawn
    // group_ stays -1, and Started answers false.
    Thunar(const std::filesystem::path& home, const std::filesystem::path& folder)
    {
        // HOME must exist before the child runs; create_directories does nothing when it already
        // does.
        std::filesystem::create_directories(home);
        // The XDG config, data and cache directories and the runtime directory all point into the
        // scratch home, so whatever the child writes there stays out of the real home.
        std::vector<std::string> environment = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                                "XDG_DATA_HOME=" + (home / "data").string(),
                                                "XDG_CACHE_HOME=" + (home / "cache").string(),
                                                "XDG_RUNTIME_DIR=" + home.string()};
        // Only DISPLAY, PATH and LANG pass through; the prefix includes '=', so a variable such as
        // DISPLAY_X does not match. Every other variable, the session bus address among them, is
        // left out.
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            if (variable.starts_with("DISPLAY=") || variable.starts_with("PATH=") || variable.starts_with("LANG="))
                environment.push_back(variable);
        }
        // envp holds pointers into the strings of environment, so that vector must not change or
        // go away before posix_spawnp has run; the null entry ends the list as exec requires.
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        // argv keeps a non-const pointer into folderText, so the string has to live until the
        // spawn.
        std::string folderText = folder.string();
        // dbus-run-session starts a private session bus, runs the command after "--" under it and
        // ends the bus when that command exits.
        std::vector<char*> argv = {const_cast<char*>("dbus-run-session"), const_cast<char*>("--"),
                                   const_cast<char*>("thunar"), folderText.data(), nullptr};
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // SETPGROUP with group 0 makes the child the leader of a new group whose id equals its
        // pid. group_ therefore serves as the pid for waitpid and, negated, as the group for kill.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        // posix_spawnp searches PATH for the program. Any nonzero result means nothing was
        // started, and -1 makes the destructor a no-op.
        if (posix_spawnp(&group_, "dbus-run-session", nullptr, &attributes, argv.data(), envp.data()) != 0)
            group_ = -1;
        posix_spawnattr_destroy(&attributes);
    }
    ~Thunar()
    {
        // Nothing was started, so there is nothing to signal or reap.
        if (group_ <= 0)
            return;
        // A negative pid sends SIGTERM to every process in the group: the bus launcher, its bus
        // and the file manager.
        kill(-group_, SIGTERM);
        int status = 0;
        // With WNOHANG, waitpid answers 0 while the leader runs and its pid once it has exited;
        // this is polled under WaitUntil's bound of 5000.
        if (!WaitUntil([&] { return waitpid(group_, &status, WNOHANG) == group_; }, 5000)) {
            // The group did not end in time, so it is killed, and the blocking waitpid reaps the
            // leader so that no zombie is left.
            kill(-group_, SIGKILL);
            waitpid(group_, &status, 0);
        }
    }
    bool Started() const { return group_ > 0; }

    // The id of its visible window, once it shows one; empty before.
    static std::string Window()
    {
        // xdotool prints the id of each matching window on its own line; its error output is
        // discarded.
        const std::string found = RunCommand("xdotool search --onlyvisible --class Thunar 2>/dev/null");
        // find gives npos when there is no newline, so substr keeps the whole output; an empty
        // output means no window is visible yet.
        return found.substr(0, found.find('\n'));
    }

private:
    // -1 until a spawn succeeds; after that it is both the child's pid and its process group id.
    pid_t group_ = -1;
};

// Records every message and answers the questions from what the test set.
class ScriptedDialogs : public BrowserDialogs {
public:
    // Shared by every ScriptedDialogs of one fixture and owned by the fixture. The views that hold
    // the dialogs are destroyed with the frame in the fixture's destructor body, before this
    // member goes away.
    struct Log {
        std::vector<wxString> messages;
        int retries = 0;
        int trashQuestions = 0;
        bool confirmTrash = true;
    };
    // log_ is not owned; several dialogs objects point at the same Log.
    explicit ScriptedDialogs(Log* log) : log_(log) {}
    // Records caption and text joined by ": ", which is why the tests compare strings such as
    // "Error: Can't rename ...". Every message is answered with OK.
    int ShowMessage(wxWindow*, const wxString& text, const wxString& caption, long) override
    {
        log_->messages.push_back(caption + ": " + text);
        return wxID_OK;
    }
    // Each retry question is counted and also kept as a message, then declined, so a failed path
    // is never tried again.
    bool AskRetry(wxWindow*, const wxString& text, const wxString& caption) override
    {
        ++log_->retries;
        log_->messages.push_back(caption + ": " + text);
        return false;
    }
    // Answers with confirmTrash as it stands at the time of the call, so one test can first
    // decline and then accept.
    bool ConfirmTrash(wxWindow*, const std::vector<wxString>&) override
    {
        ++log_->trashQuestions;
        return log_->confirmTrash;
    }
    // Permanent deletes are always refused and the filter dialog is always cancelled, so neither
    // removes files nor changes the filter.
    bool ConfirmPermanentDelete(wxWindow*, const wxString&) override { return false; }
    int ShowFileFilter(CFileFilterDlg&, wxWindow*) override { return wxID_CANCEL; }

private:
    Log* log_;
};

// A desktop whose trash really takes the file away.
class TrashingShell : public CountingShell {
public:
    // While set, the mounts' reading fails as a reading the system refuses does.
    std::vector<MountInfo> ListMounts() const override
    {
        // Checked on every call: while the flag is set, the reading throws a system_error carrying
        // EAGAIN, as a refused system read would.
        if (refuseMounts)
            throw std::system_error(EAGAIN, std::generic_category(), "Resource temporarily unavailable");
        return CountingShell::ListMounts();
    }
    // Atomic because the test flips it while a reading beside the window may be checking it.
    std::atomic<bool> refuseMounts{false};

    TrashOutcome MoveToTrash(const wxString& path, wxString* error) override
    {
        // FakeShell's MoveToTrash is called by its qualified name and decides the outcome.
        const TrashOutcome outcome = FakeShell::MoveToTrash(path, error);
        // Only a Trashed outcome removes the path from disk, so a refill no longer lists it.
        // NoTrash or a failure leaves the file where it was.
        if (outcome == TrashOutcome::Trashed)
            std::filesystem::remove_all(std::filesystem::path(path.ToStdString()));
        return outcome;
    }
};

// A desktop that knows a fixed set of applications and records their launches.
class FakeOpenWithApps : public OpenWithApps {
public:
    // The same list is offered for every file type and flag; both arguments are ignored.
    std::vector<AppChoice> ApplicationsFor(const wxString&, bool) const override { return apps; }
    bool OpenWith(const wxString& appId, const wxString& path, wxString*) override
    {
        // Records the app id and the path separated by one space, and always reports success.
        launched.push_back(appId + " " + path);
        return true;
    }
    std::vector<AppChoice> apps;
    std::vector<wxString> launched;
};

// Stands in for the main window: the panes reach one another through its getters, and each request
// it receives is counted or recorded for the tests.
class FakeHost : public BrowserHost {
public:
    // These return the pointers the fixture fills in; the frame owns the windows. The
    // drag-and-drop view is always null here.
    CRightFileListView* GetRightFileListView() override { return list; }
    CLeftDirectoryTreeView* GetLeftDirectoryTreeView() override { return tree; }
    CAddressBar* GetAddressBar() override { return bar; }
    CDragDropFileListView* GetDragDropFileListView() override { return nullptr; }
    // Keeps the all flag of each build request, so {false} means one build of the selected rows
    // only.
    void StartBuildOfRightList(bool all) override { builds.push_back(all); }
    void OpenSettings() override {}
    bool IsRecursiveBuild() const override { return false; }
    void ToggleRecursiveBuild() override {}
    void UpdateStatusBar() override { ++statusUpdates; }
    void ShowMenuHelp(const wxString&) override {}
    // Keeps the request's selected file count and the launch mode for the test to compare.
    void PrepareShellInvokeBuild(const CBuildingDlg& request, int mode) override
    {
        requested = request.GetSelectedFileCount();
        launchMode = mode;
    }
    void StartShellInvokeBuild() override { ++shellBuilds; }
    void CloseOnRefusedRequest() override { ++closes; }
    void ClearOtherDragSourceFlags() override {}

    CRightFileListView* list = nullptr;
    CLeftDirectoryTreeView* tree = nullptr;
    CAddressBar* bar = nullptr;
    std::vector<bool> builds;
    // requested starts at -1, so a test can tell a request that never reached the host from one
    // with no files.
    int statusUpdates = 0, requested = -1, launchMode = 0, shellBuilds = 0, closes = 0;
};

class BrowserPanesTest : public testing::Test {
protected:
    BrowserPanesTest()
    {
        // Every path in the tests is built from root, the temporary directory as a wxString.
        root = Wx(dir.path());
        MakeFolder(dir.path() / "Desktop");
        MakeFolder(dir.path() / "docs" / "deep" / "deeper");
        MakeFile(dir.path() / "docs" / "a.pdf", 500);
        MakeFile(dir.path() / "docs" / "b.jpg", 700);
        // The computer view lists these two mounts by name, "File System" and "Test Disk"; the
        // second has root as its mount point.
        shell.mounts = {{"File System", "/", "Local Disk", "drive-harddisk", 0, 9000},
                        {"Test Disk", root, "Local Disk", "drive-harddisk", 0, 1000}};
        // The desktop folder is the start-up fallback when the last folder has gone.
        shell.specialFolders[SpecialFolder::Desktop] = Wx(dir.path() / "Desktop");
        shell.typeNames["pdf"] = "PDF document";
        // At first only a.pdf has PDF facts; later tests add their own with Set.
        pdfInfo.Set("a.pdf", PdfFacts("2", "Unprotected", "Annual Report", "Ann Author"));

        // A top-level frame; the panes are created as its children, so destroying it destroys them
        // too.
        frame = new wxFrame(nullptr, wxID_ANY, "browser", wxDefaultPosition, wxSize(1000, 600));
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // Each pane gets its own ScriptedDialogs, but all of them write into the one log.
        host.bar = new CAddressBar(frame, &host, std::make_unique<ScriptedDialogs>(&log));
        host.tree = new CLeftDirectoryTreeView(frame, &host, &shell, std::make_unique<ScriptedDialogs>(&log));
        // Only the list also takes the profile, the PDF facts and the normal launch mode.
        host.list = new CRightFileListView(frame, &host, &shell, &profile, &pdfInfo, ids::launch::kNormal,
                                           std::make_unique<ScriptedDialogs>(&log));
        // The tree takes one share of the row's width, the list three.
        row->Add(host.tree, 1, wxEXPAND);
        row->Add(host.list, 3, wxEXPAND);
        column->Add(host.bar, 0, wxEXPAND);
        column->Add(row, 1, wxEXPAND);
        frame->SetSizer(column);
        frame->Show();
        // Showing and yielding lets the frame lay out and size the panes before any test clicks or
        // measures.
        wxYield();
        list = host.list;
        tree = host.tree;
    }
    ~BrowserPanesTest() override
    {
        // Release comes first so that a PDF reading a test left held can end, rather than staying
        // blocked while the panes are destroyed.
        pdfInfo.Release();
        // Destroy only schedules the deletion; wxYield runs it before members such as shell and
        // log are destroyed.
        frame->Destroy();
        wxYield();
    }

    // Goes to the folder and waits until it is read whole, its PDF facts too.
    void GoTo(const wxString& path)
    {
        // Starts both readings and then waits until both have finished.
        StartGoingTo(path);
        WaitForList();
    }
    void StartGoingTo(const wxString& path)
    {
        // The list is told its folder first, then the tree is asked to walk there; both readings
        // start at once.
        list->SetNavigationPath(path);
        tree->NavigateTo(path);
    }
    // The tree reads the way to a folder, the list reads its folder and PDF facts, all
    // beside the window; this waits (bounded) for them, and for what they sent the window.
    void WaitForList()
    {
        // EXPECT rather than ASSERT, so a reading that runs past the bound is reported and the
        // test still goes on; the wxYield afterwards delivers events the readings queued for the
        // window.
        EXPECT_TRUE(WaitUntil(
            [this] { return !tree->IsReadingWay() && !list->IsListing() && !list->IsReadingPdfFacts(); }))
            << "the list did not finish reading " << list->GetCurrentFolder();
        wxYield();
    }
    // The names of the listing's rows in display order, including the ".." entry.
    std::vector<wxString> Shown() const { return Names(list->GetListing()); }
    wxString SelectedName() const
    {
        // -1 means no row is both selected and focused, which gives an empty name.
        const int row = list->SelectedAndFocused();
        return row < 0 ? wxString() : list->GetListing().GetItem(row).name;
    }

    // dir is declared first, so the temporary folder exists before the constructor fills it and is
    // removed only after every other member is gone.
    TempDir dir;
    wxString root;
    TrashingShell shell;
    HeldPdfInfo pdfInfo;
    MemoryProfile profile;
    ScriptedDialogs::Log log;
    FakeHost host;
    wxFrame* frame = nullptr;
    CRightFileListView* list = nullptr;
    CLeftDirectoryTreeView* tree = nullptr;
};

TEST_F(BrowserPanesTest, NavigatingListsOnlyTheTargetAndShowsItInTheAddressBar)
{
    // Status updates are counted from here on, so the difference taken inside the callback counts
    // only the fills during this walk.
    const int before = host.statusUpdates;
    int walkedUpdates = -1;
    list->SetNavigationPath(root + "/docs/deep");
    tree->NavigateTo(root + "/docs/deep", [&](const wxTreeItemId&) { walkedUpdates = host.statusUpdates - before; });
    WaitForList();
    EXPECT_EQ(walkedUpdates, 1);  // one fill: the levels passed are not listed
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs/deep");
    // deep holds only the folder deeper, shown after the ".." entry.
    EXPECT_EQ(Shown(), (std::vector<wxString>{"..", "deeper"}));
    EXPECT_EQ(host.bar->GetHistoryCombo()->GetValue(), root + "/docs/deep");
    EXPECT_EQ(tree->GetTreeCtrl()->GetCurrentPath(), root + "/docs/deep");
    EXPECT_TRUE(log.messages.empty());
}

// The start-up folder: the last one while it is there, the computer when named, else
// the desktop; the tree walks there once the way is read beside the window, and lists
// it. A navigation asked for meanwhile wins over it.
TEST_F(BrowserPanesTest, TheStartFolderIsReachedOnceReadAndANavigationMeanwhileWins)
{
    struct Case {
        const char* name;
        wxString last;
        wxString reached;  // the list's folder; empty: the computer
        wxString goneTo;   // a navigation at once, before the answer; empty: none
    };
    const wxString desktop = root + "/Desktop";
    const Case cases[] = {
        {"the last folder", root + "/docs/deep", root + "/docs/deep", ""},
        {"a gone last folder gives the desktop", root + "/gone", desktop, ""},
        {"the computer", "Computer", "", ""},
        {"a navigation meanwhile", root + "/docs/deep", root + "/docs", root + "/docs"},
    };
    // Every case runs on the same fixture, so each StartAt begins from wherever the previous case
    // left the panes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree->StartAt(c.last, desktop, root);
        // Right after StartAt the way is still being read beside the window, so the tree reports
        // that it is starting.
        EXPECT_TRUE(tree->IsStarting());
        // Only the last case navigates at once, before the start folder's answer has come.
        if (!c.goneTo.empty())
            StartGoingTo(c.goneTo);
        ASSERT_TRUE(WaitUntil([&] { return !tree->IsStarting(); }, 10000)) << "the start folder was not reached";
        WaitForList();
        Settle(300);  // a late answer, were it taken, would walk on now
        EXPECT_EQ(list->GetCurrentFolder(), c.reached);
        // An empty folder stands for the computer, which the tree shows as its computer item
        // rather than as a path.
        if (c.reached.empty())
            EXPECT_TRUE(tree->GetTreeCtrl()->IsComputerItem(tree->GetTreeCtrl()->GetSelection()));
        else
            EXPECT_EQ(tree->GetTreeCtrl()->GetCurrentPath(), c.reached);
        EXPECT_TRUE(log.messages.empty());
    }
}

TEST_F(BrowserPanesTest, EmptyPathShowsTheComputerAndAMissingOneSaysSo)
{
    // The empty path is the computer, whose rows are the fake shell's two mounts.
    GoTo("");
    EXPECT_EQ(Shown(), (std::vector<wxString>{"File System", "Test Disk"}));
    EXPECT_EQ(list->GetCurrentFolder(), "");
    EXPECT_EQ(host.bar->GetHistoryCombo()->GetValue(), "Computer");

    bool walked = false;
    wxTreeItemId reached;
    // For a path that cannot be reached, the callback gets an invalid item and exactly one error
    // message is logged.
    tree->NavigateTo("/nowhere/at/all", [&](const wxTreeItemId& item) {
        walked = true;
        reached = item;
    });
    ASSERT_TRUE(WaitUntil([&] { return walked; }));
    EXPECT_FALSE(reached.IsOk());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Error: Path \"/nowhere/at/all\" is not accessible");
}

TEST_F(BrowserPanesTest, AFolderMadeElsewhereIsFoundAfterTheTreeNoticesItIsStale)
{
    // The tree reads the docs branch here, before new-one exists on disk.
    GoTo(root + "/docs");
    MakeFolder(dir.path() / "docs" / "new-one");
    GoTo(root + "/docs/new-one");
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs/new-one");
}

TEST_F(BrowserPanesTest, UpOneLevelAndParentEntrySelectTheFolderLeft)
{
    GoTo(root + "/docs/deep");
    // Backspace goes up one level and selects the folder just left, deep.
    list->OnKeyDownList(WXK_BACK, false);
    WaitForList();
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs");
    EXPECT_EQ(SelectedName(), "deep");

    GoTo(root + "/docs/deep");
    // Row 0 is the ".." entry, so Enter on it also goes up.
    list->SelectRow(0);
    list->OnKeyDownList(WXK_RETURN, false);
    WaitForList();
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs");
    EXPECT_EQ(SelectedName(), "deep");

    // At "/", going up leads to the computer and its mounts.
    GoTo("/");
    list->OnKeyDownList(WXK_BACK, false);
    WaitForList();
    EXPECT_EQ(Shown(), (std::vector<wxString>{"File System", "Test Disk"}));
}

TEST_F(BrowserPanesTest, EnterOnAFolderOpensItAndOnAFileOpensTheFile)
{
    GoTo(root + "/docs");
    // The docs listing is "..", deep, a.pdf and b.jpg, so row 2 is the file and row 1 the folder;
    // Enter on the file opens it through the shell and the folder stays.
    list->ApplyRowStates(Selected({2}));
    list->OnKeyDownList(WXK_RETURN, false);
    EXPECT_EQ(shell.opened, std::vector<wxString>{root + "/docs/a.pdf"});
    list->ApplyRowStates(Selected({1}));
    list->OnKeyDownList(WXK_RETURN, false);
    WaitForList();
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs/deep");
}

TEST_F(BrowserPanesTest, RenameNeverReplacesAndShowsTheNewName)
{
    GoTo(root + "/docs");
    // Row 2 is a.pdf; after the rename the refilled list selects the new name.
    list->OnEndLabelEdit(2, "renamed.pdf");
    WaitForList();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "docs" / "renamed.pdf"));
    EXPECT_EQ(SelectedName(), "renamed.pdf");

    // Renaming b.jpg to a name that now exists is refused: b.jpg stays, and one error message is
    // logged.
    const int row = list->GetListing().FindExact(0, "b.jpg");
    list->OnEndLabelEdit(row, "renamed.pdf");
    WaitForList();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "docs" / "b.jpg"));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Error: Can't rename " + root + "/docs/b.jpg");

    GoTo("");
    // Row 0 of the computer is a mount, and mounts cannot be renamed.
    list->OnEndLabelEdit(0, "x");
    EXPECT_EQ(log.messages.back(), "Error: Can't rename File System");
}

TEST_F(BrowserPanesTest, DeleteLeavesTheParentEntryOutAndRefreshesOnlyAfterADelete)
{
    GoTo(root + "/docs");
    log.confirmTrash = false;
    // Rows 0 and 3 are ".." and b.jpg. With the question declined nothing goes to the trash, and
    // the listing keeps all four rows.
    list->ApplyRowStates(Selected({0, 3}));
    list->ExecuteCommand(ids::browser::kDeleteFiles);
    EXPECT_TRUE(shell.trashed.empty());
    EXPECT_EQ(Shown().size(), 4u);

    log.confirmTrash = true;
    list->ApplyRowStates(Selected({0, 3}));
    // Accepted this time: only b.jpg reaches the trash, because the ".." entry is left out.
    // TrashingShell deletes it, so the refill shows three rows.
    list->ExecuteCommand(ids::browser::kDeleteFiles);
    WaitForList();
    EXPECT_EQ(shell.trashed, std::vector<wxString>{root + "/docs/b.jpg"});
    EXPECT_EQ(Shown(), (std::vector<wxString>{"..", "deep", "a.pdf"}));
}

// Without a trash the user is asked again; keeping the file is no failure to report.
TEST_F(BrowserPanesTest, KeepingAFileWhereThereIsNoTrashReportsNothing)
{
    // With a NoTrash outcome TrashingShell deletes nothing, and the scripted dialogs refuse every
    // permanent delete.
    shell.trashOutcome = TrashOutcome::NoTrash;
    GoTo(root + "/docs");
    list->ApplyRowStates(Selected({3}));
    // The list's delete of row 3, b.jpg.
    list->ExecuteCommand(ids::browser::kDeleteFiles);

    // The context menu's trash command is the other way a file reaches the trash, here for a.pdf.
    ScriptedDialogs dialogs(&log);
    CShellContextMenu menu(&shell, &dialogs);
    ASSERT_TRUE(menu.SetContextMenu(root + "/docs/a.pdf"));
    wxMenu popup;
    ASSERT_TRUE(menu.QueryContextMenu(&popup, 0, ids::kShellContextFirst, ids::kShellContextLast));
    // InvokeCommand answers false because the file was kept.
    EXPECT_FALSE(menu.InvokeCommand(ids::kShellContextFirst + CShellContextMenu::kTrashOffset, frame));

    // Both attempts reached the shell, yet both files are still on disk and nothing was reported.
    EXPECT_EQ(shell.trashed, (std::vector<wxString>{root + "/docs/b.jpg", root + "/docs/a.pdf"}));
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "docs" / "a.pdf"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "docs" / "b.jpg"));
}

TEST_F(BrowserPanesTest, RowsComeBackOnRefreshAndShowPdfOnlyFiltersEveryRefill)
{
    GoTo(root + "/docs");
    list->ApplyRowStates(Selected({2}));
    // Remove takes a.pdf out of the view only; the refresh rereads the disk and brings it back.
    list->ExecuteCommand(ids::kRightListRemove);
    EXPECT_EQ(Shown(), (std::vector<wxString>{"..", "deep", "b.jpg"}));
    list->ExecuteCommand(ids::kRefreshFileList);
    WaitForList();
    EXPECT_EQ(Shown(), (std::vector<wxString>{"..", "deep", "a.pdf", "b.jpg"}));

    list->SetShowPdfOnly(true);
    WaitForList();
    EXPECT_EQ(Shown(), (std::vector<wxString>{"..", "deep", "a.pdf"}));
    // Showing only PDFs sets the build source's accepted extensions to ".pdf " with a trailing
    // space.
    EXPECT_EQ(list->GetBuildSource().GetAcceptedExtensions(), ".pdf ");
    list->SetShowPdfOnly(false);
    WaitForList();
    EXPECT_EQ(Shown(), (std::vector<wxString>{"..", "deep", "a.pdf", "b.jpg"}));
}

TEST_F(BrowserPanesTest, MenuStatesFollowTheRows)
{
    GoTo(root + "/docs/deep/deeper");
    // deeper shows only "..", which is not a file, so Select All and Build All are disabled while
    // Refresh stays enabled.
    EXPECT_EQ(Shown(), std::vector<wxString>{".."});
    EXPECT_FALSE(list->IsCommandEnabled(ids::kListSelectAll));
    EXPECT_FALSE(list->IsCommandEnabled(ids::kListBuildAll));
    EXPECT_TRUE(list->IsCommandEnabled(ids::kRefreshFileList));
    GoTo(root + "/docs");
    EXPECT_TRUE(list->IsCommandEnabled(ids::kListSelectAll));
    // Empty row states clear the selection, which disables Build Selected.
    list->ApplyRowStates(RowStates{});
    EXPECT_FALSE(list->IsCommandEnabled(ids::kListBuildSelected));
    list->ApplyRowStates(Selected({2}));
    EXPECT_TRUE(list->IsCommandEnabled(ids::kListBuildSelected));
    list->ExecuteCommand(ids::kListBuildSelected);
    // Building the selected rows asks the host for exactly one build, with all false.
    EXPECT_EQ(host.builds, std::vector<bool>{false});
    EXPECT_TRUE(list->IsCommandChecked(ids::browser::kSortByColumn[0]));
    // The second sort command sorts by the size column, ascending, and the name command is no
    // longer checked.
    list->ExecuteCommand(ids::browser::kSortByColumn[1]);
    EXPECT_FALSE(list->IsCommandChecked(ids::browser::kSortByColumn[0]));
    EXPECT_EQ(list->GetSortOrder(kRightSize), FolderListing::kAscending);
}

TEST_F(BrowserPanesTest, ADroppedFileShowsItsFolderAndOurOwnDragIsIgnored)
{
    GoTo(root);
    // A dropped file takes the list to the folder that holds it.
    list->OnDroppedPaths({root + "/docs/b.jpg"});
    WaitForList();
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs");
    // While the list is the drag source, a drop is taken as its own drag: it is ignored and the
    // flag is cleared, so the next drop is acted on.
    list->SetDragSource(true);
    list->OnDroppedPaths({root + "/docs/deep"});
    WaitForList();
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs");
    EXPECT_FALSE(list->IsDragSource());
    list->OnDroppedPaths({root + "/docs/deep"});
    WaitForList();
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs/deep");
}

TEST_F(BrowserPanesTest, AddressBarGoesToATypedPathOrOffersRetry)
{
    CHistoryCombo* combo = host.bar->GetHistoryCombo();
    // Loaded from an empty profile, the history starts empty.
    host.bar->LoadHistory(profile);
    combo->ChangeValue(root + "/docs");
    combo->GoToTypedPath();
    WaitForList();
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs");
    // A path reached by typing goes to the front of the history.
    EXPECT_EQ(combo->GetHistory().Entries().front(), root + "/docs");

    // Other spellings of the same folder go there too, by their plain form.
    for (const wxString& spelling : {root + "//docs/", root + "/./docs", root + "/docs/deep/../../docs"}) {
        GoTo(root);
        combo->ChangeValue(spelling);
        combo->GoToTypedPath();
        WaitForList();
        EXPECT_EQ(list->GetCurrentFolder(), root + "/docs") << spelling;
        // No spelling was taken for a missing path, so no retry question was asked.
        EXPECT_EQ(log.retries, 0) << spelling;
    }

    // A missing path asks once to retry; the scripted answer declines, and the list stays on docs.
    combo->ChangeValue("/not/there");
    combo->GoToTypedPath();
    WaitForList();
    EXPECT_EQ(log.retries, 1);
    EXPECT_EQ(log.messages.back(), "Error: Path \"/not/there\" is not accessible");
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs");

    // The word is matched without case, so "computer" also leads to the computer.
    combo->ChangeValue("computer");
    combo->GoToTypedPath();
    WaitForList();
    EXPECT_EQ(Shown(), (std::vector<wxString>{"File System", "Test Disk"}));

    // Saves the history into the profile's "Address Bar" section; the stored list is compared as a
    // whole.
    host.bar->SaveHistory(profile);
    EXPECT_EQ(profile.GetProfileString("Address Bar", "MRU List"), "Computer");
}

// A typed folder whose way the system refuses to read leaves the address bar on the
// folder the list shows, with the message: the bar, the list and a build name one folder.
TEST_F(BrowserPanesTest, ATypedFolderThatCannotBeLookedAtLeavesTheBarOnTheListsFolder)
{
    CHistoryCombo* combo = host.bar->GetHistoryCombo();
    GoTo(root + "/docs");
    // From here on the mount reading throws while the typed folder's way is read.
    shell.refuseMounts = true;
    combo->ChangeValue(root + "/docs/deep");
    combo->GoToTypedPath();
    WaitForList();
    // Cleared again before the checks, so later readings in this fixture are not refused.
    shell.refuseMounts = false;
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs");
    EXPECT_EQ(combo->GetValue(), root + "/docs");
    ASSERT_FALSE(log.messages.empty());
    // rfind with start 0 is 0 only when the message begins with this prefix; the system's reason
    // text that follows is not compared.
    EXPECT_EQ(log.messages.back().rfind("Error: \"" + root + "/docs/deep\" could not be read: ", 0), 0u)
        << log.messages.back();
    // A refused reading is reported without a retry question, unlike a missing path.
    EXPECT_EQ(log.retries, 0);
}

TEST_F(BrowserPanesTest, RecursiveReadingCollectsTheFolderAndTheWindowClosesByItself)
{
    // c.png in deep makes the recursive reading from docs collect three files: a.pdf, b.jpg and
    // c.png, which comes third.
    MakeFile(dir.path() / "docs" / "deep" / "c.png", 300);
    GoTo(root + "/docs");
    EXPECT_EQ(list->ReadRecursively(true), wxID_OK);
    BuildSource& source = list->GetBuildSource();
    ASSERT_EQ(source.GetRecursiveItemCount(), 3);
    EXPECT_EQ(source.GetBuildItem(2).fileName, "c.png");
    // Once the items are freed and pending events have run, the count is 0.
    source.FreeRecursiveItems();
    wxYield();
    EXPECT_EQ(source.GetRecursiveItemCount(), 0);
}

TEST_F(BrowserPanesTest, SearchFindsPdfRowsByTheirDocumentInformation)
{
    GoTo(root + "/docs");
    // "report" in the title, without match case, finds "Annual Report" in a.pdf.
    CPDFDocInfoFindDlg dialog(frame, list, &shell, PdfInfoQuery{"report", PdfInfoField::kTitle, false, false});
    dialog.OnFind();
    ASSERT_EQ(dialog.GetResults().size(), 1u);
    EXPECT_EQ(dialog.GetResults()[0]->name, "a.pdf");
    // A query of blanks only does not run a search, so the previous single result stays.
    dialog.GetFindText()->ChangeValue("   ");
    dialog.OnFind();
    EXPECT_EQ(dialog.GetResults().size(), 1u);
    dialog.GetFindText()->ChangeValue("REPORT");
    // With match case, "REPORT" no longer matches "Report".
    dialog.GetMatchCaseBox()->SetValue(true);
    dialog.OnFind();
    EXPECT_TRUE(dialog.GetResults().empty());
}

TEST_F(BrowserPanesTest, SearchResultsAreAFileListThatOutlivesARefillAndTheDialogClosing)
{
    MakeFile(dir.path() / "docs" / "c.pdf", 300);
    pdfInfo.Set("c.pdf", PdfFacts("5", "Unprotected", "Report Archive", "Cy"));
    GoTo(root + "/docs");
    CPDFDocInfoFindDlg& dialog = list->GetSearchDialog();
    dialog.GetFieldChoice()->SetSelection(static_cast<int>(PdfInfoField::kTitle));
    // The extra spaces are ignored. a.pdf's title holds "annual" and c.pdf's holds "archive", so
    // both are found: any one of the words is enough.
    dialog.GetFindText()->ChangeValue("  annual   archive ");
    dialog.OnFind();
    CDragDropFileListViewForPDFDocInfoFinder* results = dialog.GetResultsView();
    ASSERT_EQ(results->GetFileCount(), 2);
    // Row 1 is c.pdf, and column 1 shows its page count, 5.
    EXPECT_EQ(results->GetListCtrl()->GetItemText(1, 0), "c.pdf");
    EXPECT_EQ(results->GetListCtrl()->GetItemText(1, 1), "5");

    // The results are the list's own rows: they sort and lose rows by their commands.
    results->ExecuteCommand(ids::kListSortByColumn[0]);
    // A second sort by the same column reverses the order, which puts c.pdf first.
    results->ExecuteCommand(ids::kListSortByColumn[0]);
    EXPECT_EQ(results->GetItem(0)->name, "c.pdf");
    // Removing row 1, a.pdf, leaves only c.pdf among the results.
    results->ApplyRowStates(Selected({1}));
    results->ExecuteCommand(ids::kListRemove);
    ASSERT_EQ(results->GetFileCount(), 1);

    // Another folder in the right-hand list and the dialog shown again: the last
    // search is still there, and the results still read.
    GoTo(root + "/docs/deep");
    // The search command shows the dialog modally; CallAfter ends it once its modal loop runs, so
    // ExecuteCommand returns.
    list->CallAfter([&dialog] { dialog.EndModal(wxID_CANCEL); });
    list->ExecuteCommand(ids::browser::kSearchPdfInfo);
    // The list keeps one dialog object and shows it again rather than making a new one.
    EXPECT_EQ(&list->GetSearchDialog(), &dialog);
    EXPECT_EQ(dialog.GetQuery().findText, "  annual   archive ");
    ASSERT_EQ(results->GetFileCount(), 1);
    EXPECT_EQ(results->GetItem(0)->name, "c.pdf");
    EXPECT_EQ(results->GetItem(0)->Pdf().title, "Report Archive");
}

TEST_F(BrowserPanesTest, ARequestFileStartsTheBuildAndAMissingOneClosesTheWindow)
{
    const auto request = dir.path() / "request.txt";
    // A request names the current folder after "<Current Folder>", then one selected name per line
    // after "<Current Selected Files>", each line ending in CRLF; two names give a count of 2.
    std::ofstream(request, std::ios::binary) << "<Current Folder>\r\n" << root.ToStdString()
                                             << "/docs\r\n<Current Selected Files>\r\na.pdf\r\nb.jpg\r\n";
    list->StartShellInvokeBuild(Wx(request));
    EXPECT_EQ(host.requested, 2);
    EXPECT_EQ(host.shellBuilds, 1);
    // A request file that does not exist asks the host to close once.
    list->StartShellInvokeBuild(root + "/missing.txt");
    EXPECT_EQ(host.closes, 1);
    // A request as the launcher names it is removed once read; any other file the
    // program is pointed at stays.
    EXPECT_TRUE(std::filesystem::exists(request));
    // A name in the launcher's own form; such a request is deleted once it has been read.
    const auto launcherRequest = dir.path() / "velmora-request-Ab12Cd";
    std::filesystem::copy_file(request, launcherRequest);
    list->StartShellInvokeBuild(Wx(launcherRequest));
    EXPECT_EQ(host.shellBuilds, 2);
    EXPECT_FALSE(std::filesystem::exists(launcherRequest));
}

TEST_F(BrowserPanesTest, TypeAheadJumpsToTheNextRowWithThatInitial)
{
    // b2.jpg sorts right after b.jpg, so each 'B' moves to the next row that starts with b and
    // then wraps: b.jpg, b2.jpg, b.jpg.
    MakeFile(dir.path() / "docs" / "b2.jpg", 10);
    GoTo(root + "/docs");
    list->OnKeyDownList('B', false);
    EXPECT_EQ(SelectedName(), "b.jpg");
    list->OnKeyDownList('B', false);
    EXPECT_EQ(SelectedName(), "b2.jpg");
    // Type-ahead moves a single selection; it does not add rows to it.
    EXPECT_EQ(list->ReadRowStates().selected.size(), 1u);
    list->OnKeyDownList('B', false);
    EXPECT_EQ(SelectedName(), "b.jpg");
}

TEST_F(BrowserPanesTest, ViewModeIsStoredAsItsCommandWithTheFilter)
{
    int value = -1;
    // Nothing stored yet, so the value read is 0.
    list->LoadViewMode("Main Frame", "ViewMode", &value);
    EXPECT_EQ(value, 0);
    list->ExecuteCommand(ids::browser::kViewList);
    EXPECT_TRUE(list->IsCommandChecked(ids::browser::kViewList));
    list->ExecuteCommand(ids::browser::kViewDetails);
    list->SaveViewMode();
    // The mode is stored under the key with the suffix "_FileListViewMode", as the details
    // command's view mode id.
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "ViewMode_FileListViewMode", 0), ids::browser::kViewModeReport);
    // Saving the view mode also stores the filter's automatic filtering as 1.
    EXPECT_EQ(profile.GetProfileInt("File Filter", "Criteria_FiltFileAutomatically", -1), 1);
}

// The names the list control itself shows, row by row.
std::vector<wxString> ControlNames(CRightFileListCtrl* control)
{
    // Reads column 0 of every row of the report control, which stays filled in the other views
    // too.
    std::vector<wxString> names;
    for (long row = 0; row < control->GetItemCount(); ++row)
        names.push_back(control->GetItemText(row, 0));
    return names;
}

TEST_F(BrowserPanesTest, EveryViewModeShowsTheRowsAndKeepsSelectionKeysAndCommands)
{
    struct Mode {
        int command;
        long layout;
    };
    // Each view command with the wx list style the control must report after it.
    const Mode modes[] = {{ids::browser::kViewTiles, wxLC_ICON},
                          {ids::browser::kViewSmallIcons, wxLC_SMALL_ICON},
                          {ids::browser::kViewList, wxLC_LIST},
                          {ids::browser::kViewDetails, wxLC_REPORT}};
    MakeFile(dir.path() / "docs" / "b2.jpg", 10);
    GoTo(root + "/docs");
    CRightFileListCtrl* control = list->GetListCtrl();
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.command);
        // Row 2 is a.pdf before every view change, so the selection must survive the switch.
        list->ApplyRowStates(Selected({2}));
        list->ExecuteCommand(mode.command);
        EXPECT_EQ(control->GetLayout(), mode.layout);
        // The icon grid shows the rows in tiles, small icons and list; only the details view shows
        // the list control itself.
        EXPECT_EQ(control->IconGrid()->IsShown(), mode.layout != wxLC_REPORT);
        EXPECT_EQ(control->IsShown(), mode.layout == wxLC_REPORT);
        EXPECT_TRUE(list->IsCommandChecked(mode.command));
        EXPECT_EQ(ControlNames(control), Shown());
        EXPECT_EQ(SelectedName(), "a.pdf");
        // The rename box opens holding the current name; EndEditLabel with true cancels the edit,
        // so nothing is renamed.
        list->ExecuteCommand(ids::browser::kRenameFile);
        ASSERT_NE(control->GetEditControl(), nullptr);
        EXPECT_EQ(control->GetEditControl()->GetValue(), "a.pdf");
        control->EndEditLabel(true);

        // Keys and row commands show in the control at once, refills once read.
        list->OnKeyDownList('B', false);
        EXPECT_EQ(SelectedName(), "b.jpg");
        // Move Up swaps b.jpg with a.pdf above it, and b.jpg stays selected.
        list->ExecuteCommand(ids::kRightListMoveUp);
        EXPECT_EQ(Shown(), (std::vector<wxString>{"..", "deep", "b.jpg", "a.pdf", "b2.jpg"}));
        EXPECT_EQ(SelectedName(), "b.jpg");
        // Remove takes b.jpg out of the view only, and the selection passes to the row that took
        // its place, a.pdf.
        list->ExecuteCommand(ids::kRightListRemove);
        EXPECT_EQ(ControlNames(control), (std::vector<wxString>{"..", "deep", "a.pdf", "b2.jpg"}));
        EXPECT_EQ(SelectedName(), "a.pdf");
        list->ExecuteCommand(ids::browser::kSortByColumn[0]);  // name, descending
        EXPECT_EQ(ControlNames(control), (std::vector<wxString>{"..", "deep", "b2.jpg", "a.pdf"}));
        // The second sort restores ascending order; the refresh rereads the disk, so b.jpg is back
        // and there are five rows.
        list->ExecuteCommand(ids::browser::kSortByColumn[0]);
        list->ExecuteCommand(ids::kRefreshFileList);
        WaitForList();
        EXPECT_EQ(ControlNames(control), Shown());
        EXPECT_EQ(Shown().size(), 5u);
    }
    // After the loop, row 3 is selected and built; the host again sees exactly one build of the
    // selection.
    list->ApplyRowStates(Selected({3}));
    list->ExecuteCommand(ids::kListBuildSelected);
    EXPECT_EQ(host.builds, std::vector<bool>{false});
}

TEST_F(BrowserPanesTest, TypedTextIsCompletedFromTheHistoryWithTheRestSelected)
{
    CHistoryCombo* combo = host.bar->GetHistoryCombo();
    // Two entries, of which only the second starts with "/Pro".
    combo->AddToHistory("/usr/share");
    combo->AddToHistory("/Program Files");
    combo->ChangeValue("/Pro");
    combo->SetInsertionPointEnd();
    combo->CompleteTypedText();
    EXPECT_EQ(combo->GetValue(), "/Program Files");
    long from = 0, to = 0;
    combo->GetSelection(&from, &to);
    // "/Pro" is 4 characters and "/Program Files" 14, so the completed part is selected from 4 to
    // 14 and typing on replaces it.
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 14);

    // Typing inside the text completes it but leaves the caret in place.
    combo->ChangeValue("/usr/sh");
    // With the caret at 3, inside "/usr/sh", the text is completed to "/usr/share" but the caret
    // stays at 3 and nothing is selected.
    combo->SetInsertionPoint(3);
    combo->CompleteTypedText();
    EXPECT_EQ(combo->GetValue(), "/usr/share");
    combo->GetSelection(&from, &to);
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 3);
}

TEST_F(BrowserPanesTest, ShellMenuCommandsKeepTheirIdRangeAndHelpTexts)
{
    // No dialogs object is given for these menu checks.
    CShellContextMenu menu(&shell, nullptr);
    wxMenu popup;
    popup.Append(1, "own item");
    // Before SetContextMenu names a file, QueryContextMenu adds nothing and answers false; the
    // menu keeps only its own item.
    EXPECT_FALSE(menu.QueryContextMenu(&popup, 0, ids::kShellContextFirst, ids::kShellContextLast));
    ASSERT_TRUE(menu.SetContextMenu(root + "/docs/a.pdf"));
    ASSERT_TRUE(menu.QueryContextMenu(&popup, 0, ids::kShellContextFirst, ids::kShellContextLast));
    // The commands go in at position 0, so the menu's own item, id 1, stays last.
    EXPECT_EQ(popup.FindItemByPosition(popup.GetMenuItemCount() - 1)->GetId(), 1);
    // The item the person sees as "Move to Trash" is the one the tree's handler takes
    // for the trash (by its offset), and it lies in the menu's range.
    const int trash = popup.FindItem("Move to Trash");
    ASSERT_NE(trash, wxNOT_FOUND);
    EXPECT_TRUE(menu.IsInRange(trash));
    EXPECT_EQ(menu.GetCommandOffset(trash), CShellContextMenu::kTrashOffset);
    // The last id of the range gives offset 0.
    EXPECT_EQ(menu.GetCommandOffset(ids::kShellContextLast), 0);
    wxString help;
    EXPECT_TRUE(menu.GetCommandHelpText(ids::kShellContextFirst, &help));
    EXPECT_FALSE(help.empty());
    // Id 1 lies outside the range, so it has no help text.
    EXPECT_FALSE(menu.GetCommandHelpText(1, &help));
    // The first command opens the file through the shell.
    EXPECT_TRUE(menu.InvokeCommand(ids::kShellContextFirst, frame));
    EXPECT_EQ(shell.opened, std::vector<wxString>{root + "/docs/a.pdf"});
}

TEST_F(BrowserPanesTest, TreeItemMenuGroupsTheFileCommandsUnderShellWhileCtrlIsHeld)
{
    CShellFolderTreeCtrl* treeCtrl = tree->GetTreeCtrl();
    // The tree's root item is the desktop.
    const wxTreeItemId desktop = treeCtrl->GetRootItem();
    ASSERT_TRUE(desktop.IsOk());

    std::unique_ptr<wxMenu> plain = treeCtrl->CreateItemMenu(desktop, false);
    ASSERT_TRUE(plain);
    // Without Ctrl the shell commands stand directly in the menu, the first one at the range's
    // first id.
    EXPECT_EQ(plain->FindItemByPosition(0)->GetId(), ids::kShellContextFirst);
    EXPECT_FALSE(plain->FindItemByPosition(0)->IsSubMenu());

    // With Ctrl: the "&Shell" submenu holding the commands, then a separator.
    std::unique_ptr<wxMenu> grouped = treeCtrl->CreateItemMenu(desktop, true);
    ASSERT_TRUE(grouped);
    // With Ctrl the menu holds exactly two items.
    ASSERT_EQ(grouped->GetMenuItemCount(), 2u);
    wxMenuItem* shellItem = grouped->FindItemByPosition(0);
    ASSERT_TRUE(shellItem->IsSubMenu());
    EXPECT_EQ(shellItem->GetItemLabel(), "&Shell");
    EXPECT_TRUE(grouped->FindItemByPosition(1)->IsSeparator());
    wxMenu* commands = shellItem->GetSubMenu();
    EXPECT_EQ(commands->FindItemByPosition(0)->GetId(), ids::kShellContextFirst);
    // The submenu ends with a command, not a separator.
    EXPECT_FALSE(commands->FindItemByPosition(commands->GetMenuItemCount() - 1)->IsSeparator());

    // The computer has no commands: no menu without Ctrl, a greyed "(empty)" with it.
    // The root is filled when it is first opened, from a reading beside the window.
    treeCtrl->Expand(desktop);
    ASSERT_TRUE(WaitUntil([&] { return treeCtrl->GetChildrenCount(desktop, false) > 0; }));
    wxTreeItemIdValue cookie;
    wxTreeItemId computer = treeCtrl->GetFirstChild(desktop, cookie);
    // Walks the desktop's children until it reaches the computer item; an invalid id means it was
    // not found.
    while (computer.IsOk() && !treeCtrl->IsComputerItem(computer))
        computer = treeCtrl->GetNextChild(desktop, cookie);
    ASSERT_TRUE(computer.IsOk());
    EXPECT_FALSE(treeCtrl->CreateItemMenu(computer, false));
    std::unique_ptr<wxMenu> empty = treeCtrl->CreateItemMenu(computer, true);
    ASSERT_TRUE(empty);
    // The greyed placeholder is the first item of the "&Shell" submenu.
    wxMenuItem* placeholder = empty->FindItemByPosition(0)->GetSubMenu()->FindItemByPosition(0);
    EXPECT_EQ(placeholder->GetItemLabel(), "(empty)");
    EXPECT_FALSE(placeholder->IsEnabled());
}

TEST_F(BrowserPanesTest, OpenWithOffersTheApplicationsOfTheTypeAndStartsTheChosenOne)
{
    FakeOpenWithApps apps;
    apps.apps = {{"viewer.desktop", "Document Viewer"}, {"editor.desktop", "PDF Editor"}};
    // The fake application list is passed to the menu, so the Open With entries come from apps.
    CShellContextMenu menu(&shell, nullptr, &apps);
    const wxString path = root + "/docs/a.pdf";
    ASSERT_TRUE(menu.SetContextMenu(path));
    wxMenu popup;
    ASSERT_TRUE(menu.QueryContextMenu(&popup, 0, ids::kShellContextFirst, ids::kShellContextLast));

    // Open With is the second item of the menu, a submenu holding one entry per application.
    wxMenuItem* openWith = popup.FindItemByPosition(1);
    ASSERT_TRUE(openWith->IsSubMenu());
    EXPECT_EQ(openWith->GetItemLabel(), "Open &With");
    wxMenu* choices = openWith->GetSubMenu();
    ASSERT_EQ(choices->GetMenuItemCount(), 2u);
    // Each application's id is the range's first id plus kOpenWithOffset plus its index, so index
    // 1 is the second, "PDF Editor".
    EXPECT_EQ(choices->FindItemByPosition(1)->GetId(), ids::kShellContextFirst + CShellContextMenu::kOpenWithOffset + 1);
    EXPECT_EQ(choices->FindItemByPosition(1)->GetItemLabel(), "PDF Editor");
    wxString help;
    ASSERT_TRUE(menu.GetCommandHelpText(ids::kShellContextFirst + CShellContextMenu::kOpenWithOffset + 1, &help));
    EXPECT_NE(help.Find("PDF Editor"), wxNOT_FOUND);
    // The trash command keeps its offset whatever the Open With entries are.
    EXPECT_EQ(menu.GetCommandOffset(ids::kShellContextFirst + CShellContextMenu::kTrashOffset), CShellContextMenu::kTrashOffset);

    // Choosing index 1 launches editor.desktop with the file.
    EXPECT_TRUE(menu.InvokeCommand(ids::kShellContextFirst + CShellContextMenu::kOpenWithOffset + 1, frame));
    EXPECT_EQ(apps.launched, std::vector<wxString>{"editor.desktop " + path});
    // Index 2 does not exist with two applications: the command fails, and the file is not opened
    // by the shell either.
    EXPECT_FALSE(menu.InvokeCommand(ids::kShellContextFirst + CShellContextMenu::kOpenWithOffset + 2, frame));
    EXPECT_TRUE(shell.opened.empty());

    // More applications than ids before the trash command: the first ones are offered.
    apps.apps.assign(20, AppChoice{"many.desktop", "Many"});
    wxMenu crowded;
    ASSERT_TRUE(menu.SetContextMenu(path));
    ASSERT_TRUE(menu.QueryContextMenu(&crowded, 0, ids::kShellContextFirst, ids::kShellContextLast));
    EXPECT_EQ(crowded.FindItemByPosition(1)->GetSubMenu()->GetMenuItemCount(),
              static_cast<size_t>(CShellContextMenu::kMaxOpenWithApps));

    // No application for the type: the entry is there, greyed.
    apps.apps.clear();
    wxMenu bare;
    ASSERT_TRUE(menu.SetContextMenu(path));
    ASSERT_TRUE(menu.QueryContextMenu(&bare, 0, ids::kShellContextFirst, ids::kShellContextLast));
    // With no applications the entry is a plain item at the base offset rather than a submenu.
    EXPECT_EQ(bare.FindItemByPosition(1)->GetId(), ids::kShellContextFirst + CShellContextMenu::kOpenWithOffset);
    EXPECT_FALSE(bare.FindItemByPosition(1)->IsEnabled());
    EXPECT_FALSE(menu.InvokeCommand(ids::kShellContextFirst + CShellContextMenu::kOpenWithOffset, frame));
}

// What a person does with the mouse and keys in the panes: the menus open where the
// pointer is, and a menu never changes which folder is listed.
class BrowserPanesInputTest : public BrowserPanesTest {
protected:
    BrowserPanesInputTest()
    {
        // Each input test starts with docs listed and the frame focused.
        GoTo(root + "/docs");
        EXPECT_TRUE(ShowAndFocus(frame));
        for (wxWindow* window : std::initializer_list<wxWindow*>{list, tree->GetTreeCtrl()}) {
            // event.Skip keeps the normal handling. Only menus without a parent are counted, so a
            // submenu opening does not count as a second menu.
            window->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
                event.Skip();
                if (event.GetMenu() && !event.GetMenu()->GetParent()) {
                    ++menusOpened;
                    firstItem = event.GetMenu()->FindItemByPosition(0)->GetId();
                }
            });
        }
    }
    // Runs what opens a menu, which Esc closes; answers how many menus opened.
    int MenusOpenedBy(const std::function<void()>& action)
    {
        menusOpened = 0;
        firstItem = 0;
        // Esc is sent once a modal loop runs, which closes the popup menu so the action can
        // return.
        WhenModalLoopRuns([this] { in.Key(WXK_ESCAPE); });
        action();
        // After the first menu, Settle gives a second one the time to open, so a menu opened twice
        // counts 2.
        WaitUntil([this] { return menusOpened > 0; }, 3000);
        Settle(300);
        return menusOpened;
    }
    // The screen point of a row in the list control, in that control's coordinates.
    wxPoint RowPoint(int row) const { return velmora::test::RowPoint(list->GetListCtrl(), row); }

    UserInput in;
    int menusOpened = 0;
    int firstItem = 0;
};

TEST_F(BrowserPanesInputTest, AFolderMadeAfterItsParentWasReadOpensWhenTypedOrChosenInTheList)
{
    CHistoryCombo* combo = host.bar->GetHistoryCombo();
    // Each folder is made after the tree has read its parent's branch, while the list
    // shows another folder.
    const struct {
        const char* made;
        const char* listShows;
        bool typed;  // else chosen in the list with Enter
    } cases[] = {
        {"docs/new-one", "docs/deep", true},
        {"docs/fresh/inner", "docs/deep/deeper", true},
        {"docs/deep/later", "docs/deep", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        GoTo(root + "/" + c.listShows);
        MakeFolder(dir.path() / c.made);
        const wxString made = root + "/" + c.made;
        if (c.typed) {
            // Clicking the combo focuses it; Ctrl+A selects its text so that typing replaces it.
            in.Click(combo, wxPoint(20, combo->GetSize().y / 2));
            WaitUntil([&] { return combo->HasFocus(); }, 1000);
            in.Key('A', wxMOD_CONTROL);
            in.Type(made.utf8_str());
            // Compared through NormaliseTypedPath, so the check waits only until the typed text
            // names the new folder.
            ASSERT_TRUE(WaitUntil([&] { return velmora::NormaliseTypedPath(combo->GetValue()) == made; }));
            in.Key(WXK_RETURN);
        } else {
            GoTo(root + "/" + c.listShows);  // the list reads its folder anew, the tree keeps its branch
            const std::vector<wxString> names = Shown();
            const auto at = std::find(names.begin(), names.end(), wxString("later"));
            ASSERT_NE(at, names.end());
            // The row index is the name's position in Shown.
            in.Click(list->GetListCtrl(), RowPoint(static_cast<int>(at - names.begin())));
            ASSERT_TRUE(WaitUntil([&] { return SelectedName() == "later"; }));
            in.Key(WXK_RETURN);
        }
        // Both the list and the tree must end on the new folder, with no message logged.
        EXPECT_TRUE(WaitUntil([&] { return list->GetCurrentFolder() == made; }));
        EXPECT_EQ(tree->GetTreeCtrl()->GetCurrentPath(), made);
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
        log.messages.clear();
    }
}

TEST_F(BrowserPanesInputTest, TheListReachedByTabFromTheTreeMarksItsFocusedRow)
{
    CRightFileListCtrl* ctrl = list->GetListCtrl();
    ctrl->ApplyRowStates({{}, 1});  // a focused row, nothing selected
    CShellFolderTreeCtrl* treeCtrl = tree->GetTreeCtrl();
    wxRect label;
    // Clicking the tree's selected label gives the tree the focus without changing the folder.
    ASSERT_TRUE(treeCtrl->GetBoundingRect(treeCtrl->GetSelection(), label, true));
    in.Click(treeCtrl, wxPoint(label.x + label.width / 2, label.y + label.height / 2));
    ASSERT_TRUE(WaitUntil([&] { return treeCtrl->HasFocus(); }));
    Settle(200);
    wxWindow* area = ctrl->ListArea();
    // A blank spot of the focused row, right of its name.
    const wxPoint blank =
        area->ScreenToClient(ctrl->ClientToScreen(RowPoint(1))) + wxPoint(ctrl->GetColumnWidth(0) - 30, 0);
    auto colour = [&] { return velmora::test::ColourOnScreen(area, blank); };
    // The colour there before Tab; after Tab it must differ, which shows a focus mark was drawn on
    // row 1.
    const wxColour unfocused = colour();
    in.Key(WXK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return ctrl->HasFocus(); }));
    EXPECT_TRUE(WaitUntil([&] { return colour() != unfocused; })) << "no mark on the focused row";
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs");
}

// A rename applies only to the item it was started on: the tree opening another folder
// or a sort of the list while the box is open renames nothing else, and Enter on the
// name as it was does nothing and says nothing.
TEST_F(BrowserPanesInputTest, ARenameBoxRenamesOnlyTheItemItWasOpenedOn)
{
    // Three more files in deep.
    for (const char* name : {"keep1.txt", "keep2.txt", "keep3.txt"})
        MakeFile(dir.path() / "docs" / "deep" / name, 200);
    CRightFileListCtrl* ctrl = list->GetListCtrl();
    CShellFolderTreeCtrl* treeCtrl = tree->GetTreeCtrl();
    // Every path under the temporary folder, relative and sorted, so any rename shows up as a
    // difference between two snapshots.
    const auto files = [&] {
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            all.push_back(std::filesystem::relative(entry.path(), dir.path()).string());
        std::sort(all.begin(), all.end());
        return all;
    };
    const auto openDeepInTree = [&] {
        wxTreeItemIdValue cookie;
        // The first child of the selected item, docs, is deep.
        const wxTreeItemId deep = treeCtrl->GetFirstChild(treeCtrl->GetSelection(), cookie);
        wxRect label;
        ASSERT_TRUE(deep.IsOk() && treeCtrl->GetBoundingRect(deep, label, true));
        in.Click(treeCtrl, wxPoint(label.x + label.width / 2, label.y + label.height / 2));
        ASSERT_TRUE(WaitUntil([&] { return list->GetCurrentFolder() == root + "/docs/deep"; }));
    };
    const auto sortByName = [&] {
        wxWindow* header = nullptr;
        // The header is taken as a shown child other than the list area that is under 60 pixels
        // tall.
        for (wxWindow* child : ctrl->GetChildren())
            if (child != ctrl->ListArea() && child->IsShown() && child->GetSize().y < 60)
                header = child;
        ASSERT_NE(header, nullptr);
        // The first click may sort the rows as they already stand.
        const std::vector<wxString> order = Shown();
        // At most two clicks, stopping as soon as the order changes.
        for (int click = 0; click < 2 && Shown() == order; ++click) {
            in.Click(header, wxPoint(20, header->GetSize().y / 2));
            WaitUntil([&] { return Shown() != order; }, 1500);
        }
        ASSERT_NE(Shown(), order);
    };
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        const char* typed;       // else the name stays as it was
        const char* renamedTo;   // docs/a.pdf's new name, if any
    } cases[] = {
        {"Enter at once", [] {}, nullptr, nullptr},
        {"the tree opens another folder", openDeepInTree, nullptr, nullptr},
        {"the list is sorted", sortByName, nullptr, nullptr},
        {"a new name, Enter at once", [] {}, "renamed.pdf", "renamed.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GoTo(root + "/docs");
        const std::vector<std::string> before = files();
        in.Click(ctrl, RowPoint(list->GetListing().FindExact(0, "a.pdf")));
        ASSERT_TRUE(WaitUntil([&] { return SelectedName() == "a.pdf" && ctrl->HasFocus(); }));
        in.Key('N', wxMOD_CONTROL);  // Rename file
        ASSERT_TRUE(WaitUntil([&] { return ctrl->GetEditControl() != nullptr; }));
        if (c.typed) {
            in.Key('A', wxMOD_CONTROL);
            in.Type(c.typed);
            ASSERT_TRUE(WaitUntil([&] { return ctrl->GetEditControl()->GetValue() == c.typed; }));
        }
        // The action runs while the rename box is still open.
        c.meanwhile();
        in.Key(WXK_RETURN);
        Settle(300);
        std::vector<std::string> expected = before;
        if (c.renamedTo) {
            // Only the rename case expects a.pdf's path to be replaced, after which the list is
            // sorted again.
            std::replace(expected.begin(), expected.end(), std::string("docs/a.pdf"), "docs/" + std::string(c.renamedTo));
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(files(), expected);
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
        log.messages.clear();
    }
}

TEST_F(BrowserPanesInputTest, TheSearchDialogTakesWhatIsTypedAtOnceInFindWhat)
{
    CRightFileListCtrl* ctrl = list->GetListCtrl();
    // Clicking row 1 gives the list the focus, where Ctrl+F is handled.
    in.Click(ctrl, RowPoint(1));
    ASSERT_TRUE(WaitUntil([&] { return ctrl->HasFocus(); }));
    // Ctrl+F opens the dialog; the keys follow as soon as it is the active window. The
    // second opening shows the last text, which what is typed replaces.
    for (const char* typed : {"annual", "report"}) {
        wxString found;
        bool closed = false;
        // Runs inside the dialog's modal loop: waits for it to be active, types, reads the query
        // and ends the dialog.
        WhenModalLoopRuns([&] {
            CPDFDocInfoFindDlg& dialog = list->GetSearchDialog();
            if (!WaitUntil([&] { return dialog.IsShown() && dialog.IsActive(); }))
                ADD_FAILURE() << "the dialog did not become the active window";
            in.Type(typed);
            // The wait is bounded; the text read afterwards is compared below, so a mismatch is
            // reported with its value.
            WaitUntil([&] { return dialog.GetQuery().findText == typed; }, 3000);
            found = dialog.GetQuery().findText;
            dialog.EndModal(wxID_CANCEL);
            closed = true;
        });
        in.Key('F', wxMOD_CONTROL);
        ASSERT_TRUE(WaitUntil([&] { return closed; })) << typed;
        EXPECT_EQ(found, typed);
        // Once the dialog is closed, the focus must return to the list.
        ASSERT_TRUE(WaitUntil([&] { return ctrl->HasFocus(); })) << "the focus did not come back to the list";
    }
}

// "Copy" in a folder's menu, then Ctrl+V in a real Thunar showing another folder: the
// folder, whose name needs escaping in a URI, arrives there whole.
TEST_F(BrowserPanesInputTest, AFolderCopiedFromTheTreeIsPastedByThunar)
{
    // The folder's name holds a space, '#' and '%', characters a file URI has to escape.
    const std::filesystem::path copied = dir.path() / "docs" / "photos \xC3\xBC #1%", into = dir.path() / "into";
    MakeFolder(copied);
    MakeFolder(into);
    // A file with known contents inside the folder shows that the copy arrived whole.
    std::ofstream(copied / "inside.txt") << "pasted";
    CShellFolderTreeCtrl* ctrl = tree->GetTreeCtrl();
    wxTreeItemId item;
    // Navigating the tree to the folder gives its item; EnsureVisible scrolls it into view so its
    // label has a rectangle to click.
    tree->NavigateTo(Wx(copied), [&](const wxTreeItemId& reached) { item = reached; });
    ASSERT_TRUE(WaitUntil([&] { return item.IsOk(); }));
    ctrl->EnsureVisible(item);
    wxRect label;
    ASSERT_TRUE(ctrl->GetBoundingRect(item, label, true));

    // The menu's own mnemonic picks "&Copy".
    bool chosen = false;
    // The hook runs inside the popup menu's modal loop; 'C' picks "&Copy" through the menu's
    // mnemonic.
    WhenModalLoopRuns([&] {
        in.Key('C');
        chosen = true;
    });
    in.RightClick(ctrl, wxPoint(label.x + label.width / 2, label.y + label.height / 2));
    ASSERT_TRUE(WaitUntil([&] { return chosen; })) << "the menu did not open";
    Settle(300);

    // The scratch home lies in the temporary folder; the object's destructor ends the whole
    // process group when the test ends.
    Thunar thunar(dir.path() / "thunar home", into);
    ASSERT_TRUE(thunar.Started()) << "thunar cannot be started";
    std::string window;
    ASSERT_TRUE(WaitUntil([&] { return !(window = Thunar::Window()).empty(); })) << "Thunar shows no window";
    int activated = -1;
    // windowactivate --sync waits until the window is active, and timeout bounds that to 10
    // seconds; activated receives the exit status, 0 on success.
    RunCommand("timeout 10 xdotool windowactivate --sync " + window, &activated);
    ASSERT_EQ(activated, 0) << "Thunar's window did not become active";
    Settle(500);
    // --clearmodifiers releases any held modifier so that exactly Ctrl+V reaches the window.
    RunCommand("xdotool key --clearmodifiers ctrl+v");
    // The copied folder keeps its name inside the target folder.
    const std::filesystem::path arrived = into / copied.filename() / "inside.txt";
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(arrived) && ReadFileBytes(arrived.string()) == "pasted"; },
                          20000))
        << "nothing arrived in " << into;
}

TEST_F(BrowserPanesInputTest, RightClickAndShiftF10OpenTheFileListMenuOnce)
{
    CRightFileListCtrl* ctrl = list->GetListCtrl();
    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"right click on a row", [&] { in.RightClick(ctrl, RowPoint(2)); }},
        {"right click beside the rows", [&] { in.RightClick(ctrl, wxPoint(40, ctrl->GetClientSize().y - 15)); }},
        {"Shift+F10",
         [&] {
             in.Click(ctrl, RowPoint(1));
             WaitUntil([&] { return ctrl->HasFocus(); });
             in.Key(WXK_F10, wxMOD_SHIFT);
         }},
    };
    for (const auto& way : ways) {
        // Each way opens exactly one menu, whose first item is Open File.
        EXPECT_EQ(MenusOpenedBy(way.open), 1) << way.way;
        EXPECT_EQ(firstItem, ids::kListOpenFile) << way.way;
    }
}

}  // namespace

namespace velmora {
// Declared in the same namespace as RowStates, so argument-dependent lookup finds it for the
// comparisons in the icon view tests; it compares both the selected rows and the focused row.
bool operator==(const RowStates& a, const RowStates& b) { return a.selected == b.selected && a.focused == b.focused; }
}  // namespace velmora

namespace {

// In the tiles, small icons and list views a person selects with the mouse, moves with
// the arrows in the view's own directions, opens, renames and opens the menu as in the
// details view; the selection and the focus stay through a change of view.
TEST_F(BrowserPanesInputTest, EachIconViewTakesClicksArrowsEnterRenameAndTheMenuAsTheListDoes)
{
    // Forty more files, f00.txt to f39.txt, give the grid several rows and columns to move
    // through.
    for (int file = 0; file < 40; ++file)
        MakeFile(dir.path() / "docs" / wxString::Format("f%02d.txt", file).ToStdString(), 10);
    CRightFileListCtrl* ctrl = list->GetListCtrl();
    velmora::IconGridCtrl* grid = ctrl->IconGrid();
    const auto states = [&] { return list->ReadRowStates(); };
    // A state where exactly this row is selected and is also the focused row.
    const auto only = [](int row) { return RowStates{{row}, row}; };
    const auto centre = [&](int row) {
        // The centre of a row's cell as the grid lays it out.
        const wxRect cell = grid->RowRect(row);
        return cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2);
    };
    const auto row = [&](const char* name) { return list->GetListing().FindExact(0, name); };
    const struct {
        int command;
        const char* name;
    } views[] = {{ids::browser::kViewTiles, "tiles"}, {ids::browser::kViewSmallIcons, "small icons"},
                 {ids::browser::kViewList, "list"}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        GoTo(root + "/docs");
        list->ExecuteCommand(view.command);
        // The grid must be on screen and the list control hidden before any click.
        ASSERT_TRUE(WaitUntil([&] { return grid->IsShownOnScreen() && !ctrl->IsShown(); }));
        const int count = list->GetListing().GetCount();

        in.Click(grid, centre(2));
        ASSERT_TRUE(WaitUntil([&] { return states() == only(2) && ctrl->HasFocus(); }));
        // Ctrl+click adds row 4 and keeps 2, with the focus on 4.
        in.ClickWith(wxMOD_CONTROL, grid, centre(4));
        ASSERT_TRUE(WaitUntil([&] { return states() == RowStates{{2, 4}, 4}; }));
        // Shift+click selects from the anchor, row 4, to row 6, which gives 4, 5 and 6 and drops
        // 2.
        in.ClickWith(wxMOD_SHIFT, grid, centre(6));
        ASSERT_TRUE(WaitUntil([&] { return states() == RowStates{{4, 5, 6}, 6}; }));

        // Each arrow goes to the item drawn next to the focused one in its direction.
        in.Click(grid, centre(1));
        ASSERT_TRUE(WaitUntil([&] { return states() == only(1); }));
        // Row 0's cell size is the step from one item to the next in each direction.
        const wxSize cell = grid->RowRect(0).GetSize();
        const struct {
            int key;
            wxPoint towards;
        } arrows[] = {{WXK_DOWN, {0, cell.y}}, {WXK_RIGHT, {cell.x, 0}}, {WXK_UP, {0, -cell.y}},
                      {WXK_LEFT, {-cell.x, 0}}};
        for (const auto& arrow : arrows) {
            // The expected row is whichever one the grid has under the focused cell's centre moved
            // one cell in the arrow's direction.
            const int to = grid->RowAt(centre(states().focused) + arrow.towards);
            ASSERT_GE(to, 0);
            in.Key(arrow.key);
            EXPECT_TRUE(WaitUntil([&] { return states() == only(to); })) << "key " << arrow.key << " to " << to;
        }
        // End goes to the last row, count - 1, and Home to row 0.
        in.Key(WXK_END);
        EXPECT_TRUE(WaitUntil([&] { return states() == only(count - 1); }));
        in.Key(WXK_HOME);
        EXPECT_TRUE(WaitUntil([&] { return states() == only(0); }));

        // The menu opens once, on the row right-clicked, and with Shift+F10.
        EXPECT_EQ(MenusOpenedBy([&] { in.RightClick(grid, centre(3)); }), 1);
        EXPECT_EQ(firstItem, ids::kListOpenFile);
        EXPECT_EQ(states(), only(3));
        EXPECT_EQ(MenusOpenedBy([&] { in.Key(WXK_F10, wxMOD_SHIFT); }), 1);

        // The selection and the focus go through Details and back.
        in.ClickWith(wxMOD_CONTROL, grid, centre(5));
        ASSERT_TRUE(WaitUntil([&] { return states() == RowStates{{3, 5}, 5}; }));
        list->ExecuteCommand(ids::browser::kViewDetails);
        EXPECT_TRUE(WaitUntil([&] { return ctrl->IsShownOnScreen() && ctrl->HasFocus(); }));
        EXPECT_EQ(states(), (RowStates{{3, 5}, 5}));
        list->ExecuteCommand(view.command);
        EXPECT_TRUE(WaitUntil([&] { return grid->IsShownOnScreen() && ctrl->HasFocus(); }));
        EXPECT_EQ(states(), (RowStates{{3, 5}, 5}));

        // Ctrl+N renames in place.
        const wxString renamed = wxString::Format("renamed %s.txt", view.name);
        in.Click(grid, centre(row("f07.txt")));
        ASSERT_TRUE(WaitUntil([&] { return SelectedName() == "f07.txt"; }));
        in.Key('N', wxMOD_CONTROL);
        ASSERT_TRUE(WaitUntil([&] { return ctrl->GetEditControl() != nullptr; }));
        EXPECT_EQ(ctrl->GetEditControl()->GetValue(), "f07.txt");
        in.Key('A', wxMOD_CONTROL);
        in.Type(renamed.utf8_str());
        ASSERT_TRUE(WaitUntil([&] { return ctrl->GetEditControl() && ctrl->GetEditControl()->GetValue() == renamed; }));
        in.Key(WXK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir.path() / "docs" / renamed.ToStdString()); }));
        EXPECT_TRUE(WaitUntil([&] { return ctrl->GetEditControl() == nullptr && row(renamed.utf8_str()) >= 0; }));
        // Renamed back on disk, so the next view finds f07.txt again.
        std::filesystem::rename(dir.path() / "docs" / renamed.ToStdString(), dir.path() / "docs" / "f07.txt");

        // A double click and Enter open a folder.
        GoTo(root + "/docs");
        // A double click on deep opens it; Enter on deeper then opens that one.
        in.DoubleClick(grid, centre(row("deep")));
        EXPECT_TRUE(WaitUntil([&] { return list->GetCurrentFolder() == root + "/docs/deep"; }));
        WaitForList();
        in.Click(grid, centre(row("deeper")));
        ASSERT_TRUE(WaitUntil([&] { return SelectedName() == "deeper"; }));
        in.Key(WXK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return list->GetCurrentFolder() == root + "/docs/deep/deeper"; }));
        WaitForList();
    }
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

TEST_F(BrowserPanesInputTest, TheMenuKeyAndShiftF10OpenTheSelectedTreeItemsMenuOnce)
{
    CShellFolderTreeCtrl* ctrl = tree->GetTreeCtrl();
    // The fixture went to docs, so docs is the tree's selection.
    const wxTreeItemId docs = ctrl->GetSelection();
    wxRect label;
    ASSERT_TRUE(ctrl->GetBoundingRect(docs, label, true));
    in.Click(ctrl, wxPoint(label.x + label.width / 2, label.y + label.height / 2));
    ASSERT_TRUE(WaitUntil([&] { return ctrl->HasFocus(); }));
    const struct {
        const char* way;
        int key;
        int modifiers;
    } ways[] = {{"Menu key", WXK_MENU, wxMOD_NONE}, {"Shift+F10", WXK_F10, wxMOD_SHIFT}};
    for (const auto& way : ways) {
        // Each key opens exactly one menu, and neither the tree's selection nor the list's folder
        // changes.
        EXPECT_EQ(MenusOpenedBy([&] { in.Key(way.key, way.modifiers); }), 1) << way.way;
        EXPECT_EQ(ctrl->GetSelection(), docs) << way.way;
        EXPECT_EQ(list->GetCurrentFolder(), root + "/docs") << way.way;
    }
}

TEST_F(BrowserPanesInputTest, RightClickOnATreeItemOpensItsMenuAndLeavesTheListAlone)
{
    CShellFolderTreeCtrl* ctrl = tree->GetTreeCtrl();
    const wxTreeItemId docs = ctrl->GetSelection();
    wxTreeItemIdValue cookie;
    // deep, the first child of docs.
    const wxTreeItemId deep = ctrl->GetFirstChild(docs, cookie);
    ASSERT_TRUE(deep.IsOk());
    wxRect label;
    ASSERT_TRUE(ctrl->GetBoundingRect(deep, label, true));
    const int statusUpdates = host.statusUpdates;

    // A right click on deep's label opens its menu, while the selection stays on docs, the list
    // stays and the status bar is not updated.
    EXPECT_EQ(MenusOpenedBy([&] { in.RightClick(ctrl, wxPoint(label.x + label.width / 2, label.y + label.height / 2)); }),
              1);
    EXPECT_EQ(ctrl->GetSelection(), docs);
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs");
    EXPECT_EQ(host.statusUpdates, statusUpdates);

    // Beside the label the click only selects, as a left click would.
    EXPECT_EQ(MenusOpenedBy([&] { in.RightClick(ctrl, wxPoint(ctrl->GetClientSize().x - 5, label.y + label.height / 2)); }),
              0);
    EXPECT_EQ(ctrl->GetSelection(), deep);
    EXPECT_EQ(list->GetCurrentFolder(), root + "/docs/deep");
}

// The list reads its folder and PDF facts beside the window: while one file's reading
// blocks (a file on a mount that stopped answering) and a FIFO is named like a PDF, the
// window takes keys and repaints, every other row gets its facts, the FIFO is never
// opened, and the blocked row fills in once its reading ends.
TEST_F(BrowserPanesInputTest, AFileWhoseReadingBlocksHoldsUpOnlyItsRowAndTheWindowAnswers)
{
    const std::filesystem::path held = dir.path() / "held";
    MakeFolder(held);
    // Four ordinary files, of which only the three PDFs get facts.
    for (const char* name : {"a.pdf", "hung.pdf", "later.pdf", "notes.txt"})
        MakeFile(held / name, 100);
    // A FIFO named like a PDF; opening it for reading would wait for a writer.
    ASSERT_EQ(mkfifo((held / "x.pdf").c_str(), 0600), 0);
    pdfInfo.Set("hung.pdf", PdfFacts("7", "Unprotected", "Held title"));
    // Hold makes the reading of hung.pdf block until Release.
    pdfInfo.Hold("hung.pdf");

    StartGoingTo(Wx(held));
    // Waits for the listing only; the PDF facts are still being read.
    ASSERT_TRUE(WaitUntil([&] { return !tree->IsReadingWay() && !list->IsListing(); })) << "the folder was not listed";
    const FolderListing& listing = list->GetListing();
    // Finds a row by name; with no such row it records a failure and returns row 0, so the
    // reference stays valid.
    auto row = [&](const wxString& name) -> const FileListItem& {
        for (int r = 0; r < listing.GetCount(); ++r)
            if (listing.GetItem(r).name == name)
                return listing.GetItem(r);
        ADD_FAILURE() << "no row " << name;
        return listing.GetItem(0);
    };
    ASSERT_EQ(Shown(), (std::vector<wxString>{"..", "a.pdf", "hung.pdf", "later.pdf", "notes.txt", "x.pdf"}));
    // later.pdf sorts after hung.pdf yet gets its facts, and x.pdf is marked "-" without being
    // read.
    ASSERT_TRUE(WaitUntil([&] { return row("later.pdf").Pdf().pageCountText == "1" && row("x.pdf").Pdf().pageCountText == "-"; },
                          10000))
        << "the other rows waited for the blocked one";
    EXPECT_EQ(row("x.pdf").Pdf().securityText, "Can't Access PDF");
    EXPECT_TRUE(row("hung.pdf").Pdf().pageCountText.empty());
    // The held reading keeps the PDF facts reading running.
    EXPECT_TRUE(list->IsReadingPdfFacts());

    // A person clicks a row and presses Down: the window answers, and paints.
    int paints = 0;
    // Counts the list area's paints; event.Skip lets the painting go on.
    list->GetListCtrl()->ListArea()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    in.Click(list->GetListCtrl(), RowPoint(1));
    ASSERT_TRUE(WaitUntil([&] { return SelectedName() == "a.pdf"; })) << "the click was not handled";
    const int paintsBefore = paints;
    in.Key(WXK_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return SelectedName() == "hung.pdf"; })) << "the key was not handled";
    EXPECT_TRUE(WaitUntil([&] { return paints > paintsBefore; })) << "the list did not repaint";
    EXPECT_TRUE(row("hung.pdf").Pdf().pageCountText.empty());

    // Once released, hung.pdf's facts arrive and its row fills in.
    pdfInfo.Release();
    EXPECT_TRUE(WaitUntil([&] { return row("hung.pdf").Pdf().pageCountText == "7"; }))
        << "the row did not fill in once its reading ended";
    EXPECT_EQ(row("hung.pdf").Pdf().title, "Held title");
    const std::vector<wxString> asked = pdfInfo.Asked();
    // The PDF reader was never asked for x.pdf.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "x.pdf"), 0) << "the FIFO was handed to the PDF reader";
    // Nothing holds the FIFO open for reading: a writer finds no reader.
    const int writer = open((held / "x.pdf").c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_LT(writer, 0) << "the FIFO was opened";
    if (writer >= 0)
        close(writer);
}

// ---------------------------------------------------------------- column widths
// The right-hand list's columns take their default widths from the font: every header,
// a size and a date with its time fit. The test runs again at 1.5 times the text size
// (GDK_DPI_SCALE=1.5, tests/CMakeLists.txt), where pixel widths alone cut them.
TEST_F(BrowserPanesTest, ColumnWidthsFitEveryHeaderASizeAndADateWithItsTime)
{
    // Late in the year and the day: the widest date and time the local format gives.
    std::tm late{};
    late.tm_year = 2026 - 1900;
    late.tm_mon = 11;
    late.tm_mday = 28;
    late.tm_hour = 22;
    late.tm_min = 58;
    late.tm_sec = 58;
    // tm_isdst of -1 lets mktime work out whether daylight saving applies at that local time.
    late.tm_isdst = -1;
    // The same time for access and modification, entries 0 and 1.
    const timespec times[2] = {{std::mktime(&late), 0}, {std::mktime(&late), 0}};
    // AT_FDCWD resolves the path from the current directory; flags 0 follow symlinks.
    ASSERT_EQ(utimensat(AT_FDCWD, (dir.path() / "docs" / "a.pdf").c_str(), times, 0), 0);
    // The report view, so the column widths and cell texts can be read.
    list->SetViewStyle(CRightFileListView::kReport);
    GoTo(root + "/docs");
    wxListCtrl* control = list->GetListCtrl();
    long row = 0;
    // Looks for a.pdf's row, whose date is the widest one.
    while (row < control->GetItemCount() && control->GetItemText(row, kRightName) != "a.pdf")
        ++row;
    ASSERT_LT(row, control->GetItemCount());
    // A header has a margin on each side and the sort arrow beside its text; a cell's
    // text is cut 8 pixels before the column's edge.
    for (int column = 0; column < control->GetColumnCount(); ++column) {
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        control->GetColumn(column, header);
        const int width = control->GetColumnWidth(column);
        // A header whose text is 60 pixels wide needs a column of at least 84.
        EXPECT_LE(control->GetTextExtent(header.GetText()).GetWidth() + 24, width) << header.GetText();
        if (column == kRightSize || column == kRightModified) {
            const wxString cell = control->GetItemText(row, column);
            EXPECT_FALSE(cell.empty()) << header.GetText();
            // A size or date cell 100 pixels wide needs a column of at least 108.
            EXPECT_LE(control->GetTextExtent(cell).GetWidth() + 8, width) << cell;
        }
    }
}

// Sorted by a PDF column with a header click, the list puts rows in their places as
// their facts come, and the file selected stays selected wherever it goes.
TEST_F(BrowserPanesInputTest, SortedByPagesTheRowsMoveAsFactsComeAndTheSelectionGoesAlong)
{
    const std::filesystem::path folder = dir.path() / "sorted";
    MakeFolder(folder);
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        MakeFile(folder / name, 100);
    pdfInfo.Set("a.pdf", PdfFacts("5", "Unprotected"));
    pdfInfo.Set("b.pdf", PdfFacts("9", "Unprotected"));
    pdfInfo.Set("c.pdf", PdfFacts("3", "Unprotected"));
    // b.pdf's facts stay held until Release, so at first only a.pdf and c.pdf get pages.
    pdfInfo.Hold("b.pdf");
    StartGoingTo(Wx(folder));
    ASSERT_TRUE(WaitUntil([&] { return !tree->IsReadingWay() && !list->IsListing(); }, 10000)) << "the folder was not listed";
    const FolderListing& listing = list->GetListing();
    auto pages = [&](const wxString& name) {
        for (int r = 0; r < listing.GetCount(); ++r)
            if (listing.GetItem(r).name == name)
                return listing.GetItem(r).Pdf().pageCountText;
        return wxString("no row");
    };
    // Waits until a.pdf has 5 pages and c.pdf 3, while b.pdf is still unread.
    ASSERT_TRUE(WaitUntil([&] { return pages("a.pdf") == "5" && pages("c.pdf") == "3"; }, 10000));

    // The header of the pages column, in view: the columns before it narrowed.
    CRightFileListCtrl* control = list->GetListCtrl();
    int x = 0;
    // Narrowing the columns before pages to 60 each puts the pages header at x = 60 ×
    // kRightPdfPages.
    for (int column = 0; column < kRightPdfPages; ++column) {
        control->SetColumnWidth(column, 60);
        x += 60;
    }
    wxWindow* header = nullptr;
    // The header is taken as the last child that is not the list area.
    for (wxWindow* child : control->GetChildren())
        if (child != control->ListArea())
            header = child;
    ASSERT_NE(header, nullptr);
    Settle();
    // Clicks the middle of the pages column's header.
    in.Click(header, wxPoint(x + control->GetColumnWidth(kRightPdfPages) / 2, header->GetClientSize().y / 2));
    ASSERT_TRUE(WaitUntil([&] { return list->GetListing().GetSortColumn() == kRightPdfPages; }))
        << "the header click did not sort";
    // Not yet read, b.pdf sorts before the rows with pages.
    ASSERT_EQ(Shown(), (std::vector<wxString>{"..", "b.pdf", "c.pdf", "a.pdf"}));
    // Row 2 is c.pdf with 3 pages.
    in.Click(control, RowPoint(2));
    ASSERT_TRUE(WaitUntil([&] { return SelectedName() == "c.pdf"; })) << "the click was not handled";

    pdfInfo.Release();
    // With b.pdf at 9 pages, the ascending order becomes c.pdf (3), a.pdf (5), b.pdf (9).
    EXPECT_TRUE(WaitUntil([&] { return Shown() == std::vector<wxString>{"..", "c.pdf", "a.pdf", "b.pdf"}; }, 10000))
        << "the rows did not move when the facts came";
    EXPECT_EQ(SelectedName(), "c.pdf");
    // The selection moved with c.pdf to row 1.
    EXPECT_EQ(list->GetSelectedRows(), std::vector<int>{1});
}

}  // namespace
