// The PDF tools sheet and its pages: opening, hiding, "Always on top", a tool run under
// its progress window, and a finder search; through the engine, the question for a new
// name and the options kept with Enter.
#include "tools/ui/CPDFToolsPropertySheet.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "../../filelists/StoreFixture.h"
#include "controls/ui/CQXFileDialog.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "fixtures/Fixtures.h"
#include "support/FakeShell.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "tools/ToolRun.h"
#include "tools/ui/CPDFToolsPDFDocInfoFinderAdvancedPropertyPage.h"
#include "tools/ui/ToolOptionsDialogs.h"
#include "support/ui/ListAdds.h"
#include "support/ui/Mnemonics.h"
#include "support/ui/PageKeys.h"
#include "support/ui/UserInput.h"

namespace {

using velmora::test::DropOnList;
using velmora::test::FakePdfInfo;
using velmora::test::MakeFile;
using velmora::test::MakeFolder;
using velmora::test::Middle;
using velmora::test::TempDir;
namespace fs = std::filesystem;
using FinderPage = CPDFToolsPDFDocInfoFinderAdvancedPropertyPage;

// A driver that counts its files on the worker and, when asked, presses Cancel from
// the UI thread and waits for the run to see it.
class FakeDriver : public velmora::ToolDriver {
public:
    // Keeps what the sheet hands over for the coming run: the sources' full paths, the
    // destination, the owner password, and the view and control that Run reports through.
    void Prepare(velmora::ToolKind, velmora::ToolRunInputs inputs, velmora::RunView& runView,
                 velmora::RunControl& runControl) override
    {
        // Cleared first, so that each run sees only the sources of its own start and not those of
        // an earlier start.
        sources.clear();
        for (const velmora::SourceItem& item : inputs.sources)
            sources.push_back(item.fullPath);
        destination = inputs.destinationPath;
        password = inputs.ownerPassword;
        view = &runView;
        control = &runControl;
    }
    // Sets the file bar's range to the number of sources. With `pressCancel` set, it posts a click
    // on the Cancel button to the UI thread, then polls the run until the run reports itself
    // cancelled. `ran` and `runs` are set in every case, cancelled or not.
    void Run(velmora::ToolKind) override
    {
        velmora::RunControl& run = *control;
        view->SetProgressRange(ids::toolprogress::kMerger.fileBar, static_cast<int>(sources.size()));
        if (pressCancel) {
            // CallAfter queues the click on the UI thread's event loop, since the window may only
            // be touched there. The button is copied into the lambda when it is posted, so the
            // queued call never reads the driver's field later.
            cancelButton->CallAfter([button = cancelButton] {
                wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                click.SetEventObject(button);
                button->ProcessWindowEvent(click);
            });
            // The wait is bounded at 2000 polls with 1 ms sleeps, so at least about two seconds.
            // If the cancel never reaches the run, Run returns anyway, and the test's own checks
            // fail instead of hanging.
            for (int i = 0; i < 2000 && run.Poll() != run.codes().cancelled; ++i)
                wxMilliSleep(1);
        }
        ran = true;
        ++runs;
    }
    // A run fails only when `fails` is set. The left-out count is whatever the test put in
    // `leftOut`, and the source count comes from the list Prepare kept.
    bool Succeeded() const override { return !fails; }
    int LeftOutCount() const override { return leftOut; }
    int SourceCount() const override { return static_cast<int>(sources.size()); }

    // Written in Prepare, before the run starts, and read by the test once the run has ended.
    std::vector<wxString> sources;
    velmora::RunView* view = nullptr;
    velmora::RunControl* control = nullptr;
    wxString destination, password;
    // Set by a test before Start; the worker reads these plain fields only inside Run.
    bool pressCancel = false;
    bool fails = false;  // an output could not be written
    int leftOut = 0;     // sources that could not be read
    wxWindow* cancelButton = nullptr;
    // Atomic, because Run sets them on the worker while the UI thread polls them in its waits.
    std::atomic<bool> ran{false};
    std::atomic<int> runs{0};
};

// A shell whose free space is not answered while the test holds it, as on a mount that
// stopped answering. It answers at the latest after a step's bound, so that code asking
// on the window's thread makes its test fail rather than hang.
class HeldSpaceShell : public velmora::FakeShell {
public:
    // Counts the question, then waits until the shell is released or kStepTimeoutMs passes,
    // whichever comes first. It then answers with FakeShell's value, so a held answer still gives
    // the free space the test set.
    std::optional<std::uint64_t> GetFreeBytes(const wxString& folder) const override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ++asked_;
        // The predicate is checked before waiting and on each wake. A shell that is not held
        // answers at once, and a spurious wake-up does not end the hold early.
        released_.wait_for(lock, std::chrono::milliseconds(velmora::test::kStepTimeoutMs), [this] { return !held_; });
        return FakeShell::GetFreeBytes(folder);
    }
    // Only asks that begin after this call wait. An ask already answered is not affected.
    void Hold()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = true;
    }
    // The flag is cleared under the lock, and waiters are notified after the lock is dropped, so a
    // woken waiter can take the lock at once.
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }
    // Taken under the same lock that GetFreeBytes counts under, because asks come from threads
    // other than the test's.
    int Asked() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }

private:
    // Mutable, because GetFreeBytes is const in the interface it overrides yet must lock, wait and
    // count.
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    mutable int asked_ = 0;
    bool held_ = false;
};

// Builds one sheet on fakes for each test: a memory profile, a shell whose free-space answer can
// be held, canned PDF facts and the counting driver. The sheet only takes the addresses of these
// members, so they must outlive it.
class ToolsSheetTest : public testing::Test {
protected:
    ToolsSheetTest()
    {
        // 1u << 30 is 1073741824 bytes, so the free-space check passes for the small files these
        // tests write unless a test lowers it.
        shell.freeBytes = 1u << 30;
        services.lists.pdfInfo = &pdfInfo;
        services.shell = &shell;
        services.driver = &driver;
        // A top-level window with no parent. The destructor destroys it explicitly, before the
        // fakes it points at are destroyed with the fixture.
        sheet = new CPDFToolsPropertySheet(nullptr, &profile, services);
    }
    ~ToolsSheetTest() override
    {
        // Destroy on a top-level window only schedules the deletion. wxYield lets it happen while
        // the fixture's members still exist.
        sheet->Destroy();
        wxYield();
    }
    wxString Path(const std::string& name) { return wxString::FromUTF8((dir / name).string()); }
    // A start's checks answer beside the window: true once `ran` holds (by default, the
    // fake driver ran) and the run's window has closed.
    bool RunEnds(CPDFToolsPropertySheet* owner, std::function<bool()> ran = {})
    {
        // Without a predicate, the wait ends once the fake driver reports that it ran.
        if (!ran)
            ran = [this] { return driver.ran.load(); };
        // The modal step ends only when the run's window has closed and the sheet is enabled
        // again, so waiting for it as well keeps the next step from starting while the run's
        // window still shows.
        return velmora::test::WaitUntil([&] { return ran() && !owner->IsInModalStep(); });
    }
    void SetField(wxWindow* page, int id, const wxString& text)
    {
        // ChangeValue sets the text without sending a text-changed event, so only the value is
        // changed, as if restored, rather than typed.
        wxDynamicCast(page->FindWindow(id), wxTextCtrl)->ChangeValue(text);
    }
    // The sheet shown on the merger's page, and that page's Add Files button.
    wxWindow* MergerAddFilesShown()
    {
        // Opening on the merger's page selects that page, so its Add Files button is shown and can
        // be clicked.
        sheet->OpenOnPage(ids::tools::kOpenMerger);
        EXPECT_TRUE(velmora::test::ShowAndFocus(sheet));
        return sheet->GetFileMergerPage()->FindWindow(CPDFToolsPDFFileMergerPropertyPage::kIds.addFiles);
    }
    void WritePdfPages(const std::string& name, int pages)
    {
        velmora::test::PdfOptions options;
        options.pages = pages;
        velmora::test::WritePdf((dir / name).string(), options);
    }

public:
    // Public, so that EngineSheet can build a second sheet on the same services and profile as the
    // fixture.
    const ToolPageServices& Services() const { return services; }
    velmora::MemoryProfile& Profile() { return profile; }

protected:

