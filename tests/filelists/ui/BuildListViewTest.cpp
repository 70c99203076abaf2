/*
 * Drives a CDragDropFileListView in a shown 900×400 frame, with fakes standing in for its host,
 * file dialogs, PDF facts source and desktop shell, and checks what the list control shows and
 * what the fakes record. Adds and folder reads finish asynchronously, so tests wait on
 * IsAddingPaths or IsReadingPdfFacts before reading rows. Commands reach the view in four ways:
 * ExecuteCommand, OnKeyDownList, real key presses through UserInput, and events sent straight to
 * the list or its row window. Modal filter dialogs are answered by a CallAfter queued before the
 * command opens them. A separate test checks the two-format drag data object.
 */
#include "filelists/ui/CDragDropFileListView.h"

#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/wx.h>

#include "../StoreFixture.h"
#include "filelists/BuildListSort.h"
#include "filelists/ui/BuildListDialogs.h"
#include "filelists/ui/BuildListHost.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "resources/ids.h"
#include "support/ui/UserInput.h"

namespace {

using velmora::test::CountingShell;
using velmora::test::FakePdfInfo;
using velmora::test::MakeFile;
using velmora::test::MakeFolder;
using velmora::test::TempDir;

// Records every host callback so tests can compare counts before and after a command; build
// requests are kept in order by their all flag.
class FakeHost : public BuildListHost {
public:
    void StartBuildOfBuildList(bool all) override { builds.push_back(all); }
    void OpenSettings() override { ++settings; }
    void UseBuildListAsBuildSource() override { ++sourceRefreshes; }
    void ShowStatusTotals() override { ++totals; }
    // The direction picks the counter, so a Shift+Tab test can check that tabs did not move while
    // backTabs did.
    void FocusNextPane(bool forward) override { ++(forward ? tabs : backTabs); }
    void ClearOtherDragSourceFlags() override { ++flagClears; }

    std::vector<bool> builds;
    int settings = 0, sourceRefreshes = 0, totals = 0, tabs = 0, backTabs = 0, flagClears = 0;
};

// Returns whatever the fixture's chosenFiles and chosenFolder hold at the moment of the call, so a
// test sets the answer before the command and no dialog window ever opens; an empty file list
// plays a cancelled choice.
class FakeDialogs : public BuildListDialogs {
public:
    explicit FakeDialogs(std::vector<wxString>* files, wxString* folder) : files_(files), folder_(folder) {}
    std::vector<wxString> ChooseFiles(wxWindow*) override { return *files_; }
    wxString ChooseFolder(wxWindow*) override { return *folder_; }

private:
    std::vector<wxString>* files_;
    wxString* folder_;
};

class BuildListViewTest : public testing::Test {
protected:
    BuildListViewTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "build list", wxDefaultPosition, wxSize(900, 400));
        // The view keeps raw pointers to host, pdfInfo and shell, which are fixture members, and
        // takes ownership of the dialogs object.
        view = new CDragDropFileListView(frame, &host, &pdfInfo, &shell,
                                         std::make_unique<FakeDialogs>(&chosenFiles, &chosenFolder));
        list = view->GetListCtrl();
        // The yield lets the show and size events run before any test queries the control.
        frame->Show();
        wxYield();
    }
    ~BuildListViewTest() override
    {
        // The yield after Destroy gives the event loop a turn before the next test builds its own
        // frame.
        frame->Destroy();
        wxYield();
    }

    // Add Files with the paths chosen; returns once their rows show.
    void Add(const std::vector<wxString>& paths)
    {
        // The dialog answer must be set before the command runs, because FakeDialogs reads it only
        // during the command.
        chosenFiles = paths;
        view->ExecuteCommand(ids::kListAddFiles);
        ASSERT_TRUE(AddsEnd());
    }
    bool AddsEnd() const
    {
        // Returns WaitUntil's verdict on the view having stopped adding paths; false means the add
        // did not end in time.
        return velmora::test::WaitUntil([this] { return !view->IsAddingPaths(); });
    }
    void WaitForPdfFacts()
    {
        // Polls at most 500 times with 5 ms sleeps, about 2.5 seconds, then yields once so events
        // queued meanwhile are handled before cells are read.
        for (int i = 0; i < 500 && view->IsReadingPdfFacts(); ++i)
            wxMilliSleep(5);
        wxYield();
    }
    std::vector<wxString> Names() const
    {
        std::vector<wxString> names;
        for (long row = 0; row < list->GetItemCount(); ++row)
            names.push_back(list->GetItemText(row, 0));
        return names;
    }
    void Select(const std::vector<int>& rows, int focused)
    {
        // An empty row list with focus -1 clears both selection and focus.
        view->ApplyRowStates(velmora::RowStates{rows, focused});
    }
    bool MenuEnabled(int id) const
    {
        // A fresh menu is built on each call, so its enabled and checked states reflect the view's
        // state at that moment.
        std::unique_ptr<wxMenu> menu = view->CreateContextMenu();
        return menu->IsEnabled(id);
    }
    bool MenuChecked(int id) const
    {
        std::unique_ptr<wxMenu> menu = view->CreateContextMenu();
        return menu->IsChecked(id);
    }

    TempDir dir;
    FakeHost host;
    FakePdfInfo pdfInfo;
    CountingShell shell;
    std::vector<wxString> chosenFiles;
    wxString chosenFolder;
    wxFrame* frame;
    CDragDropFileListView* view;
    CDragDropFileListCtrl* list;
};

