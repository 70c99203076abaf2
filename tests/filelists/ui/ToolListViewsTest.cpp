// The lists of the PDF tools sheet: the tool source lists, the finder's results and
// its folder list, as variants of the build list.
#include "filelists/ui/ToolFileListViews.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/wx.h>

#include "../StoreFixture.h"
#include "filelists/BuildListSort.h"
#include "filelists/ui/BuildListDialogs.h"
#include "filelists/ui/BuildListHost.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/FileSystemEntries.h"
#include "support/FakeShell.h"
#include "support/ui/ListAdds.h"
#include "resources/ids.h"

namespace {

using velmora::test::FakePdfInfo;
using velmora::test::DropOnList;
using velmora::test::MakeFile;
using velmora::test::MakeFolder;
using velmora::test::TempDir;

// Counts each call from a list into the host's build, settings and build-source entries, and
// separately each request to clear other lists' drag-source flags.
class CountingHost : public BuildListHost {
public:
    void StartBuildOfBuildList(bool) override { ++calls; }
    void OpenSettings() override { ++calls; }
    void UseBuildListAsBuildSource() override { ++calls; }
    void ShowStatusTotals() override {}
    void FocusNextPane(bool) override {}
    void ClearOtherDragSourceFlags() override { ++flagClears; }
    int calls = 0, flagClears = 0;
};

// Chooses no files and returns the folder given at construction for every folder choice, so Add
// folders adds that folder without showing anything.
class CountingDialogs : public BuildListDialogs {
public:
    explicit CountingDialogs(wxString folder) : folder_(std::move(folder)) {}
    std::vector<wxString> ChooseFiles(wxWindow*) override { return {}; }
    wxString ChooseFolder(wxWindow*) override { return folder_; }

private:
    wxString folder_;
};

class ToolListViewsTest : public testing::Test {
protected:
    ToolListViewsTest() { frame = new wxFrame(nullptr, wxID_ANY, "tool lists", wxDefaultPosition, wxSize(900, 400)); }
    ~ToolListViewsTest() override
    {
        frame->Destroy();
        wxYield();
    }
    // The text of column 0 for each row, in display order.
    static std::vector<wxString> Names(CDragDropFileListView* view)
    {
        std::vector<wxString> names;
        for (long row = 0; row < view->GetListCtrl()->GetItemCount(); ++row)
            names.push_back(view->GetListCtrl()->GetItemText(row, 0));
        return names;
    }
    // True once the view's adding of paths has stopped within WaitUntil's time.
    static bool AddsEnd(CDragDropFileListView* view)
    {
        return velmora::test::WaitUntil([view] { return !view->IsAddingPaths(); });
    }
    // Polls at most 500 times at 5 ms, about 2.5 seconds, while PDF facts are read, then yields so
    // that the results reach the rows.
    static void WaitForPdfFacts(CDragDropFileListView* view)
    {
        for (int i = 0; i < 500 && view->IsReadingPdfFacts(); ++i)
            wxMilliSleep(5);
        wxYield();
    }
    // Path("") names the temporary folder itself, which the tests drop as a whole.
    wxString Path(const std::string& name) { return wxString::FromUTF8((dir / name).string()); }