    TempDir dir;
    velmora::MemoryProfile profile;
    HeldSpaceShell shell;
    FakePdfInfo pdfInfo;
    FakeDriver driver;
    ToolPageServices services;
    CPDFToolsPropertySheet* sheet;
};

// The sheet is made with five pages at once and keeps the same title whichever page it is opened
// on.
TEST_F(ToolsSheetTest, OpensOnThePageAskedAndOnlyHidesWhenClosed)
{
    EXPECT_EQ(sheet->GetNotebook()->GetPageCount(), 5u);
    EXPECT_EQ(sheet->GetTitle(), "PDF Tools (Velmora PDF Manager)");
    sheet->OpenOnPage(ids::tools::kOpenExtractor);
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_EQ(sheet->GetNotebook()->GetCurrentPage(), sheet->GetPageExtractorPage());
    // Close only hides the sheet, so OpenOnPage can show the same sheet again, this time on the
    // finder's page.
    sheet->Close();
    EXPECT_FALSE(sheet->IsShown());
    sheet->OpenOnPage(ids::tools::kOpenFinder);
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_EQ(sheet->GetNotebook()->GetCurrentPage(), sheet->GetDocInfoFinderPage());
}

TEST_F(ToolsSheetTest, AddFilesIsTitledSoAndOpensInTheFolderFilesWereLastAddedFrom)
{
    // MakeFolder returns the folder's path, which is the directory the chooser is expected to open
    // in the second time.
    const wxString folder = MakeFolder(dir / "scans");
    MakeFile(dir / "scans" / "a.pdf", 100);
    std::vector<wxString> openedIn, titles;
    // Stands in for the system chooser. It records where the dialog was set to open and its
    // message, then answers as if a.pdf had been picked from `folder`. Returning true reports that
    // the choice was accepted.
    CQXFileDialog::SetSystemChooser([&](wxFileDialog& dialog, wxString* path) {
        openedIn.push_back(dialog.GetDirectory());
        titles.push_back(dialog.GetMessage());  // the title it shows
        *path = folder + "/a.pdf";
        return true;
    });
    wxWindow* addFiles = MergerAddFilesShown();
    ASSERT_TRUE(addFiles);
    CToolPageBase* page = sheet->GetFileMergerPage();
    velmora::test::UserInput in;
    // Counting from 1 lets each wait compare the number of recorded openings with the clicks made
    // so far.
    for (std::size_t clicks = 1; clicks <= 2; ++clicks) {
        in.Click(addFiles, wxPoint(addFiles->GetClientSize().x / 2, addFiles->GetClientSize().y / 2));
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return openedIn.size() == clicks; }));
    }
    // Set back to empty, so that later tests see the toolkit's own chooser again.
    CQXFileDialog::SetSystemChooser({});
    ASSERT_EQ(openedIn.size(), 2u);
    // Only the second opening is held to the folder. The first one only shows that a pick from
    // `folder` is remembered for the next click.
    EXPECT_EQ(openedIn[1], folder);
    EXPECT_EQ(titles, (std::vector<wxString>{"Add Files", "Add Files"}));
    // At least one file, since both clicks answer with the same a.pdf.
    EXPECT_GE(page->GetSourceListView()->GetFileCount(), 1);
}

// The toolkit's own file chooser that shows now, and the folder it shows.
GtkWidget* ShownFileChooser()
{
    // The list is newly allocated, but its windows are not referenced, so only the list itself is
    // freed. The loop stops at the first visible chooser it meets.
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* shown = nullptr;
    for (GList* w = windows; w && !shown; w = w->next)
        if (GTK_IS_FILE_CHOOSER(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            shown = GTK_WIDGET(w->data);
    g_list_free(windows);
    return shown;
}

wxString FolderShownBy(GtkWidget* chooser)
{
    // The folder comes back as a newly allocated string, or null when the chooser has none.
    // "(none)" makes that case readable in a failure.
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
    const wxString shown = folder ? wxString::FromUTF8(folder) : wxString("(none)");
    g_free(folder);
    return shown;
}

// The folder files were last added from is kept with the sheet's values: in the next
// session the lists' chooser (the toolkit's own) opens there at once.
TEST_F(ToolsSheetTest, AddFilesOpensInTheFolderLastUsedInAnEarlierSession)
{
    const wxString scans = MakeFolder(dir / "scans");
    const wxString other = MakeFolder(dir / "other");
    MakeFile(dir / "other" / "b.pdf", 100);
    // Written as an earlier session would leave it. LoadSettings then reads this section under the
    // "General" prefix, so the key holds that prefix.
    profile.WriteProfileString("PDFTools\\General", "General_AddFilesFolder", scans);  // an earlier session's
    sheet->LoadSettings("PDFTools\\General", "General");
    wxWindow* addFiles = MergerAddFilesShown();
    ASSERT_TRUE(addFiles);
    CToolPageBase* page = sheet->GetFileMergerPage();
    velmora::test::UserInput in;

    // The chooser is modal: it is looked at from the event loop while it shows, and
    // closed with Esc there.
    wxString openedIn;
    const auto started = std::chrono::steady_clock::now();
    wxTimer look;
    // The click on Add Files runs a modal loop until the chooser closes, so the timer's callback
    // is what looks at the chooser, every 50 ms. A chooser that never becomes active is answered
    // with Cancel after 20 s. If no chooser shows at all, the timer keeps looking, and the wait
    // after the click is what fails.
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWidget* chooser = ShownFileChooser();
        if (!chooser || !gtk_window_is_active(GTK_WINDOW(chooser))) {
            if (chooser && std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
                look.Stop();  // the test fails rather than hangs
                // A Cancel response ends the chooser's modal loop, as Esc would.
                gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
            }
            return;
        }
        // Stopped before Esc is pressed, so that the closing chooser is not looked at again.
        look.Stop();
        openedIn = FolderShownBy(chooser);
        in.Key(WXK_ESCAPE);
    });
    look.Start(50);
    in.Click(addFiles, wxPoint(addFiles->GetClientSize().x / 2, addFiles->GetClientSize().y / 2));
    // Both conditions: the timer has taken its look, and no chooser is left showing.
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return !look.IsRunning() && !ShownFileChooser(); }));
    EXPECT_EQ(openedIn.ToStdString(), scans.ToStdString());

    // Files added from another folder: that one is kept for the next session.
    CQXFileDialog::SetSystemChooser([&](wxFileDialog&, wxString* path) {
        *path = other + "/b.pdf";
        return true;
    });
    in.Click(addFiles, wxPoint(addFiles->GetClientSize().x / 2, addFiles->GetClientSize().y / 2));
    EXPECT_TRUE(velmora::test::WaitUntil([&] { return page->GetSourceListView()->GetFileCount() == 1; }));
    CQXFileDialog::SetSystemChooser({});
    // Writes the folder that files were last added from, which is now `other` and no longer
    // `scans`.
    sheet->SaveSettings();
    const wxString kept = profile.GetProfileString("PDFTools\\General", "General_AddFilesFolder");
    EXPECT_EQ(kept.ToStdString(), other.ToStdString());
}