// The rows show straight after the add, before any PDF facts are read, and the first row arrives
// selected and focused.
TEST_F(BuildListViewTest, RowsShowAtOnceAndPdfFactsFollow)
{
    pdfInfo.Set("a.pdf", velmora::test::PdfFacts("12", "Unprotected", "Title A", "Author A", "Subj", "kw"));
    Add({MakeFile(dir / "a.pdf", 1536), MakeFile(dir / "b.jpg", 12)});
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetColumnCount(), 12);
    EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED),
              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);

    WaitForPdfFacts();
    // 1536 bytes is 1.5 × 1024, shown with two decimals; b.jpg's 12 bytes stay below a kilobyte
    // and show as bytes.
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnSize), "1.50 KB");
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnType), "PDF document");
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnRotation), "0");
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnLocation), wxString::FromUTF8(dir.path().string()));
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnPdfPages), "12");
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnPdfSecurity), "Unprotected");
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnPdfTitle), "Title A");
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnPdfKeywords), "kw");
    EXPECT_EQ(list->GetItemText(1, velmora::kColumnPdfPages), "");
    EXPECT_EQ(list->GetItemText(1, velmora::kColumnSize), "12 bytes");
    // Only a.pdf went to the PDF source; the JPEG row has no page count and caused no read.
    EXPECT_EQ(pdfInfo.reads(), 1);
}