    TempDir dir;
    CountingHost host;
    FakePdfInfo pdfInfo;
    // No shell is given; only the mount test builds services with one.
    ToolListServices services{&host, &pdfInfo, nullptr};
    wxFrame* frame;
};

TEST_F(ToolListViewsTest, ToolListShowsPdfFilesInTenColumnsAndLeavesBuildCommandsAlone)
{
    // The frame is the view's parent and destroys it with itself in the fixture's destructor.
    auto* view = new CDragDropFileListViewForPDFMerger(frame, services, std::make_unique<CountingDialogs>(Path("")));
    // Facts are set for b.pdf only, so a.pdf has no page count and b.pdf has 3.
    pdfInfo.Set("b.pdf", velmora::test::PdfFacts("3", "Unprotected", "B"));
    MakeFile(dir / "a.pdf", 10);
    MakeFile(dir / "b.pdf", 10);
    MakeFile(dir / "c.jpg", 10);
    // Dropping the folder brings in its files. c.jpg does not appear because the list shows PDF
    // files only.
    ASSERT_TRUE(DropOnList(view, {Path("")}));
    WaitForPdfFacts(view);

    EXPECT_EQ(view->GetListCtrl()->GetId(), ids::tools::kMergerListCtrl);
    EXPECT_EQ(Names(view), (std::vector<wxString>{"a.pdf", "b.pdf"}));
    ASSERT_EQ(view->GetListCtrl()->GetColumnCount(), 10);
    EXPECT_EQ(view->GetListCtrl()->GetItemText(1, 1), "3");  // PDF Pages
    EXPECT_EQ(view->GetListCtrl()->GetItemText(1, 6), "B");  // PDF Title

    // The "Sort by" entry for PDF pages sorts by that column, descending the second time.
    view->ExecuteCommand(ids::kListSortByColumn[velmora::kColumnPdfPages]);
    view->ExecuteCommand(ids::kListSortByColumn[velmora::kColumnPdfPages]);
    EXPECT_EQ(Names(view), (std::vector<wxString>{"b.pdf", "a.pdf"}));
    std::unique_ptr<wxMenu> menu = view->CreateContextMenu();
    EXPECT_TRUE(menu->IsChecked(ids::kListSortByColumn[velmora::kColumnPdfPages]));
    // The settings entry is absent from this menu, yet the command is still sent below to show
    // that it goes nowhere.
    EXPECT_FALSE(menu->FindItem(ids::kListPdfSettings));
    EXPECT_TRUE(menu->FindItem(ids::kListAddFiles));

    // Build commands, settings and clicks never reach the main window.
    view->ExecuteCommand(ids::kListPdfSettings);
    view->ExecuteCommand(ids::kListBuildAll);
    view->OnKeyDownList('S', true);
    // Neither the settings command, the build command nor the key reached the host.
    EXPECT_EQ(host.calls, 0);

    // Remove and Restore: the removed row comes back; the JPEG file stays hidden.
    view->ApplyRowStates(velmora::RowStates{{0}, 0});
    view->ExecuteCommand(ids::kListRemove);
    EXPECT_EQ(view->GetFileCount(), 1);
    // F5 brings the removed row back. The count of 2 rather than 3 shows that c.jpg stays out
    // after a refresh too.
    view->OnKeyDownList(WXK_F5, false);
    EXPECT_EQ(view->GetFileCount(), 2);
}

TEST_F(ToolListViewsTest, ToolListStaysOnPdfFilesWhateverTheFilterDialogSays)
{
    auto* view = new CDragDropFileListViewForPDFSplitter(frame, services);
    // MakeFile returns the path it created.
    ASSERT_TRUE(DropOnList(view, {MakeFile(dir / "a.jpg"), MakeFile(dir / "b.pdf")}));
    ASSERT_EQ(Names(view), std::vector<wxString>{"b.pdf"});

    // "Show all files" and then JPEG only: OK restores the list, still PDF files only,
    // while the dialog keeps the choice for its next showing.
    for (bool showAll : {true, false}) {
        wxTheApp->CallAfter([showAll] {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* dialog = dynamic_cast<CFileFilterDlg::Window*>(window)) {
                    dialog->ShowAllButton()->SetValue(showAll);
                    dialog->ApplyCriteriaButton()->SetValue(!showAll);
                    dialog->TypeBox(velmora::TypeGroup::kJpg)->SetValue(true);
                    dialog->EndModal(wxID_OK);
                }
            }
        });
        // A row is removed before the dialog, so b.pdf appearing afterwards shows that OK reloaded
        // the list.
        view->ApplyRowStates(velmora::RowStates{{0}, 0});
        view->ExecuteCommand(ids::kListRemove);
        // OnKeyDownList answers true when it handled the key.
        EXPECT_TRUE(view->OnKeyDownList('I', true));
        EXPECT_EQ(Names(view), std::vector<wxString>{"b.pdf"}) << showAll;
        // The list ignores the choice, but the dialog keeps it for its next showing.
        EXPECT_EQ(view->GetFileFilterDialog().IsShowAll(), showAll);
    }
}