// Each step starts on the page where the one before ended: the merger at 0 goes to 1, the splitter
// at 1 goes to 2, and the extractor at 2 comes back to 1. The ASSERT_EQ at the top of each pass
// checks that this chain held.
TEST_F(ToolsSheetTest, CtrlPageDownAndUpSwitchPagesWhileAFileListHasTheFocus)
{
    sheet->OpenOnPage(ids::tools::kOpenMerger);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
    velmora::test::UserInput in;
    wxNotebook* book = sheet->GetNotebook();
    const struct {
        CToolPageBase* page;
        int key;
        int pageAfter;
    } steps[] = {
        {sheet->GetFileMergerPage(), WXK_PAGEDOWN, 1},
        {sheet->GetFileSplitterPage(), WXK_PAGEDOWN, 2},
        {sheet->GetPageExtractorPage(), WXK_PAGEUP, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pageAfter);
        ASSERT_EQ(book->GetCurrentPage(), step.page);
        velmora::FileListCtrlBase* list = step.page->GetSourceListView()->GetListCtrl();
        wxWindow* area = list->ListArea();
        // A click in the list's area gives the list the keyboard, so the Ctrl+Page keys are
        // pressed while the list holds the focus.
        in.Click(area, wxPoint(area->GetClientSize().x / 2, area->GetClientSize().y / 2));
        ASSERT_TRUE(velmora::test::WaitUntil([&] { return list->HasFocus(); }));
        in.Key(step.key, wxMOD_CONTROL);
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return book->GetSelection() == step.pageAfter; }));
    }
}

// Each tool list sits in the sheet: Tab goes on to the next control of the sheet and
// Shift+Tab comes back, so the keyboard reaches the page's fields from the list.
TEST_F(ToolsSheetTest, TabAndShiftTabLeaveAToolListForTheSheetsNextAndPreviousControl)
{
    // The finder is opened twice, because its page holds two lists: its folders and its results.
    const struct {
        int open;
        CDragDropFileListView* view;
    } lists[] = {
        {ids::tools::kOpenMerger, sheet->GetFileMergerPage()->GetSourceListView()},
        {ids::tools::kOpenRemover, sheet->GetPageRemoverPage()->GetSourceListView()},
        {ids::tools::kOpenFinder, sheet->GetDocInfoFinderPage()->GetFindInFolderListView()},
        {ids::tools::kOpenFinder, sheet->GetDocInfoFinderPage()->GetFindResultsView()},
    };
    velmora::test::UserInput in;
    for (const auto& list : lists) {
        SCOPED_TRACE(list.open);
        sheet->OpenOnPage(list.open);
        ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
        velmora::FileListCtrlBase* control = list.view->GetListCtrl();
        wxWindow* area = control->ListArea();
        in.Click(area, wxPoint(area->GetClientSize().x / 2, area->GetClientSize().y / 2));
        ASSERT_TRUE(velmora::test::WaitUntil([&] { return control->HasFocus(); }));
        in.Key(WXK_TAB);
        EXPECT_TRUE(velmora::test::WaitUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            // The keyboard must have left the list while staying inside the sheet, not gone to
            // another window.
            return focus && !control->HasFocus() && wxGetTopLevelParent(focus) == sheet;
        }));
        in.Key(WXK_TAB, wxMOD_SHIFT);
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return control->HasFocus(); }));
    }
}

// Starts on the merger's page. The sheet must still show afterwards, so no page key closed it.
TEST_F(ToolsSheetTest, PageKeysTurnThePageFromEveryControlAndChangeNoValue)
{
    sheet->OpenOnPage(ids::tools::kOpenMerger);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
    EXPECT_GE(velmora::test::CheckPageKeysFromEveryKindOfControl(sheet, sheet->GetNotebook()), 5);
    EXPECT_TRUE(sheet->IsShown());
}

// The first options dialog that is shown, or null when none is shown. The tests wait on it both
// for an options window to open and for it to close.
CToolOptionsDlg* ShownOptionsWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CToolOptionsDlg*>(window); dialog && dialog->IsShown())
            return dialog;
    return nullptr;
}

// Whether a control of `window` holds the keyboard.
bool HoldsTheKeyboard(wxWindow* window)
{
    // A focus on the window itself does not count. Only a control inside it does.
    wxWindow* focus = wxWindow::FindFocus();
    return focus && focus != window && wxGetTopLevelParent(focus) == window;
}

// Each closing is tried from a freshly shown sheet, since the Esc at the end of each pass hides
// it. The run afterwards checks the same return of the keyboard after a progress window.
TEST_F(ToolsSheetTest, WhenItsOptionsWindowOrARunEndsTheSheetTakesKeysAtOnce)
{
    CPDFToolsPDFFileMergerPropertyPage* page = sheet->GetFileMergerPage();
    // The end message is swallowed, so no message box stays open once the run is done.
    page->GetProgress().showEnd = [](const wxString&, const wxString&, velmora::MessageIcon) {};
    wxWindow* options = page->FindWindow(CPDFToolsPDFFileMergerPropertyPage::kIds.options);
    velmora::test::UserInput in;
    const struct {
        const char* name;
        std::function<void(CToolOptionsDlg*)> close;
    } closings[] = {
        {"Esc", [&](CToolOptionsDlg*) { in.Key(WXK_ESCAPE); }},
        {"its Ok button", [&](CToolOptionsDlg* dialog) {
             // The label is looked up with its mnemonic mark, as the button carries it.
             wxWindow* ok = wxWindow::FindWindowByLabel("&Ok", dialog);
             ASSERT_NE(ok, nullptr);
             in.Click(ok, Middle(ok));
         }},
        {"its close box", [&](CToolOptionsDlg* dialog) { dialog->Close(); }},
    };
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.name);
        sheet->OpenOnPage(ids::tools::kOpenMerger);
        ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
        in.Click(options, Middle(options));
        ASSERT_TRUE(velmora::test::WaitUntil([] { return ShownOptionsWindow() != nullptr; }));
        CToolOptionsDlg* dialog = ShownOptionsWindow();
        ASSERT_TRUE(velmora::test::ShowAndFocus(dialog));
        closing.close(dialog);
        // The sheet is enabled again once the options window's modal step ends, and only then can
        // it take keys.
        ASSERT_TRUE(velmora::test::WaitUntil([&] { return ShownOptionsWindow() == nullptr && sheet->IsEnabled(); }));
        // The button that opened the window has the keyboard again: Esc hides the sheet.
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return wxWindow::FindFocus() == options; }));
        in.Key(WXK_ESCAPE);
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return !sheet->IsShown(); }));
    }

    // A run, started with the mouse, under its progress window.
    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {MakeFile(dir / "a.pdf", 5), MakeFile(dir / "b.pdf", 5)}));
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.name, "merged");
    // An empty name gives the temporary folder itself as the location.
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.location, Path(""));
    sheet->OpenOnPage(ids::tools::kOpenMerger);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
    wxWindow* mergeAll = page->FindWindow(CPDFToolsPDFFileMergerPropertyPage::kIds.startAll);
    in.Click(mergeAll, Middle(mergeAll));
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return driver.ran && sheet->IsEnabled(); }));
    EXPECT_TRUE(velmora::test::WaitUntil([&] { return HoldsTheKeyboard(sheet); }));
    in.Key(WXK_ESCAPE);
    EXPECT_TRUE(velmora::test::WaitUntil([&] { return !sheet->IsShown(); }));
}