TEST_F(BuildListViewTest, HeaderClicksSortWithIndicatorAndMenuChecks)
{
    // Sizes are b 30, a 10, c 20, so size order differs from both name order and the order of
    // adding.
    Add({MakeFile(dir / "b.jpg", 30), MakeFile(dir / "a.jpg", 10), MakeFile(dir / "c.jpg", 20)});
    // Sends a header-click event through the control's own handler, as a click on the column
    // header would.
    auto click = [this](int column) {
        wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
        event.SetEventObject(list);
        event.m_col = column;
        list->GetEventHandler()->ProcessEvent(event);
    };
    // No column carries the sort arrow before the first sort.
    EXPECT_EQ(list->GetSortIndicator(), -1);
    click(velmora::kColumnSize);
    EXPECT_EQ(Names(), (std::vector<wxString>{"a.jpg", "c.jpg", "b.jpg"}));
    EXPECT_EQ(list->GetSortIndicator(), velmora::kColumnSize);
    EXPECT_TRUE(list->IsAscendingSortIndicator());
    EXPECT_TRUE(MenuChecked(ids::kListSortByColumn[velmora::kColumnSize]));

    // A second click on the sorted column reverses it: 30, 20, 10.
    click(velmora::kColumnSize);
    EXPECT_EQ(Names(), (std::vector<wxString>{"b.jpg", "c.jpg", "a.jpg"}));
    EXPECT_FALSE(list->IsAscendingSortIndicator());

    // Choosing a column from the menu sorts ascending and moves both the header arrow and the menu
    // check to that column.
    view->ExecuteCommand(ids::kListSortByColumn[velmora::kColumnName]);  // the "Sort by" item
    EXPECT_EQ(Names(), (std::vector<wxString>{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(list->GetSortIndicator(), velmora::kColumnName);
    EXPECT_TRUE(list->IsAscendingSortIndicator());
    EXPECT_TRUE(MenuChecked(ids::kListSortByColumn[velmora::kColumnName]));
    EXPECT_FALSE(MenuChecked(ids::kListSortByColumn[velmora::kColumnSize]));
}

TEST_F(BuildListViewTest, MenuEnabledStatesFollowEntriesRecordsAndSelection)
{
    // These items stay enabled on an empty list; the next group needs rows or records.
    const std::vector<int> alwaysOn = {ids::kListAddFiles, ids::kListAddFolders, ids::kListPdfSettings,
                                       ids::kListRotate90};
    for (int id : alwaysOn)
        EXPECT_TRUE(MenuEnabled(id)) << id;
    for (int id : {ids::kListOpenFile, ids::kListRemove, ids::kListMoveUp, ids::kListSelectAll, ids::kListBuildAll,
                   ids::kListClear, ids::kRefreshFileList, ids::kListFileFilter})
        EXPECT_FALSE(MenuEnabled(id)) << id;

    Add({MakeFile(dir / "a.jpg"), MakeFile(dir / "b.jpg")});
    for (int id : {ids::kListOpenFile, ids::kListRemove, ids::kListMoveDown, ids::kListSelectAll,
                   ids::kListBuildSelected, ids::kListClear, ids::kRefreshFileList, ids::kListFileFilter})
        EXPECT_TRUE(MenuEnabled(id)) << id;

    // With nothing selected and no focus, Open Location has no row to act on.
    Select({}, -1);
    EXPECT_FALSE(MenuEnabled(ids::kListOpenLocation));
    view->ExecuteCommand(ids::kListSelectAll);
    view->ExecuteCommand(ids::kListRemove);
    ASSERT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(MenuEnabled(ids::kRefreshFileList));  // records still exist
    EXPECT_TRUE(MenuEnabled(ids::kListFileFilter));
    EXPECT_FALSE(MenuEnabled(ids::kListClear));

    // Refresh brings back the two removed rows from the records.
    view->ExecuteCommand(ids::kRefreshFileList);
    EXPECT_EQ(list->GetItemCount(), 2);
    view->ExecuteCommand(ids::kListBuildSelected);
    view->ExecuteCommand(ids::kListBuildAll);
    view->ExecuteCommand(ids::kListPdfSettings);
    // Build Selected asks the host with false, Build All with true, in the order sent.
    EXPECT_EQ(host.builds, (std::vector<bool>{false, true}));
    EXPECT_EQ(host.settings, 1);

    const int totals = host.totals;
    // Clear frees the records too, which is why the refresh that follows shows no rows.
    view->ExecuteCommand(ids::kListClear);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(host.totals, totals + 1);
    view->ExecuteCommand(ids::kRefreshFileList);
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(BuildListViewTest, KeysRotateMoveRemoveRestoreAndOpen)
{
    using velmora::test::Settle;
    using velmora::test::WaitUntil;
    // Rows start as a.jpg, b.jpg, c.jpg, then the folder d at row 3.
    Add({MakeFile(dir / "a.jpg"), MakeFile(dir / "b.jpg"), MakeFile(dir / "c.jpg"), MakeFolder(dir / "d")});
    Select({1, 3}, 3);
    // Only the selected rows 1 and 3 are rotated, and the folder among them is not.
    view->ExecuteCommand(ids::kListRotate270);
    EXPECT_EQ(list->GetItemText(1, velmora::kColumnRotation), "270");
    EXPECT_EQ(list->GetItemText(3, velmora::kColumnRotation), "0");  // a folder keeps "0"
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnRotation), "0");

    // The keys are pressed as a person presses them, on the list that has the focus.
    ASSERT_TRUE(velmora::test::ShowAndFocus(frame));
    list->SetFocus();
    // The focus may sit on the list or on its child row window, so either counts as focused.
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() && (wxWindow::FindFocus() == list ||
                                                                 list->IsDescendant(wxWindow::FindFocus())); }));
    velmora::test::UserInput in;
    // Real key events are handled through the event loop, so the row order is waited for rather
    // than read at once.
    const auto namesBecome = [&](const std::vector<wxString>& names) { return WaitUntil([&] { return Names() == names; }); };

    // Selected b at row 0 is already at the top after this; d moves from 3 to 2, giving b, a, d,
    // c.
    in.Key('1', wxMOD_CONTROL);  // move up
    EXPECT_TRUE(namesBecome({"b.jpg", "a.jpg", "d", "c.jpg"}));
    in.Key('1', wxMOD_CONTROL);  // the first selected is at the top: nothing moves
    Settle();
    EXPECT_EQ(Names(), (std::vector<wxString>{"b.jpg", "a.jpg", "d", "c.jpg"}));
    // b goes from row 0 to 1 and d from 2 to 3, and the selection follows them to rows 1 and 3.
    in.Key('2', wxMOD_CONTROL);  // move down
    EXPECT_TRUE(namesBecome({"a.jpg", "b.jpg", "c.jpg", "d"}));
    EXPECT_EQ(view->ReadRowStates().selected, (std::vector<int>{1, 3}));

    in.Key(WXK_DELETE);  // Delete and Backspace remove nothing
    in.Key(WXK_BACK);
    Settle();
    EXPECT_EQ(list->GetItemCount(), 4);
    // Ctrl+R removes the selected b.jpg and d, leaving a.jpg and c.jpg.
    in.Key('R', wxMOD_CONTROL);
    EXPECT_TRUE(namesBecome({"a.jpg", "c.jpg"}));
    EXPECT_EQ(view->ReadRowStates().selected, std::vector<int>{1});  // the last entry

    // Enter opens the focused, selected c.jpg through the shell.
    in.Key(WXK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !shell.opened.empty(); }));
    EXPECT_EQ(shell.opened, std::vector<wxString>{wxString::FromUTF8((dir / "c.jpg").string())});
    Select({1}, 0);  // selected but not focused: Enter opens nothing
    in.Key(WXK_RETURN);
    Settle();
    ASSERT_EQ(shell.opened.size(), 1u);
    // With row 1 selected and focused, Open Location hands the shell the file's folder rather than
    // the file.
    Select({1}, 1);
    view->ExecuteCommand(ids::kListOpenLocation);
    EXPECT_EQ(shell.opened.back(), wxString::FromUTF8(dir.path().string()));

    // F5 restores the two removed rows from the records, back to four.
    in.Key(WXK_F5);
    EXPECT_TRUE(WaitUntil([&] { return list->GetItemCount() == 4; }));
    in.Key('A', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return list->GetSelectedItemCount() == 4; }));
    in.Key('W', wxMOD_CONTROL);  // invert
    EXPECT_TRUE(WaitUntil([&] { return list->GetSelectedItemCount() == 0; }));
    in.Key(WXK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return host.tabs == 1; }));
    in.Key(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitUntil([&] { return host.backTabs == 1; })) << "Shift+Tab did not go to the previous pane";
    EXPECT_EQ(host.tabs, 1);
}