TEST_F(ToolListViewsTest, ResultListTakesNoDropsAndHasNoAddOrRestore)
{
    auto* view = new CDragDropFileListViewForPDFDocInfoFinderAdvancedFindResults(frame, services);
    EXPECT_EQ(view->GetListCtrl()->GetDropTarget(), nullptr);
    // Records as the finder's walk hands them in.
    view->BeginAddItems();
    view->GetStore().AddItem(*velmora::ReadFileEntry(MakeFile(dir / "a.pdf")));
    view->GetStore().AddItem(*velmora::ReadFileEntry(MakeFile(dir / "b.pdf")));
    view->EndAddItems();
    // Selects and focuses row 1, b.pdf, which the R key then removes.
    view->ApplyRowStates(velmora::RowStates{{1}, 1});
    view->OnKeyDownList('R', true);
    EXPECT_EQ(view->GetFileCount(), 1);
    // Refresh does not bring the removed row back, since this list has no Restore.
    view->ExecuteCommand(ids::kRefreshFileList);
    EXPECT_EQ(view->GetFileCount(), 1);
    std::unique_ptr<wxMenu> menu = view->CreateContextMenu();
    EXPECT_FALSE(menu->FindItem(ids::kListAddFiles));
    EXPECT_TRUE(menu->FindItem(ids::kListClear));
}

TEST_F(ToolListViewsTest, SearchResultsShowTheHandedInRecordsInOrder)
{
    auto* view = new CDragDropFileListViewForPDFDocInfoFinder(frame, services);
    // The test owns the records; the view is handed only pointers to them.
    std::vector<velmora::FileListItem> records(4);
    std::vector<velmora::FileListItem*> source;
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].name = wxString::Format("f%zu.pdf", i);
        source.push_back(&records[i]);
    }
    // Only the first 2 indices are read, giving records 3 and then 1 in that order; the -1 is
    // never used.
    view->LoadItemsFrom(source, 2, {3, 1, -1});
    EXPECT_EQ(Names(view), (std::vector<wxString>{"f3.pdf", "f1.pdf"}));
    EXPECT_EQ(view->GetListCtrl()->GetId(), ids::tools::kSearchResultsListCtrl);
    view->ClearItems();
    EXPECT_EQ(view->GetFileCount(), 0);
    // Clearing the view leaves the handed-in records untouched.
    EXPECT_EQ(records[3].name, "f3.pdf");  // the records handed in stay as they were
}

TEST_F(ToolListViewsTest, FolderListKeepsEachFolderOnceAndIgnoresFiles)
{
    const wxString docs = MakeFolder(dir / "docs");
    const wxString more = MakeFolder(dir / "more");
    const wxString file = MakeFile(dir / "x.pdf");
    auto* view = new CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList(
        frame, services, std::make_unique<CountingDialogs>(more));

    // Counts each time AddFolderToList reports that a path is not a folder.
    int noFolder = 0;
    const auto countNoFolder = [&] { ++noFolder; };
    view->AddFolderToList(docs, countNoFolder);
    // The second add of docs is dropped without calling the callback.
    view->AddFolderToList(docs, countNoFolder);
    view->AddFolderToList(docs + "/");  // another text: listed as typed
    view->AddFolderToList(file, countNoFolder);
    view->AddFolderToList("", countNoFolder);  // nothing to look at
    ASSERT_TRUE(AddsEnd(view));
    EXPECT_EQ(view->GetFolderPaths(), (std::vector<wxString>{docs, docs + "/"}));
    // Only the file raised the callback. The duplicate and the empty path were passed over without
    // it.
    EXPECT_EQ(noFolder, 1);

    // Of the dropped paths, only more is new: the file is ignored and docs is already listed.
    ASSERT_TRUE(DropOnList(view, {file, more, docs}));
    EXPECT_EQ(view->GetFolderPaths(), (std::vector<wxString>{docs, docs + "/", more}));
    EXPECT_EQ(view->GetListCtrl()->GetItemText(2, 0), more);
    // Column 1 of a folder row holds its time.
    EXPECT_FALSE(view->GetListCtrl()->GetItemText(2, 1).empty());

    // A removed folder cannot be added again until F5 shows it once more.
    view->ApplyRowStates(velmora::RowStates{{2}, 2});
    view->ExecuteCommand(ids::kListRemove);
    // The dialogs answer more, which stays out because it was removed, so the count stays at 2.
    view->ExecuteCommand(ids::kListAddFolders);
    ASSERT_TRUE(AddsEnd(view));
    EXPECT_EQ(view->GetFileCount(), 2);
    // Refresh shows the removed folder again, bringing the count back to 3.
    view->ExecuteCommand(ids::kRefreshFileList);
    EXPECT_EQ(view->GetFileCount(), 3);

    // Sorting by the path column, ascending then descending.
    view->OnColumnClick(0);
    // Ascending order by path is docs, docs + "/", then more, because the shorter text sorts
    // first.
    EXPECT_EQ(view->GetFolderPaths(), (std::vector<wxString>{docs, docs + "/", more}));
    view->OnColumnClick(0);
    EXPECT_EQ(view->GetFolderPaths(), (std::vector<wxString>{more, docs + "/", docs}));
    // After the second click the path column reports 0 and the unsorted time column -1.
    EXPECT_EQ(view->GetSortState(0), 0);
    EXPECT_EQ(view->GetSortState(1), -1);
}