// On each page, neither the sheet nor the options window may repeat a mnemonic. Esc must close
// only the options window and leave the sheet shown.
TEST_F(ToolsSheetTest, AltOPressesOptionsOnEveryToolPageAndNoMnemonicIsTwiceInAWindow)
{
    velmora::test::UserInput in;
    for (int command : {ids::tools::kOpenMerger, ids::tools::kOpenSplitter, ids::tools::kOpenExtractor,
                        ids::tools::kOpenRemover, ids::tools::kOpenFinder}) {
        SCOPED_TRACE(command);
        sheet->OpenOnPage(command);
        ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
        for (const wxString& clash : velmora::test::MnemonicClashes(sheet))
            ADD_FAILURE() << "the same mnemonic: " << clash;
        if (command == ids::tools::kOpenFinder)
            continue;  // no options
        in.Key('O', wxMOD_ALT);
        ASSERT_TRUE(velmora::test::WaitUntil([] { return ShownOptionsWindow() != nullptr; }));
        CToolOptionsDlg* dialog = ShownOptionsWindow();
        ASSERT_TRUE(velmora::test::ShowAndFocus(dialog));
        for (const wxString& clash : velmora::test::MnemonicClashes(dialog))
            ADD_FAILURE() << "the same mnemonic in the options: " << clash;
        in.Key(WXK_ESCAPE);
        ASSERT_TRUE(velmora::test::WaitUntil([&] { return ShownOptionsWindow() == nullptr && sheet->IsEnabled(); }));
        EXPECT_TRUE(sheet->IsShown()) << "Alt+O hid the sheet";
    }
}

// Esc as the toolkit hands it to a window: a key before any control sees it.
void PressEscape(wxWindow* window)
{
    // A char-hook event is what the top-level window gets before its focused control.
    // ProcessWindowEvent handles it at once, so each result can be checked on the next line.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(window);
    window->ProcessWindowEvent(key);
}

TEST_F(ToolsSheetTest, EscapeHidesTheSheetAndCancelsARun)
{
    sheet->OpenOnPage(ids::tools::kOpenMerger);
    PressEscape(sheet);
    EXPECT_FALSE(sheet->IsShown());

    // The remover's progress window is not shown here; Esc alone must still set its state to
    // cancelled.
    CToolProgressDlg& progress = sheet->GetPageRemoverPage()->GetProgress();
    PressEscape(&progress);
    EXPECT_EQ(progress.GetRunState(), ids::run::kRemoverCancelled);

    // A finder progress window made for this test on the stack, with the sheet as its parent.
    CPDFDocInfoFinderAdvancedProgressDlg finder(sheet);
    PressEscape(&finder);
    EXPECT_EQ(finder.GetReadFileInfoWorkerState(), ids::tools::finder::kWalkerCancelled);
}

TEST_F(ToolsSheetTest, AlwaysOnTopIsReadAndWrittenWhereLoaded)
{
    sheet->SaveSettings();  // nothing loaded yet: nothing written
    EXPECT_TRUE(profile.Entries("PDFTools\\General").empty());

    // 1 means ticked. Loading it ticks the box and makes the sheet stay on top.
    profile.WriteProfileInt("PDFTools\\General", "General_AlwaysOnTop", 1);
    sheet->LoadSettings("PDFTools\\General", "General");
    EXPECT_EQ(sheet->GetAlwaysOnTop(), 1);
    EXPECT_TRUE(sheet->GetAlwaysOnTopBox()->GetValue());
    EXPECT_TRUE(sheet->HasFlag(wxSTAY_ON_TOP));

    // While a step runs, the sheet is disabled and drops stay-on-top, so that the step's window
    // can stand above it.
    sheet->BeginModalStep();
    EXPECT_FALSE(sheet->IsEnabled());
    EXPECT_FALSE(sheet->HasFlag(wxSTAY_ON_TOP));
    // A run within the options window's step: the sheet waits for both to end.
    sheet->BeginModalStep();
    sheet->EndModalStep();
    EXPECT_FALSE(sheet->IsEnabled());
    EXPECT_FALSE(sheet->HasFlag(wxSTAY_ON_TOP));
    sheet->EndModalStep();
    EXPECT_TRUE(sheet->IsEnabled());
    EXPECT_TRUE(sheet->HasFlag(wxSTAY_ON_TOP));

    // The click is sent as a checkbox event with 0, the unticked state. Saving then writes 0, and
    // the default of -1 would show a key that was not written at all.
    wxCommandEvent untick(wxEVT_CHECKBOX, ids::tools::kAlwaysOnTop);
    untick.SetInt(0);
    untick.SetEventObject(sheet->GetAlwaysOnTopBox());
    sheet->GetAlwaysOnTopBox()->ProcessWindowEvent(untick);
    sheet->SaveSettings();
    EXPECT_EQ(profile.GetProfileInt("PDFTools\\General", "General_AlwaysOnTop", -1), 0);
    EXPECT_FALSE(sheet->HasFlag(wxSTAY_ON_TOP));
}

// One source gives the failure message and no run. After that, two PDFs and a text file start a
// run that passes the checks.
TEST_F(ToolsSheetTest, MergerChecksThenRunsItsDriverUnderTheProgressWindow)
{
    CPDFToolsPDFFileMergerPropertyPage* page = sheet->GetFileMergerPage();
    std::vector<wxString> failures;
    page->showFailure = [&](const velmora::ValidationFailure& failure) { failures.push_back(failure.message); };
    std::mutex successMutex;
    std::vector<wxString> successes;
    page->GetProgress().showEnd = [&](const wxString& text, const wxString&, velmora::MessageIcon) {
        std::lock_guard lock(successMutex);
        successes.push_back(text);
    };

    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {MakeFile(dir / "a.pdf", 5)}));
    page->Start(1);
    ASSERT_EQ(failures, (std::vector<wxString>{"Please select at least 2 source PDF files."}));

    // c.txt is dropped with the PDFs, but only a.pdf and b.pdf reach the driver.
    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {MakeFile(dir / "b.pdf", 5), MakeFile(dir / "c.txt")}));
    // Spaces around the name are trimmed. The destination gains ".pdf", and the field is left
    // showing the trimmed name.
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.name, "  merged ");
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.location, Path(""));
    // The password is set only in the working options, and Ok for the merger is held to false. The
    // run still receives "pw".
    page->GetOptions().Working().password = {1, "pw", "pw"};
    ASSERT_FALSE(page->GetOptions().Ok(velmora::ToolKind::kMerger));
    page->Start(1);
    EXPECT_TRUE(RunEnds(sheet));
    // Still one failure: the second start showed none.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(driver.sources, (std::vector<wxString>{Path("a.pdf"), Path("b.pdf")}));
    EXPECT_EQ(driver.destination, Path("merged.pdf"));
    EXPECT_EQ(driver.password, "pw");
    EXPECT_EQ(successes, (std::vector<wxString>{"Merging source PDF files successful!"}));
    const int name = CPDFToolsPDFFileMergerPropertyPage::kIds.name;
    EXPECT_EQ(wxDynamicCast(page->FindWindow(name), wxTextCtrl)->GetValue(), "merged");
    EXPECT_TRUE(sheet->IsEnabled());
}