TEST_F(BuildListViewTest, TypeAheadFromTheFocusedEntryThenFromTheTop)
{
    // Names are Alpha, beta, apple, Bravo; the steps below match the first letter without regard
    // to case.
    Add({MakeFile(dir / "Alpha"), MakeFile(dir / "beta"), MakeFile(dir / "apple"), MakeFile(dir / "Bravo")});
    Select({0, 2}, 0);
    // The search starts after the focused row 0, so beta at row 1 is found; selection moves off
    // the old focused row to the new one, other selected rows unchanged.
    view->OnKeyDownList('B', false);
    EXPECT_EQ(view->ReadRowStates().selected, (std::vector<int>{1, 2}));  // Alpha deselected, apple stays
    EXPECT_EQ(view->ReadRowStates().focused, 1);
    view->OnKeyDownList('B', false);
    EXPECT_EQ(view->ReadRowStates().focused, 3);
    // Nothing matches after Bravo at row 3, so the search wraps to the top and finds beta again,
    // leaving Bravo unselected.
    view->OnKeyDownList('B', false);  // from the top again
    EXPECT_EQ(view->ReadRowStates().focused, 1);
    EXPECT_EQ(view->ReadRowStates().selected, (std::vector<int>{1, 2}));

    // Keys arriving as real key events: the generic list's own type-ahead does not
    // act on the character as well.
    wxWindow* area = list->ListArea();
    // A key-down and its character event are both sent to the row window, as one real key press
    // produces them.
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = 'A';
    down.SetEventObject(area);
    area->GetEventHandler()->ProcessEvent(down);
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = 'a';
    typed.m_uniChar = 'a';
    typed.SetEventObject(area);
    area->GetEventHandler()->ProcessEvent(typed);
    // From beta at row 1 the next name beginning with a is apple at row 2; beta is deselected, so
    // apple is the only selected row.
    EXPECT_EQ(view->ReadRowStates().focused, 2);  // apple, after beta
    EXPECT_EQ(view->ReadRowStates().selected, std::vector<int>{2});
}