TEST_F(ToolListViewsTest, FolderListTakesAMountRootAsADriveByItsNameWithoutATime)
{
    const wxString usb = MakeFolder(dir / "usb");
    const wxString inner = MakeFolder(dir / "usb" / "docs");
    velmora::FakeShell shell;
    // One fake mount whose root is usb; it carries a display name and the icon name checked below.
    shell.mounts = {{"USB Stick", usb, "Removable Disk", "drive-removable-media", 0, 0}};
    ToolListServices withShell{&host, &pdfInfo, &shell};
    auto* view = new CDragDropFileListViewForPDFDocInfoFinderAdvancedFindInFolderList(
        frame, withShell, std::make_unique<CountingDialogs>(usb + "/"));

    // With or without its trailing slash the mount is one drive entry, named by its root.
    view->AddFolderToList(usb + "/");
    view->AddFolderToList(usb);
    view->ExecuteCommand(ids::kListAddFolders);
    view->AddFolderToList(inner);
    ASSERT_TRUE(AddsEnd(view));
    // The mount is listed by its root without the trailing slash, ahead of the folder inside it.
    ASSERT_EQ(view->GetFolderPaths(), (std::vector<wxString>{usb, inner}));
    EXPECT_EQ(view->GetItem(0)->name, "USB Stick");
    EXPECT_TRUE(view->GetItem(0)->IsFolder());
    // The drive keeps the icon of its mount.
    EXPECT_EQ(view->GetItem(0)->iconIndex, view->IconIndexOf("drive-removable-media"));
    // The drive row leaves the time column empty.
    EXPECT_EQ(view->GetListCtrl()->GetItemText(0, 1), "");
    // A folder on the mount is an ordinary folder with its time.
    EXPECT_EQ(view->GetItem(1)->name, "docs");
    EXPECT_FALSE(view->GetListCtrl()->GetItemText(1, 1).empty());
}

TEST_F(ToolListViewsTest, ToolListsSitInsideAFrameAndTheBuildListFillsItsPane)
{
    auto* tool = new CDragDropFileListViewForPDFSplitter(frame, services);
    auto* build = new CDragDropFileListView(frame, &host, nullptr, nullptr);
    for (CDragDropFileListView* view : {static_cast<CDragDropFileListView*>(tool), build}) {
        view->SetSize(300, 200);
        view->Layout();
    }
    // The tool list sits inside a one-pixel border on each side, so 300 by 200 leaves 298 by 198
    // at (1, 1); the build list takes the whole pane.
    EXPECT_EQ(tool->GetListCtrl()->GetRect(), wxRect(1, 1, 298, 198));
    EXPECT_EQ(build->GetListCtrl()->GetRect(), wxRect(0, 0, 300, 200));
}

}  // namespace