// Every end message counts here, so a count of 0 means the run ended with no message at all. The
// last case checks the wording of the end for a left-out source.
TEST_F(ToolsSheetTest, CancelOrAFailedOutputEndsTheRunWithoutTheSuccessMessage)
{
    CPDFToolsPDFFileMergerPropertyPage* page = sheet->GetFileMergerPage();
    std::atomic<int> successes{0};
    std::mutex endMutex;
    std::vector<wxString> ends;
    page->GetProgress().showEnd = [&](const wxString& text, const wxString&, velmora::MessageIcon) {
        std::lock_guard lock(endMutex);
        ends.push_back(text);
        ++successes;
    };
    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {MakeFile(dir / "a.pdf", 5), MakeFile(dir / "b.pdf", 5)}));
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.name, "merged");
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.location, Path(""));
    driver.pressCancel = true;
    // The Cancel button's id comes from the merger's progress ids. The driver clicks it from the
    // UI thread during the run.
    const int cancel = velmora::GetToolProgressIds(velmora::ToolKind::kMerger).controls.cancel;
    driver.cancelButton = page->GetProgress().FindWindow(cancel);
    page->Start(1);
    EXPECT_TRUE(RunEnds(sheet));
    EXPECT_EQ(successes.load(), 0);
    EXPECT_EQ(page->GetProgress().GetRunState(), ids::run::kMergerCancelled);

    driver.pressCancel = false;
    driver.fails = true;
    // Reset, so that RunEnds waits for this start's run and not the run before it.
    driver.ran = false;
    page->Start(1);
    EXPECT_TRUE(RunEnds(sheet));
    EXPECT_EQ(successes.load(), 0);

    // A source that could not be read: the end says it was left out, not success.
    driver.fails = false;
    driver.leftOut = 1;
    driver.ran = false;
    page->Start(1);
    EXPECT_TRUE(RunEnds(sheet));
    // Held while reading, since showEnd appends to `ends` on the worker.
    std::lock_guard lock(endMutex);
    // "1 of 2": the driver's left-out count against the two sources it was prepared with.
    EXPECT_EQ(ends, (std::vector<wxString>{"Merging source PDF files has not completed: 1 of 2 source PDF files "
                                           "couldn't be loaded and have been left out."}));
}

// The checks that read the disk answer beside the window. While the free space is not
// answered the sheet turns its pages and a second press of "Merge all" starts nothing
// more; the answer then runs the tool once, or shows today's message once.
TEST_F(ToolsSheetTest, StartPressedTwiceWhileTheDiskIsReadStartsOnce)
{
    using Ids = CPDFToolsPDFFileMergerPropertyPage;
    CPDFToolsPDFFileMergerPropertyPage* page = sheet->GetFileMergerPage();
    std::vector<velmora::ValidationFailure> failures;
    page->showFailure = [&](const velmora::ValidationFailure& failure) { failures.push_back(failure); };
    page->GetProgress().showEnd = [](const wxString&, const wxString&, velmora::MessageIcon) {};
    const wxString gone = MakeFile(dir / "gone.pdf", 5);
    page->GetSourceListView()->OnDroppedPaths({MakeFile(dir / "a.pdf", 5), gone});
    SetField(page, Ids::kIds.name, "merged");
    SetField(page, Ids::kIds.location, Path(""));
    sheet->OpenOnPage(ids::tools::kOpenMerger);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
    wxWindow* mergeAll = page->FindWindow(Ids::kIds.startAll);
    wxNotebook* book = sheet->GetNotebook();
    velmora::test::UserInput in;

    // Each case holds the free-space answer, presses "Merge all" twice and turns the pages, then
    // releases the answer. `runs` and `message` give the one outcome expected.
    const struct {
        const char* name;
        std::uint64_t freeBytes;
        bool sourceGone;
        int runs;
        wxString message;  // none: the tool runs
        const char* caption;
    } cases[] = {
        {"the checks pass", 1u << 30, false, 1, "", ""},
        {"no room on the disk", 10, false, 0,
         "Free space on disk / is not enough, please free at least 0 bytes on the disk.", "PDF Merger"},
        {"a source has gone", 1u << 30, true, 0,
         "Can't access source PDF file \n\"" + gone + "\",\nplease remove it from source file list.", "PDF File Merger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell.freeBytes = c.freeBytes;
        // The file stays removed for any later case; this case is the last.
        if (c.sourceGone)
            fs::remove(dir / "gone.pdf");
        failures.clear();
        driver.runs = 0;
        // The count is taken before the hold, so the first wait can see this press's ask.
        const int asked = shell.Asked();
        shell.Hold();
        in.Click(mergeAll, Middle(mergeAll));
        // Waits until the check is already blocked in the shell, so the second press lands while
        // the first one's answer is pending.
        ASSERT_TRUE(velmora::test::WaitUntil([&] { return shell.Asked() > asked; }));
        in.Click(mergeAll, Middle(mergeAll));
        // The pages turn while the answer is held, so the check cannot be running on the window's
        // thread.
        in.Key(WXK_PAGEDOWN, wxMOD_CONTROL);
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return book->GetSelection() == 1; }));
        in.Key(WXK_PAGEUP, wxMOD_CONTROL);
        EXPECT_TRUE(velmora::test::WaitUntil([&] { return book->GetSelection() == 0; }));
        EXPECT_EQ(driver.runs.load(), 0);
        EXPECT_TRUE(failures.empty());

        shell.Release();
        ASSERT_TRUE(velmora::test::WaitUntil(
            [&] { return driver.runs + failures.size() > 0 && !sheet->IsInModalStep(); }));
        // 300 ms in which a second start, had one been queued, would show as a second run or
        // failure.
        velmora::test::Settle(300);  // a second start would answer meanwhile
        EXPECT_EQ(driver.runs.load(), c.runs);
        // Exactly one ask more than before: the second press did not check the disk again.
        EXPECT_EQ(shell.Asked(), asked + 1) << "the second press read the disk again";
        if (c.message.empty()) {
            EXPECT_TRUE(failures.empty());
            continue;
        }
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].message, c.message);
        EXPECT_EQ(failures[0].caption, c.caption);
    }
}

// Esc hides the sheet while the disk is read: its answer starts nothing. A start after
// the sheet is shown again runs the tool.
TEST_F(ToolsSheetTest, HidingTheSheetWhileTheDiskIsReadStartsNothing)
{
    using Ids = CPDFToolsPDFFileMergerPropertyPage;
    CPDFToolsPDFFileMergerPropertyPage* page = sheet->GetFileMergerPage();
    std::vector<wxString> failures;
    page->showFailure = [&](const velmora::ValidationFailure& failure) { failures.push_back(failure.message); };
    page->GetProgress().showEnd = [](const wxString&, const wxString&, velmora::MessageIcon) {};
    page->GetSourceListView()->OnDroppedPaths({MakeFile(dir / "a.pdf", 5), MakeFile(dir / "b.pdf", 5)});
    SetField(page, Ids::kIds.name, "merged");
    SetField(page, Ids::kIds.location, Path(""));
    sheet->OpenOnPage(ids::tools::kOpenMerger);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
    wxWindow* mergeAll = page->FindWindow(Ids::kIds.startAll);
    velmora::test::UserInput in;

    shell.Hold();
    in.Click(mergeAll, Middle(mergeAll));
    // 1: the fixture's shell is new for this test, so this is the first ask.
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return shell.Asked() == 1; }));
    // Esc hides the sheet while the check is still blocked in the shell.
    in.Key(WXK_ESCAPE);
    ASSERT_TRUE(velmora::test::WaitUntil([&] { return !sheet->IsShown(); }));
    shell.Release();
    // The held answer comes within this wait. No run and no failure may follow from it.
    velmora::test::Settle(300);  // the answer would come meanwhile
    EXPECT_EQ(driver.runs.load(), 0);
    EXPECT_TRUE(failures.empty());

    // Shown again and started afresh: this time the check answers at once and the tool runs once.
    sheet->OpenOnPage(ids::tools::kOpenMerger);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
    in.Click(mergeAll, Middle(mergeAll));
    EXPECT_TRUE(RunEnds(sheet));
    EXPECT_EQ(driver.runs.load(), 1);
    EXPECT_TRUE(failures.empty());
}