TEST_F(BuildListViewTest, DropsOfFilesAndFoldersThroughTheDropTarget)
{
    MakeFolder(dir / "folder" / "sub");
    MakeFile(dir / "folder" / "x.png");
    MakeFile(dir / "folder" / "sub" / "y.png");
    const wxString file = MakeFile(dir / "z.pdf");
    std::filesystem::path deep = dir.path();
    // Appends 60-character components until the path is at least 1100 characters long, so the
    // dropped file's full path must survive unchanged.
    while (deep.string().size() < 1100)
        deep /= std::string(60, 'q');
    std::filesystem::create_directories(deep);
    const wxString longPath = MakeFile(deep / "long.jpg");

    auto* target = dynamic_cast<wxFileDropTarget*>(list->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString dropped;
    dropped.Add(file);
    dropped.Add(wxString::FromUTF8((dir / "folder").string()));
    dropped.Add(longPath);
    // An empty entry in the drop yields no row.
    dropped.Add("");
    EXPECT_TRUE(target->OnDropFiles(0, 0, dropped));
    ASSERT_TRUE(AddsEnd());
    // The folder contributes x.png but not sub/y.png: only files directly inside the dropped
    // folder are added.
    EXPECT_EQ(Names(), (std::vector<wxString>{"z.pdf", "x.png", "long.jpg"}));
    EXPECT_EQ(view->GetItem(2)->FullPath(), longPath);
    // Each handled drop asks the host once to clear other lists' drag-source flags.
    EXPECT_EQ(host.flagClears, 1);

    // The list's own drag coming back adds nothing and clears the flag.
    view->SetDragSource(true);
    EXPECT_TRUE(target->OnDropFiles(0, 0, dropped));
    EXPECT_FALSE(view->IsAddingPaths());
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_FALSE(view->IsDragSource());
    EXPECT_EQ(host.flagClears, 2);
    // With the flag cleared, the same three paths are added again as new rows: 3 + 3 = 6.
    EXPECT_TRUE(target->OnDropFiles(0, 0, dropped));
    ASSERT_TRUE(AddsEnd());
    EXPECT_EQ(list->GetItemCount(), 6);
}

TEST_F(BuildListViewTest, AddCommandsUseTheDialogs)
{
    // The missing file gets no row; only a.jpg shows.
    Add({MakeFile(dir / "a.jpg"), wxString::FromUTF8((dir / "missing.jpg").string())});
    EXPECT_EQ(Names(), std::vector<wxString>{"a.jpg"});

    MakeFolder(dir / "f");
    MakeFile(dir / "f" / "b.tif");
    chosenFolder = wxString::FromUTF8((dir / "f").string());
    // True means Ctrl is held, so D runs Add Folders with the chosen folder.
    EXPECT_TRUE(view->OnKeyDownList('D', true));
    ASSERT_TRUE(AddsEnd());
    EXPECT_EQ(Names(), (std::vector<wxString>{"a.jpg", "b.tif"}));

    // A file given as the folder adds nothing, and so does an empty file choice; the row count
    // stays 2.
    chosenFolder = wxString::FromUTF8((dir / "f" / "b.tif").string());  // not a folder
    view->ExecuteCommand(ids::kListAddFolders);
    chosenFiles.clear();  // cancelled
    view->ExecuteCommand(ids::kListAddFiles);
    ASSERT_TRUE(AddsEnd());
    EXPECT_EQ(list->GetItemCount(), 2);
}

// Ctrl+D pressed on the list adds the chosen folder: every file shows, in name order,
// each with its own size, also for a folder large enough to be read by several threads.
TEST_F(BuildListViewTest, CtrlDShowsEveryFileOfALargeFolderInNameOrderWithItsSize)
{
    using velmora::test::WaitUntil;
    // Files are made from the highest index down with sizes i % 13, so creation order differs from
    // name order; n0014.png, for one, has 1 byte and must show as "1 bytes".
    const int count = 2500;
    MakeFolder(dir / "big");
    for (int i = count - 1; i >= 0; --i)
        MakeFile(dir / "big" / wxString::Format("n%04d.png", i).ToStdString(), static_cast<size_t>(i % 13));
    chosenFolder = wxString::FromUTF8((dir / "big").string());
    // first.jpg is added beforehand so the folder's rows must all follow it, from row 1 on.
    Add({MakeFile(dir / "first.jpg", 1)});

    ASSERT_TRUE(velmora::test::ShowAndFocus(frame));
    list->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() && (wxWindow::FindFocus() == list ||
                                                                 list->IsDescendant(wxWindow::FindFocus())); }));
    velmora::test::UserInput in;
    in.Key('D', wxMOD_CONTROL);
    // 2500 folder files plus first.jpg make 2501 rows.
    ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == count + 1; }));
    EXPECT_EQ(list->GetItemText(0, velmora::kColumnName), "first.jpg");
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(list->GetItemText(i + 1, velmora::kColumnName), wxString::Format("n%04d.png", i));
        ASSERT_EQ(list->GetItemText(i + 1, velmora::kColumnSize), wxString::Format("%d bytes", i % 13));
    }
}