// The pages drive the engine itself: a merge and an extraction of generated files.
TEST_F(ToolsSheetTest, EngineMergesAndExtractsThroughThePages)
{
    // The fixture's services are pointed at the engine before the second sheet is built, and the
    // generated PDFs are merged and extracted for real.
    velmora::EngineToolDriver engine;
    services.driver = &engine;
    CPDFToolsPropertySheet* real = new CPDFToolsPropertySheet(nullptr, &profile, services);
    velmora::test::PdfOptions two;
    two.pages = 2;
    velmora::test::PdfOptions three;
    three.pages = 3;
    velmora::test::WritePdf((dir / "a.pdf").string(), two);
    velmora::test::WritePdf((dir / "b.pdf").string(), three);
    MakeFolder(dir / "out");

    CPDFToolsPDFFileMergerPropertyPage* merger = real->GetFileMergerPage();
    merger->GetProgress().showEnd = [](const wxString&, const wxString&, velmora::MessageIcon) {};
    ASSERT_TRUE(DropOnList(merger->GetSourceListView(), {Path("a.pdf"), Path("b.pdf")}));
    SetField(merger, CPDFToolsPDFFileMergerPropertyPage::kIds.name, "merged");
    SetField(merger, CPDFToolsPDFFileMergerPropertyPage::kIds.location, Path("out"));
    merger->Start(1);
    // Done once the merged file exists and the run's window has closed. qpdf then counts its 2 + 3
    // = 5 pages.
    ASSERT_TRUE(RunEnds(real, [&] { return fs::exists(dir / "out" / "merged.pdf"); }));
    const std::string merged = (dir / "out" / "merged.pdf").string();
    EXPECT_EQ(velmora::test::RunCommand("qpdf --show-npages " + velmora::test::ShellQuote(merged)), "5\n");

    CPDFToolsPDFPageExtractorPropertyPage* extractor = real->GetPageExtractorPage();
    extractor->GetProgress().showEnd = [](const wxString&, const wxString&, velmora::MessageIcon) {};
    ASSERT_TRUE(DropOnList(extractor->GetSourceListView(), {Path("b.pdf")}));
    SetField(extractor, CPDFToolsPDFPageExtractorPropertyPage::kIds.location, Path("out"));
    // Range mode 2 with the page list "3, 1" is set in the working options. A run with Ok held to
    // false still writes 2 pages.
    extractor->GetOptions().Working().rangeMode = 2;
    extractor->GetOptions().Working().pageList = "3, 1";
    ASSERT_FALSE(extractor->GetOptions().Ok(velmora::ToolKind::kExtractor));
    extractor->Start(1);
    // The output's name is the source's stem followed by "_ExtractedOk".
    ASSERT_TRUE(RunEnds(real, [&] { return fs::exists(dir / "out" / "b_ExtractedOk.pdf"); }));
    const std::string extracted = (dir / "out" / "b_ExtractedOk.pdf").string();
    EXPECT_EQ(velmora::test::RunCommand("qpdf --show-npages " + velmora::test::ShellQuote(extracted)), "2\n");
    real->Destroy();
}

// The facts give report.pdf and deep.pdf titles with "annual" in another case than the search text
// "ANNUAL", and other.pdf a title without it. Only report.pdf is found at the top level, and both
// once subfolders are searched.
TEST_F(ToolsSheetTest, FinderListsFoldersAndFindsMatchingTitles)
{
    CPDFToolsPDFDocInfoFinderAdvancedPropertyPage* page = sheet->GetDocInfoFinderPage();
    std::vector<wxString> warnings;
    page->showWarning = [&](const wxString& text) { warnings.push_back(text); };
    std::atomic<int> finished{0};
    page->onSearchStarting = [&](CPDFDocInfoFinderAdvancedProgressDlg& progress) {
        // Set for each search as it starts, so every search that reaches its progress window
        // counts one finished.
        progress.showFinished = [&] { ++finished; };
    };

    MakeFolder(dir / "docs" / "sub");
    pdfInfo.Set("report.pdf", velmora::test::PdfFacts("1", "Unprotected", "Annual Report"));
    pdfInfo.Set("deep.pdf", velmora::test::PdfFacts("1", "Unprotected", "annual figures"));
    pdfInfo.Set("other.pdf", velmora::test::PdfFacts("1", "Unprotected", "Minutes"));
    MakeFile(dir / "docs" / "report.pdf");
    MakeFile(dir / "docs" / "other.pdf");
    MakeFile(dir / "docs" / "sub" / "deep.pdf");

    // The folder is looked at, and a search's folders too, beside the window.
    CDragDropFileListView* folders = page->GetFindInFolderListView();
    // Adding a folder is checked beside the window; the wait ends when the list has stopped adding
    // paths.
    const auto folderLookedAt = [&] { return velmora::test::WaitUntil([&] { return !folders->IsAddingPaths(); }); };
    const auto find = [&] {
        // Find returns before the search ends. The wait is for the page to stop looking at its
        // folders.
        page->Find();
        return velmora::test::WaitUntil([&] { return !page->IsLookingAtFolders(); });
    };
    SetField(page, FinderPage::kFolderText, Path("missing"));
    page->AddFolderFromField();
    ASSERT_TRUE(folderLookedAt());
    ASSERT_EQ(warnings.size(), 1u);
    // The missing folder gives a warning naming it, and no folder is listed.
    EXPECT_EQ(warnings[0], "Can't access folder - \n \"" + Path("missing") + "\".");
    // Spaces around the path are trimmed before the folder is listed.
    SetField(page, FinderPage::kFolderText, " " + Path("docs") + " ");
    page->AddFolderFromField();
    ASSERT_TRUE(folderLookedAt());
    EXPECT_EQ(page->GetFindInFolderListView()->GetFolderPaths(), (std::vector<wxString>{Path("docs")}));

    SetField(page, FinderPage::kFindText, "ANNUAL");
    // Selection 1 searches the title field.
    wxDynamicCast(page->FindWindow(FinderPage::kFieldType), wxChoice)->SetSelection(1);  // the title
    ASSERT_TRUE(find());
    EXPECT_EQ(finished.load(), 1);
    ASSERT_EQ(page->GetFindResultsView()->GetFileCount(), 1);
    EXPECT_EQ(page->GetFindResultsView()->GetItem(0)->name, "report.pdf");

    wxDynamicCast(page->FindWindow(FinderPage::kSubfolders), wxCheckBox)->SetValue(true);
    ASSERT_TRUE(find());
    EXPECT_EQ(page->GetFindResultsView()->GetFileCount(), 2);

    // An empty text starts nothing and shows nothing, but clears the last results.
    SetField(page, FinderPage::kFindText, "  ");
    // The blank text still counts as finished, adds no warning and leaves no results.
    ASSERT_TRUE(find());
    EXPECT_EQ(finished.load(), 2);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(page->GetFindResultsView()->GetFileCount(), 0);

    // A listed folder that has gone stops the next search before it starts.
    SetField(page, FinderPage::kFindText, "annual");
    ASSERT_TRUE(find());
    ASSERT_EQ(page->GetFindResultsView()->GetFileCount(), 2);
    std::filesystem::remove_all(dir / "docs");
    // The folder is gone, so the search warns, counts as finished and clears the two earlier
    // results.
    ASSERT_TRUE(find());
    EXPECT_EQ(finished.load(), 3);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[1], "Can't access folder \n\"" + Path("docs") + "\",\nplease remove it from folder list.");
    EXPECT_EQ(page->GetFindResultsView()->GetFileCount(), 0);
}

// Writes the page figures of a finished file on its first run; later runs last until
// they are cancelled.
class PageFiguresDriver : public velmora::ToolDriver {
public:
    void Prepare(velmora::ToolKind, velmora::ToolRunInputs, velmora::RunView& runView,
                 velmora::RunControl& runControl) override
    {
        view = &runView;
        control = &runControl;
    }
    void Run(velmora::ToolKind) override
    {
        const ids::toolprogress::Controls& c = ids::toolprogress::kRemover;
        // Post-increment: the first run, at 0, writes its figures and returns. Every later run
        // polls until it is cancelled.
        if (runs++ == 0) {
            view->SetText(c.fileCount, "1/1");
            view->SetText(c.pageCount, "15/15");
            view->SetText(c.pagePercent, "100%");
            return;
        }
        velmora::RunControl& run = *control;
        // Unbounded: such a run ends only when the cancel reaches it.
        while (run.Poll() != run.codes().cancelled)
            wxMilliSleep(5);
    }
    std::atomic<int> runs{0};
    velmora::RunView* view = nullptr;
    velmora::RunControl* control = nullptr;
};

// The first run leaves "15/15" showing. While the second run's window shows, its figures must read
// "0/0", "0/0" and "0%" before Cancel ends that run.
TEST_F(ToolsSheetTest, ANewRunDoesNotShowTheFiguresOfTheLastOne)
{
    PageFiguresDriver figures;
    services.driver = &figures;
    CPDFToolsPropertySheet* own = new CPDFToolsPropertySheet(nullptr, &profile, services);
    CPDFToolsPDFPageRemoverPropertyPage* page = own->GetPageRemoverPage();
    CToolProgressDlg& progress = page->GetProgress();
    progress.showEnd = [](const wxString&, const wxString&, velmora::MessageIcon) {};
    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {MakeFile(dir / "a.pdf", 5)}));
    SetField(page, CPDFToolsPDFPageRemoverPropertyPage::kIds.location, Path("out"));
    MakeFolder(dir / "out");
    own->OpenOnPage(ids::tools::kOpenRemover);
    ASSERT_TRUE(velmora::test::ShowAndFocus(own));
    velmora::test::UserInput in;
    wxWindow* start = page->FindWindow(CPDFToolsPDFPageRemoverPropertyPage::kIds.startAll);
    // The middle is taken from the button's size, once, for both clicks.
    const wxPoint middle(start->GetSize().x / 2, start->GetSize().y / 2);
    in.Click(start, middle);
    ASSERT_TRUE(RunEnds(own, [&] { return figures.runs == 1; }));
    const ids::toolprogress::Controls& c = ids::toolprogress::kRemover;
    EXPECT_EQ(progress.FindWindow(c.pageCount)->GetLabel(), "15/15");

    std::vector<wxString> shown;
    // The callback runs once the second run's modal loop is running, so the labels read are those
    // of the window as the new run shows it.
    velmora::test::WhenModalLoopRuns([&] {
        for (int id : {c.fileCount, c.pageCount, c.pagePercent})
            shown.push_back(progress.FindWindow(id)->GetLabel());
        // Cancel where the window manager has put the window.
        EXPECT_TRUE(velmora::test::ShowAndFocus(&progress));
        wxWindow* cancel = progress.FindWindow(velmora::GetToolProgressIds(velmora::ToolKind::kRemover).controls.cancel);
        in.Click(cancel, wxPoint(cancel->GetSize().x / 2, cancel->GetSize().y / 2));
    });
    in.Click(start, middle);
    EXPECT_TRUE(RunEnds(own, [&] { return figures.runs == 2; }));
    EXPECT_EQ(shown, (std::vector<wxString>{"0/0", "0/0", "0%"}));
    own->Destroy();
}

// ---- the runs' questions and the options kept, through the engine

using velmora::test::UserInput;
using velmora::test::WaitUntil;

// In screen coordinates, so that the middles of two different windows can be compared.
wxPoint MiddleOnScreen(wxWindow* window) { return window->ClientToScreen(Middle(window)); }

// The first shown top-level window whose label equals the title, or null when none is shown.
wxTopLevelWindow* ShownWindowTitled(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown() && window->GetLabel() == title)
            return dynamic_cast<wxTopLevelWindow*>(window);
    return nullptr;
}

// What the toolkit gave the control, against the least it asks for: a button lower than
// that shows no label.
bool AllocatedWhole(wxWindow* control)
{
    // An unmapped widget has no allocation, so mapping is required too. The least height and width
    // are the minimums GTK reports.
    GtkWidget* widget = control->GetHandle();
    int least = 0;
    gtk_widget_get_preferred_height(widget, &least, nullptr);
    int leastWidth = 0;
    gtk_widget_get_preferred_width(widget, &leastWidth, nullptr);
    return gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_height(widget) >= least &&
           gtk_widget_get_allocated_width(widget) >= leastWidth;
}

// The captions a screen reader says as the window's title (none: its own title).
std::string CaptionsNaming(wxWindow* window)
{
    // The relation set is referenced by this call and released below. The names of all the
    // "labelled by" targets are joined, each followed by a space; with none, the result is empty.
    AtkRelationSet* relations = atk_object_ref_relation_set(gtk_widget_get_accessible(window->GetHandle()));
    std::string names;
    if (AtkRelation* by = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABELLED_BY)) {
        GPtrArray* targets = atk_relation_get_target(by);
        for (guint i = 0; i < targets->len; ++i)
            names += std::string(atk_object_get_name(ATK_OBJECT(g_ptr_array_index(targets, i)))) + " ";
    }
    g_object_unref(relations);
    return names;
}

// qpdf prints the count followed by a newline, hence results like "3\n".
std::string PageCount(const fs::path& pdf)
{
    return velmora::test::RunCommand("qpdf --show-npages " + velmora::test::ShellQuote(pdf.string()));
}

// A sheet of the fixture's whose runs go through the engine, keeping their end messages.
struct EngineSheet {
    // Copies the fixture's services, points the copy at its own engine, and builds another sheet
    // on the fixture's profile.
    explicit EngineSheet(ToolsSheetTest& test) : services(test.Services())
    {
        services.driver = &engine;
        sheet = new CPDFToolsPropertySheet(nullptr, &test.Profile(), services);
    }
    ~EngineSheet()
    {
        // The destructor's body runs before `engine` is destroyed, so the sheet goes first;
        // wxYield lets the deferred deletion happen then.
        sheet->Destroy();
        wxYield();
    }
    void KeepEnds(CToolPageBase* page)
    {
        // The end message is shown from the run's worker, so every access to `ends` is taken under
        // `endsMutex`.
        page->GetProgress().showEnd = [this](const wxString& text, const wxString&, velmora::MessageIcon) {
            std::lock_guard lock(endsMutex);
            ends.push_back(text);
        };
    }
    std::vector<wxString> Ends()
    {
        std::lock_guard lock(endsMutex);
        return ends;
    }