TEST_F(BuildListViewTest, FileFilterDialogChoiceFiltersTheList)
{
    Add({MakeFile(dir / "a.jpg"), MakeFile(dir / "b.pdf"), MakeFile(dir / "c.png")});
    // Queued before the command, this runs inside the dialog's modal loop, finds the dialog among
    // the top-level windows and answers it.
    wxTheApp->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<CFileFilterDlg::Window*>(window)) {
                // The PDF type box and auto-apply are checked as disabled before the criteria
                // button is set.
                EXPECT_FALSE(dialog->TypeBox(velmora::TypeGroup::kPdf)->IsEnabled());
                EXPECT_FALSE(dialog->AutoApplyBox()->IsEnabled());
                dialog->ApplyCriteriaButton()->SetValue(true);
                dialog->TypeBox(velmora::TypeGroup::kPdf)->SetValue(true);
                dialog->TypeBox(velmora::TypeGroup::kPng)->SetValue(true);
                dialog->EndModal(wxID_OK);
            }
        }
    });
    // Returns only after the modal dialog has ended, so the list is already filtered.
    view->ExecuteCommand(ids::kListFileFilter);
    EXPECT_EQ(Names(), (std::vector<wxString>{"b.pdf", "c.png"}));
    // The accepted extensions are kept as one string, each followed by a space, with .png before
    // .pdf.
    EXPECT_EQ(view->GetAcceptedExtensions(), ".png .pdf ");
    EXPECT_EQ(view->ReadRowStates().selected, std::vector<int>{0});
}