    velmora::EngineToolDriver engine;
    ToolPageServices services;
    CPDFToolsPropertySheet* sheet;
    std::mutex endsMutex;
    std::vector<wxString> ends;
};

// The output of a merge exists: the run asks for a new name. The question shows its Ok
// and Cancel buttons whole, stands in the middle of the run's window and is read by its
// own title; Esc cancels it, nothing is written and the run says so.
TEST_F(ToolsSheetTest, TheNewNameQuestionOfAMergeIsWholeCentredAndItsCancelIsNoSuccess)
{
    EngineSheet real(*this);
    CPDFToolsPropertySheet* sheet = real.sheet;
    UserInput in;
    MakeFolder(dir / "out");
    WritePdfPages("a.pdf", 2);
    WritePdfPages("b.pdf", 3);
    // A 7-byte file already at the output's path. After the cancel it must still be 7 bytes, so
    // nothing was written over it.
    MakeFile(dir / "out" / "merged.pdf", 7);
    CPDFToolsPDFFileMergerPropertyPage* page = sheet->GetFileMergerPage();
    real.KeepEnds(page);
    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {Path("a.pdf"), Path("b.pdf")}));
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.name, "merged");
    SetField(page, CPDFToolsPDFFileMergerPropertyPage::kIds.location, Path("out"));
    sheet->OpenOnPage(ids::tools::kOpenMerger);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));

    // The run and its question are modal: they are looked at from the event loop while
    // they show, and the question answered there.
    struct Seen {
        bool asked = false;
        wxString buttons;  // the buttons not whole
        std::string readAs;  // captions read as its title
        wxPoint runMiddle, questionMiddle;
    } seen;
    const auto started = std::chrono::steady_clock::now();
    wxTimer look;
    // The question only counts once it is active. Its buttons are given up to 3 s to be allocated
    // whole, and anything still short after that is recorded. A question not seen active within 20
    // s is closed, so the run can end.
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxTopLevelWindow* question = ShownWindowTitled("Get New PDF File Name");
        const bool late = std::chrono::steady_clock::now() - started > std::chrono::seconds(20);
        if (!question || !question->IsActive()) {
            if (late) {  // the test fails rather than hangs
                look.Stop();
                if (question)
                    question->Close();
            }
            return;
        }
        // The toolkit allocates the buttons once it has mapped them.
        wxString notWhole;
        for (int id : {wxID_OK, wxID_CANCEL})
            if (wxWindow* button = question->FindWindow(id); !button || !AllocatedWhole(button))
                notWhole += wxString::Format(" %s (%dx%d)", button ? button->GetLabel() : "missing",
                                             button ? gtk_widget_get_allocated_width(button->GetHandle()) : 0,
                                             button ? gtk_widget_get_allocated_height(button->GetHandle()) : 0);
        if (!notWhole.empty() && std::chrono::steady_clock::now() - started < std::chrono::seconds(3))
            return;
        look.Stop();
        seen.asked = true;
        seen.buttons = notWhole;
        // Empty unless other captions name the question; its own title is then what is read.
        seen.readAs = CaptionsNaming(question);
        wxWindow* run = &page->GetProgress();
        seen.runMiddle = MiddleOnScreen(run);
        seen.questionMiddle = MiddleOnScreen(question);
        // Esc answers the question with Cancel, which ends the merge.
        in.Key(WXK_ESCAPE);
    });
    look.Start(50);
    // Alt+M presses "Merge all" while the sheet holds the focus.
    in.Key('M', wxMOD_ALT);  // "&Merge all PDF"
    ASSERT_TRUE(WaitUntil([&] { return !real.Ends().empty() && !sheet->IsInModalStep(); }));
    look.Stop();
    ASSERT_TRUE(seen.asked);
    EXPECT_EQ(seen.buttons, "") << "cut off";
    EXPECT_EQ(seen.readAs, "") << "read by another window's caption";
    // Both middles must lie within 8 pixels of each other on each axis.
    EXPECT_LE(std::abs(seen.runMiddle.x - seen.questionMiddle.x), 8)
        << "run at " << seen.runMiddle.x << ", question at " << seen.questionMiddle.x;
    EXPECT_LE(std::abs(seen.runMiddle.y - seen.questionMiddle.y), 8)
        << "run at " << seen.runMiddle.y << ", question at " << seen.questionMiddle.y;
    EXPECT_EQ(real.Ends(), (std::vector<wxString>{"Merging source PDF files has been canceled.\nNo file was written."}));
    EXPECT_EQ(fs::file_size(dir / "out" / "merged.pdf"), 7u);
}

// Pages typed into the extractor's options and kept with Enter are the pages the run
// writes.
TEST_F(ToolsSheetTest, EnterInTheExtractorsOptionsKeepsThePagesTypedForTheRun)
{
    EngineSheet real(*this);
    CPDFToolsPropertySheet* sheet = real.sheet;
    UserInput in;
    MakeFolder(dir / "out");
    WritePdfPages("six.pdf", 6);
    CPDFToolsPDFPageExtractorPropertyPage* page = sheet->GetPageExtractorPage();
    real.KeepEnds(page);
    ASSERT_TRUE(DropOnList(page->GetSourceListView(), {Path("six.pdf")}));
    SetField(page, CPDFToolsPDFPageExtractorPropertyPage::kIds.location, Path("out"));
    sheet->OpenOnPage(ids::tools::kOpenExtractor);
    ASSERT_TRUE(velmora::test::ShowAndFocus(sheet));
    in.Key('O', wxMOD_ALT);  // "&Options"
    ASSERT_TRUE(WaitUntil([] { return ShownOptionsWindow() != nullptr; }));
    CToolOptionsDlg* options = ShownOptionsWindow();
    ASSERT_TRUE(velmora::test::ShowAndFocus(options));
    const auto& selection = CPDFPageExtractorOptionsDlg::kSelectionIds;
    wxWindow* listRadio = options->FindWindow(selection.listRadio);
    // Choosing the list's radio button enables the page list's field, which the next wait checks.
    in.Click(listRadio, wxPoint(8, listRadio->GetClientSize().y / 2));
    auto* list = wxDynamicCast(options->FindWindow(selection.list), wxTextCtrl);
    ASSERT_TRUE(WaitUntil([&] { return list->IsEnabled(); }));
    in.Click(list, Middle(list));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == list; }));
    in.Type("2-4");
    ASSERT_TRUE(WaitUntil([&] { return list->GetValue() == "2-4"; }));
    // Enter closes the options window and keeps what was typed: the committed options then hold
    // "2-4".
    in.Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return ShownOptionsWindow() == nullptr && sheet->IsEnabled(); }));
    EXPECT_EQ(page->GetOptions().Committed().pageList, "2-4");

    in.Key('E', wxMOD_ALT);  // "&Extract all PDF"
    ASSERT_TRUE(WaitUntil([&] { return !real.Ends().empty() && !sheet->IsInModalStep(); }));
    EXPECT_EQ(real.Ends(), (std::vector<wxString>{"Extracting source PDF pages successful!"}));
    // "2-4" is pages 2, 3 and 4 of six.pdf, so the output has 3 pages.
    EXPECT_EQ(PageCount(dir / "out" / "six_ExtractedOk.pdf"), "3\n");
}

}  // namespace