TEST_F(BuildListViewTest, KeysSendTheirCommandsWhateverTheMenuShows)
{
    // Ctrl+I on an empty list still opens the filter: files added later are filtered.
    ASSERT_FALSE(MenuEnabled(ids::kListFileFilter));
    int dialogs = 0;
    // The counter is captured by reference and read after OnKeyDownList returns, by which time the
    // queued lambda has run inside the modal loop.
    wxTheApp->CallAfter([&dialogs] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<CFileFilterDlg::Window*>(window)) {
                ++dialogs;
                dialog->ApplyCriteriaButton()->SetValue(true);
                dialog->TypeBox(velmora::TypeGroup::kPdf)->SetValue(true);
                dialog->EndModal(wxID_OK);
            }
        }
    });
    EXPECT_TRUE(view->OnKeyDownList('I', true));
    EXPECT_EQ(dialogs, 1);
    Add({MakeFile(dir / "a.jpg"), MakeFile(dir / "b.pdf")});
    // The filter chosen on the empty list applies to the later add, so a.jpg is left out.
    EXPECT_EQ(Names(), std::vector<wxString>{"b.pdf"});

    // Ctrl+L with every entry removed still frees the records: Restore brings none back.
    view->ExecuteCommand(ids::kListSelectAll);
    view->ExecuteCommand(ids::kListRemove);
    ASSERT_FALSE(MenuEnabled(ids::kListClear));
    const int totals = host.totals;
    // Ctrl+L still frees the records and updates the totals, though the menu's Clear is disabled
    // with no rows showing.
    EXPECT_TRUE(view->OnKeyDownList('L', true));
    EXPECT_EQ(view->GetStore().GetRecordCount(), 0);
    EXPECT_EQ(host.totals, totals + 1);
    EXPECT_TRUE(view->OnKeyDownList(WXK_F5, false));
    EXPECT_EQ(list->GetItemCount(), 0);
}

}  // namespace

#include "filelists/ui/DragData.h"

TEST(DragDataTest, FileListAndOneBytePrivateBlock)
{
    // The composite carries the paths both as a standard file list and under a private format.
    std::unique_ptr<wxDataObjectComposite> data(velmora::MakeDragData({"/a/one.pdf", "/b/two.jpg"}));
    ASSERT_EQ(data->GetFormatCount(wxDataObject::Get), 2u);

    auto* files = dynamic_cast<wxFileDataObject*>(data->GetObject(wxDataFormat(wxDF_FILENAME)));
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->GetFilenames().size(), 2u);
    EXPECT_EQ(files->GetFilenames()[1], "/b/two.jpg");

    const wxDataFormat privateFormat(velmora::kPrivateDragFormatName);
    ASSERT_EQ(data->GetDataSize(privateFormat), 1u);
    // Starts at 1, so reading 0 shows that GetDataHere wrote the private block's single byte.
    char byte = 1;
    ASSERT_TRUE(data->GetDataHere(privateFormat, &byte));
    EXPECT_EQ(byte, 0);
}

namespace {

TEST_F(BuildListViewTest, FocusFlagAndBuildSourceRefreshFollowTheListArea)
{
    wxWindow* area = list->ListArea();
    ASSERT_NE(area, static_cast<wxWindow*>(list));  // the generic control's row window
    // The window manager's own focus (given to the list, the frame's only child) comes
    // when it comes: it has come and gone before the events below are sent.
    ASSERT_TRUE(velmora::test::ShowAndFocus(frame));
    // A first kill-focus clears whatever focus the window manager gave, so the gain and loss below
    // start from a known state.
    wxFocusEvent lostFirst(wxEVT_KILL_FOCUS);
    area->GetEventHandler()->ProcessEvent(lostFirst);
    EXPECT_FALSE(list->HasFocus());
    wxFocusEvent gained(wxEVT_SET_FOCUS);
    // The list's focus flag follows focus events on its row window, not on the control itself.
    area->GetEventHandler()->ProcessEvent(gained);
    EXPECT_TRUE(list->HasFocus());
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    area->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(list->HasFocus());

    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = WXK_CONTROL;
    // With Ctrl recorded as down, releasing it on the row window makes the host use this list as
    // the build source once.
    view->SetCtrlKeyDown(true);
    area->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(host.sourceRefreshes, 1);
    // The list is empty here, so this type-ahead step finds nothing and no row is removed.
    EXPECT_TRUE(view->OnKeyDownList('R', false));  // Ctrl is up again: R is a type-ahead step
    EXPECT_EQ(list->GetItemCount(), 0);
}

}  // namespace
