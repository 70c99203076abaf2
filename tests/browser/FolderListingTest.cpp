/*
 * Exercises FolderListing, the row model of the browser's right-hand list: whole fills from a
 * folder or a mount list, column sorting, the row commands, filtering, searching and column text,
 * then fills that arrive in batches. In a batched fill, AppendEntries only queues the rows.
 * BeginShowingNew, repeated ShowNewStep calls and EndShowingNew merge them into the shown rows and
 * carry the selection along. With deferred PDF facts, TakePendingPdfReads hands out the reads in
 * row order and ApplyPdfFacts lands their results. The last group checks that the kept file totals
 * always match a row-by-row count.
 */
#include "browser/FolderListing.h"

#include <gtest/gtest.h>

#include "BrowserFixture.h"
#include "filelists/FileSystemEntries.h"

namespace {

using namespace velmora;
using namespace velmora::test;

// Every test starts from the same tree under "top", with two folders whose names differ in case,
// dot names that the listing hides, and files that differ in size, time and extension case.
class FolderListingTest : public testing::Test {
protected:
    FolderListingTest()
    {
        // The fake PDF source counts its reads, so the tests can tell which rows had their facts
        // read and when.
        listing.SetPdfInfoSource(&pdfInfo);
        // The callback answers 1 for any path.
        listing.SetShell(&shell, [](const wxString&) { return 1; });
        // The listing is filled from "top", so its ".." row leads to the temporary folder itself.
        root = Wx(dir.path() / "top");
        MakeFolder(dir.path() / "top" / "b-folder");
        MakeFolder(dir.path() / "top" / "A-folder");
        MakeFolder(dir.path() / "top" / ".hidden-folder");
        MakeFile(dir.path() / "top" / ".hidden.pdf", 10);
        // The fourth argument sets the modification time: in the modified sort, descending order
        // gives noext (4000), b.pdfx (3000), a.PDF (2000), then c.jpg (1000).
        MakeFile(dir.path() / "top" / "c.jpg", 300, 1000);
        MakeFile(dir.path() / "top" / "a.PDF", 300, 2000);
        MakeFile(dir.path() / "top" / "b.pdfx", 100, 3000);
        MakeFile(dir.path() / "top" / "noext", 200, 4000);
    }

    TempDir dir;
    FakePdfInfo pdfInfo;
    CountingShell shell;
    FolderListing listing;
    wxString root;
};

TEST_F(FolderListingTest, FillListsParentThenFoldersThenFilesByNameWithoutDotNames)
{
    listing.FillFromFolder(root);
    // Folders and files are each ordered by name regardless of case, so "A-folder" comes before
    // "b-folder" and "a.PDF" before "b.pdfx".
    EXPECT_EQ(Names(listing), (std::vector<wxString>{"..", "A-folder", "b-folder", "a.PDF", "b.pdfx", "c.jpg",
                                                      "noext"}));
    const FileListItem& parent = listing.GetItem(0);
    EXPECT_EQ(parent.FullPath(), Wx(dir.path()));
    EXPECT_TRUE(parent.IsFolder());
    // Folder rows, the parent entry among them, have no rotation text, while file rows start at
    // "0".
    EXPECT_EQ(parent.Rotation(), "");
    EXPECT_EQ(listing.GetItem(1).Rotation(), "");
    EXPECT_EQ(listing.GetItem(3).Rotation(), "0");
    EXPECT_EQ(listing.GetItem(3).FullPath(), root + "/a.PDF");
}

TEST_F(FolderListingTest, OnlyPdfNamesGetPdfFactsWhateverTheirCase)
{
    listing.FillFromFolder(root);
    // Only a.PDF is read: b.pdfx merely starts with "pdf", and the upper-case extension still
    // counts.
    EXPECT_EQ(pdfInfo.reads(), 1);
    EXPECT_EQ(listing.GetItem(3).Pdf().pageCountText, "1");
    EXPECT_EQ(listing.GetItem(3).Pdf().title, "a.PDF");
    // Rows that are not PDFs keep empty fact texts.
    EXPECT_EQ(listing.GetItem(4).Pdf().pageCountText, "");
    EXPECT_EQ(listing.GetItem(6).Pdf().securityText, "");
}

TEST_F(FolderListingTest, RootHasNoParentEntryAndUnreadableFolderOnlyTheParent)
{
    // The file system root has no parent, so its first row is a real entry.
    listing.FillFromFolder("/");
    ASSERT_GT(listing.GetCount(), 0);
    EXPECT_NE(listing.GetItem(0).name, "..");
    // A folder that cannot be read still yields its ".." row, which points back to the folder
    // above it.
    listing.FillFromFolder(root + "/missing");
    EXPECT_EQ(Names(listing), std::vector<wxString>{".."});
    EXPECT_EQ(listing.GetItem(0).FullPath(), root);
}

TEST_F(FolderListingTest, SizeSortKeepsFoldersAboveFilesAndParentFirstAndTiesByName)
{
    MakeFile(dir.path() / "top" / "z-same.jpg", 300);
    listing.FillFromFolder(root);
    // Ascending size gives b.pdfx (100), noext (200), then the three 300-byte files by name. The
    // folders and ".." keep their places above all files.
    ASSERT_TRUE(listing.SortByColumn(kRightSize));
    EXPECT_EQ(Names(listing), (std::vector<wxString>{"..", "A-folder", "b-folder", "b.pdfx", "noext", "a.PDF",
                                                      "c.jpg", "z-same.jpg"}));
    // A second click on the same column turns it to descending and leaves every other column
    // unsorted. The 300-byte tie is still broken by ascending name.
    ASSERT_TRUE(listing.SortByColumn(kRightSize));
    EXPECT_EQ(listing.GetSortState(kRightSize), FolderListing::kDescending);
    EXPECT_EQ(listing.GetSortState(kRightName), FolderListing::kNotSorted);
    EXPECT_EQ(Names(listing), (std::vector<wxString>{"..", "A-folder", "b-folder", "a.PDF", "c.jpg", "z-same.jpg",
                                                      "noext", "b.pdfx"}));
}

TEST_F(FolderListingTest, PdfPagesOrderPutsRowsWithoutFactsFirstThenUnreadableThenProtectedThenCounts)
{
    // p1.pdf gets no Set call, so it takes the fake's default facts and ties with a.PDF on one
    // page. The tie is broken by name.
    for (const char* name : {"p3.pdf", "p1.pdf", "locked.pdf", "broken.pdf"})
        MakeFile(dir.path() / "top" / name, 200);
    pdfInfo.Set("p3.pdf", PdfFacts("3", "Unprotected"));
    pdfInfo.Set("locked.pdf", PdfFacts("*", "Password protected"));
    pdfInfo.Set("broken.pdf", PdfFacts("-", "Can't Access PDF"));
    listing.FillFromFolder(root);
    listing.SortByColumn(kRightPdfPages);
    // Non-PDF files come first by name, then "-" (unreadable), then "*" (protected), then the page
    // counts 1, 1 and 3.
    EXPECT_EQ(Names(listing), (std::vector<wxString>{"..", "A-folder", "b-folder", "b.pdfx", "c.jpg", "noext",
                                                      "broken.pdf", "locked.pdf", "a.PDF", "p1.pdf", "p3.pdf"}));
}

TEST_F(FolderListingTest, SortStateSurvivesARefillAndOneRowIsNotSorted)
{
    listing.FillFromFolder(root);
    listing.SortByColumn(kRightModified);
    listing.SortByColumn(kRightModified);
    // The refill keeps the descending modified order chosen by the two clicks.
    listing.FillFromFolder(root);
    EXPECT_EQ(Names(listing), (std::vector<wxString>{"..", "A-folder", "b-folder", "noext", "b.pdfx", "a.PDF",
                                                      "c.jpg"}));
    listing.FillFromFolder(root + "/A-folder");
    // The empty subfolder lists only "..", so a click does not sort and returns false. The
    // modified column keeps its descending state.
    EXPECT_FALSE(listing.SortByColumn(kRightName));
    EXPECT_EQ(listing.GetSortState(kRightModified), FolderListing::kDescending);
}

TEST_F(FolderListingTest, MountListSortsNamesByRootPathAndHasNoModifiedText)
{
    // The last field is each mount's size, which GetItem(1).size reads back as 50.
    std::vector<MountInfo> mounts = {{"Home", "/home/me", "Folder", "user-home", 0, 50},
                                     {"File System", "/", "Local Disk", "drive-harddisk", 0, 100},
                                     {"Stick", "/media/me/Stick", "Removable Disk", "drive-removable-media", 0, 8}};
    listing.FillFromMounts(mounts);
    EXPECT_TRUE(listing.AtComputerLevel());
    // Mount rows are ordered by root path: "/" comes before "/home/me", which comes before
    // "/media/me/Stick", whatever the display names are.
    EXPECT_EQ(Names(listing), (std::vector<wxString>{"File System", "Home", "Stick"}));
    EXPECT_EQ(RightListColumnText(listing.GetItem(0), kRightModified, true), "");
    EXPECT_EQ(listing.GetItem(1).size, 50);
    listing.SortByColumn(kRightName);
    // Name is already the ascending column, so one click reverses the root-path order.
    EXPECT_EQ(Names(listing), (std::vector<wxString>{"Stick", "Home", "File System"}));
}

TEST_F(FolderListingTest, RowCommandsLeaveTheParentEntryInPlace)
{
    listing.FillFromFolder(root);
    struct Case {
        const char* what;
        std::vector<int> selected;
        // Each case names the command it runs through a pointer to member, so one loop covers
        // MoveUp, MoveDown and Remove.
        bool (FolderListing::*command)(RowStates*);
        bool changes;
        std::vector<int> selectedAfter;
    };
    const Case cases[] = {
        {"move up right below the parent", {1, 3}, &FolderListing::MoveUp, false, {1, 3}},
        {"move up a parent selection", {0, 3}, &FolderListing::MoveUp, false, {0, 3}},
        {"move up", {3, 5}, &FolderListing::MoveUp, true, {2, 4}},
        {"move down the last row", {6}, &FolderListing::MoveDown, false, {6}},
        {"move down the parent alone", {0}, &FolderListing::MoveDown, false, {0}},
        {"move down past the parent", {0, 2}, &FolderListing::MoveDown, true, {0, 3}},
        {"remove the parent alone", {0}, &FolderListing::Remove, false, {0}},
        {"remove beside the parent", {0, 2, 3}, &FolderListing::Remove, true, {2}},
    };
    for (const Case& c : cases) {
        // Each case refills so that it starts from the fixture's unchanged rows.
        listing.FillFromFolder(root);
        const std::vector<wxString> before = Names(listing);
        RowStates states = Selected(c.selected);
        EXPECT_EQ((listing.*c.command)(&states), c.changes) << c.what;
        EXPECT_EQ(states.selected, c.selectedAfter) << c.what;
        EXPECT_EQ(listing.GetItem(0).name, "..") << c.what;
        EXPECT_EQ(Names(listing) != before, c.changes) << c.what;
    }
    listing.FillFromFolder(root);
    RowStates last = Selected({6});
    listing.Remove(&last);
    // Removing the last row moves the selection to the row that is now last.
    EXPECT_EQ(last.selected, std::vector<int>{5});
}

TEST_F(FolderListingTest, RotationChangesFileRowsOnly)
{
    listing.FillFromFolder(root);
    // The parent entry and the folder are selected with the files, yet only the file rows take the
    // rotation.
    listing.SetRotation(Selected({0, 1, 3, 4}), "90");
    EXPECT_EQ(listing.GetItem(0).Rotation(), "");
    EXPECT_EQ(listing.GetItem(1).Rotation(), "");
    EXPECT_EQ(listing.GetItem(3).Rotation(), "90");
    EXPECT_EQ(listing.GetItem(4).Rotation(), "90");
    // Row 5 was not selected, so it keeps the default "0".
    EXPECT_EQ(listing.GetItem(5).Rotation(), "0");
}

TEST_F(FolderListingTest, DropFilteredKeepsFoldersAndTheTickedTypes)
{
    listing.FillFromFolder(root);
    FileFilterValues pdfOnly;
    pdfOnly.SetFilterType(FileFilterValues::kApplyCriteria);
    pdfOnly.SetShow(TypeGroup::kPdf, true);
    RowStates states;
    // The PDF-only filter keeps "..", both folders and a.PDF, and drops b.pdfx, c.jpg and noext.
    listing.DropFiltered(pdfOnly, &states);
    EXPECT_EQ(Names(listing), (std::vector<wxString>{"..", "A-folder", "b-folder", "a.PDF"}));
    // After the drop the selection falls on row 0, even though none was given.
    EXPECT_EQ(states.selected, std::vector<int>{0});

    listing.FillFromMounts({{"File System", "/", "Local Disk", "", 0, 1}});
    listing.DropFiltered(pdfOnly, &states);
    // The mount list keeps its single row under the same filter.
    EXPECT_EQ(listing.GetCount(), 1);
}

TEST_F(FolderListingTest, FindsByExactNameAndByFirstCharacterWithoutWrapping)
{
    listing.FillFromFolder(root);
    EXPECT_EQ(listing.FindExact(0, "b-folder"), 2);
    // Exact search matches case, so "B-folder" is not found.
    EXPECT_EQ(listing.FindExact(0, "B-folder"), -1);
    // First-character search ignores case: 'B' finds b-folder at row 2.
    EXPECT_EQ(listing.FindByFirstCharacter(0, 'B'), 2);
    EXPECT_EQ(listing.FindByFirstCharacter(3, 'b'), 4);
    // From row 5 only c.jpg and noext remain, and the search does not wrap back to A-folder or
    // a.PDF, so it returns -1.
    EXPECT_EQ(listing.FindByFirstCharacter(5, 'a'), -1);
}

TEST_F(FolderListingTest, ColumnsShowSizesTimesAndPdfTexts)
{
    listing.FillFromFolder(root);
    // The parent entry shows a size of "0 bytes" but no modified text.
    EXPECT_EQ(RightListColumnText(listing.GetItem(0), kRightSize, false), "0 bytes");
    EXPECT_EQ(RightListColumnText(listing.GetItem(0), kRightModified, false), "");
    EXPECT_EQ(RightListColumnText(listing.GetItem(3), kRightSize, false), "300 bytes");
    EXPECT_FALSE(RightListColumnText(listing.GetItem(3), kRightModified, false).empty());
    EXPECT_EQ(RightListColumnText(listing.GetItem(3), kRightPdfSecurity, false), "Unprotected");
    EXPECT_EQ(RightListColumnText(listing.GetItem(3), kRightRotation, false), "0");
}

}  // namespace

namespace {

// A batch as the reading delivers it.
FolderBatch Batch(std::vector<FolderEntry> entries)
{
    // PrepareBatch is done here as the reading would do it, before the listing sees the batch.
    FolderBatch batch;
    batch.entries = std::move(entries);
    PrepareBatch(batch);
    return batch;
}

// Shows the records that came as the window does, a slice at a time; the smallest
// slices, so that the merge goes on where it stopped at every step.
void ShowNew(FolderListing& listing, RowStates* states)
{
    ASSERT_TRUE(listing.BeginShowingNew());
    // ShowNewStep returns true once the merge is complete.
    while (!listing.ShowNewStep(1)) {
    }
    listing.EndShowingNew(states);
    // After EndShowingNew no row that came is still waiting to be shown.
    EXPECT_EQ(listing.GetUnshownCount(), 0);
}

void ShowNew(FolderListing& listing)
{
    // For callers that track no selection.
    RowStates none;
    ShowNew(listing, &none);
}

// The window's fill: the parent entry at once, then batches in the order found, merged
// when shown; PDF files are only noted, read later in the order of the rows, and their
// facts (from the file as it is when read) land on their records unless a refill freed
// them.
// Rows that come later, or facts that move rows, sort the rows again: the selected and
// focused files keep their states wherever they go.
TEST_F(FolderListingTest, TheSelectionGoesWithItsFilesWhenGrownRowsAreSorted)
{
    // BeginFill shows only the ".." row until batches are merged.
    listing.BeginFill(root);
    auto entry = [&](const char* name) {
        const FileListItem item = *ReadFileEntry(root + "/" + name);
        // Each entry is built from the real file on disk, so sizes, times and folder flags match
        // those of a whole fill.
        return FolderEntry{item.name, item.size, item.lastWriteTime, -1, item.IsFolder()};
    };
    std::vector<FolderEntry> first, second;
    for (const char* name : {"noext", "c.jpg"})
        first.push_back(entry(name));
    for (const char* name : {"b.pdfx", "A-folder", "a.PDF"})
        second.push_back(entry(name));
    FolderBatch batch = Batch(std::move(first));
    listing.AppendEntries(batch);
    ShowNew(listing);
    ASSERT_EQ(Names(listing), (std::vector<wxString>{"..", "c.jpg", "noext"}));
    batch = Batch(std::move(second));
    listing.AppendEntries(batch);
    // The second batch is only queued, so the count stays at the three rows shown.
    EXPECT_EQ(listing.GetCount(), 3) << "rows that came show once merged";
    // The ".." row (0) and noext (2) are selected, and c.jpg (1) has the focus.
    RowStates states{{0, 2}, 1};  // "..", noext selected; c.jpg focused
    ShowNew(listing, &states);
    ASSERT_EQ(Names(listing), (std::vector<wxString>{"..", "A-folder", "a.PDF", "b.pdfx", "c.jpg", "noext"}));
    // After the merge, noext sits at row 5 and is still selected along with "..", and the focus
    // has followed c.jpg to row 4.
    EXPECT_EQ(states.selected, (std::vector<int>{0, 5}));
    EXPECT_EQ(states.focused, 4);

    RowStates none;
    // Sorting with no states tracked leaves them empty, with the focus at -1.
    listing.SortItems(&none);
    EXPECT_TRUE(none.selected.empty());
    EXPECT_EQ(none.focused, -1);
}

// Whatever the order, the batches merged a comparison at a time put the rows where a
// whole fill sorted at once puts them.
TEST_F(FolderListingTest, BatchesMergedInEveryOrderEndAsAWholeFillSorted)
{
    // B.jpg and a-folder add names that differ from existing ones only in case, and d.txt adds
    // another size and time, so ties are tested in every column.
    MakeFile(dir.path() / "top" / "B.jpg", 300, 1000);
    MakeFile(dir.path() / "top" / "d.txt", 100, 5000);
    MakeFolder(dir.path() / "top" / "a-folder");
    struct Order {
        int column;
        int clicks;
    };
    // The click counts pick ascending name (the default), descending name, descending size, and
    // one click each on modified and type.
    for (const Order order : {Order{kRightName, 0}, Order{kRightName, 1}, Order{kRightSize, 2},
                              Order{kRightModified, 1}, Order{kRightType, 1}}) {
        listing.FillFromFolder(root);
        for (int click = 0; click < order.clicks; ++click)
            ASSERT_TRUE(listing.SortByColumn(order.column));
        const std::vector<wxString> whole = Names(listing);
        listing.BeginFill(root);
        std::vector<std::vector<FolderEntry>> batches(3);
        int found = 0;
        // The sorted names are dealt round-robin into three batches, so every batch is spread over
        // the final order and each merge must interleave its rows.
        for (const wxString& name : whole) {
            if (name == "..")
                continue;
            const FileListItem item = *ReadFileEntry(root + "/" + name);
            batches[static_cast<size_t>(found++ % 3)].push_back(
                FolderEntry{item.name, item.size, item.lastWriteTime, -1, item.IsFolder()});
        }
        for (std::vector<FolderEntry>& entries : batches) {
            FolderBatch batch = Batch(std::move(entries));
            listing.AppendEntries(batch);
            ShowNew(listing);
        }
        EXPECT_EQ(Names(listing), whole) << "column " << order.column << ", clicks " << order.clicks;
    }
}

TEST_F(FolderListingTest, AFillInBatchesSortsLikeAWholeFillAndDefersPdfFactsInRowOrder)
{
    // A whole fill first gives the reference order and reads a.PDF at once, before deferral is
    // switched on.
    listing.FillFromFolder(root);
    const std::vector<wxString> whole = Names(listing);
    const int readsBefore = pdfInfo.reads();
    MakeFile(dir.path() / "top" / "z.pdf", 50, 5000);
    listing.SetDeferPdfFacts(true);
    listing.BeginFill(root);
    // With deferral on, BeginFill still shows ".." at once.
    EXPECT_EQ(Names(listing), (std::vector<wxString>{".."}));
    auto entry = [&](const char* name) {
        const FileListItem item = *ReadFileEntry(root + "/" + name);
        return FolderEntry{item.name, item.size, item.lastWriteTime, -1, item.IsFolder()};
    };
    std::vector<FolderEntry> first, second;
    for (const char* name : {"z.pdf", "c.jpg", "b-folder"})
        first.push_back(entry(name));
    for (const char* name : {"noext", "A-folder", "a.PDF", "b.pdfx"})
        second.push_back(entry(name));
    FolderBatch batch = Batch(std::move(first));
    listing.AppendEntries(batch);
    ShowNew(listing);
    batch = Batch(std::move(second));
    listing.AppendEntries(batch);
    ShowNew(listing);
    std::vector<wxString> expected = whole;
    expected.push_back("z.pdf");
    // z.pdf was made after the reference fill and sorts after every other name, so it ends the
    // list.
    EXPECT_EQ(Names(listing), expected);
    for (int row = 1; row < listing.GetCount(); ++row)
        EXPECT_EQ(listing.GetItem(row).FullPath(), root + "/" + listing.GetItem(row).name);
    // No PDF was read during the deferred fill.
    EXPECT_EQ(pdfInfo.reads(), readsBefore);

    std::vector<PendingPdfRead> reads = listing.TakePendingPdfReads();
    // Only a.PDF and z.pdf are PDFs. b.pdfx is not.
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].path, root + "/a.PDF");  // row 3, though found after z.pdf
    EXPECT_EQ(reads[1].path, root + "/z.pdf");
    EXPECT_EQ(reads[1].size, 50);
    // Taking the pending reads empties them.
    EXPECT_TRUE(listing.TakePendingPdfReads().empty());

    // z.pdf was rewritten before it was read: its row takes the facts with the size and
    // time of what was read.
    PdfFactsResult result{reads[1].arrayIndex, PdfFacts("4", "Unprotected", "Zed"), 77, 123};
    listing.ApplyPdfFacts(result);
    // Row 7 is z.pdf, the last row.
    const FileListItem& z = listing.GetItem(7);
    EXPECT_EQ(z.Pdf().pageCountText, "4");
    EXPECT_EQ(z.size, 77);
    EXPECT_EQ(z.lastWriteTime, 123);

    const unsigned before = listing.Generation();
    listing.BeginFill(root);
    // A new fill gives the listing a different generation.
    EXPECT_NE(listing.Generation(), before);
}

}  // namespace

namespace {

// The files among the rows and their bytes, counted row by row.
FolderListing::FileTotals Counted(const FolderListing& listing)
{
    // The reference count is made fresh from the file rows and their sizes, unlike GetFileTotals,
    // which is kept.
    const IndexList files = listing.GetFileRows();
    return {static_cast<int>(files.size()), listing.SizeOfRows(files)};
}

// The totals the status bar shows after every key are kept as the rows change, not
// counted again: read after each step, they stay those of the rows shown, whether rows
// came, were sorted again a slice at a time, took a new size from their facts, were
// dropped by the filter or removed.
TEST_F(FolderListingTest, TheFileTotalsStayThoseOfTheRowsShownThroughEveryChange)
{
    listing.SetDeferPdfFacts(true);
    listing.BeginFill(root);
    auto expectCounted = [&](const char* step) {
        const FolderListing::FileTotals kept = listing.GetFileTotals();
        const FolderListing::FileTotals counted = Counted(listing);
        EXPECT_EQ(kept.files, counted.files) << step;
        EXPECT_EQ(kept.bytes, counted.bytes) << step;
    };
    expectCounted("the parent entry alone");
    // More rows than are sorted at once, so that a header click sorts them in slices.
    std::vector<FolderEntry> entries;
    // 4099 shares no factor with 6000, so the names are a shuffle of f00000 to f05999 with none
    // repeated. Every third entry is a PDF and every seventh a folder of size 0.
    for (int i = 0; i < 6000; ++i) {
        const bool folder = i % 7 == 0;
        const wxString name = wxString::Format("f%05d.%s", (i * 4099) % 6000, i % 3 == 0 ? "pdf" : "jpg");
        entries.push_back(FolderEntry{name, folder ? 0 : i, i, -1, folder, !folder && i % 3 == 0});
    }
    // The last 1500 entries are held back to arrive while the first 4500 are shown.
    std::vector<FolderEntry> later(entries.begin() + 4500, entries.end());
    entries.resize(4500);
    FolderBatch batch = Batch(std::move(entries));
    listing.AppendEntries(batch);
    // Totals count only the shown rows, so a queued batch does not change them yet.
    expectCounted("rows came but do not show yet");
    ShowNew(listing);
    expectCounted("the first rows shown");
    batch = Batch(std::move(later));
    listing.AppendEntries(batch);
    // The header click comes while a batch is still queued. It sorts in slices, which
    // ShowNewStep(64) then finishes.
    ASSERT_TRUE(listing.SortByColumn(kRightSize));
    ASSERT_TRUE(listing.ShowingNew()) << "many rows are sorted in slices";
    while (!listing.ShowNewStep(64)) {
    }
    RowStates none;
    listing.EndShowingNew(&none);
    listing.EndFill();
    expectCounted("sorted again with the rows that came meanwhile");
    // Indices 0, 7 and so on up to 5999 are 858 folders. That leaves 6000 - 858 = 5142 files,
    // written here as 6000 - 857 - 1.
    EXPECT_EQ(listing.GetFileTotals().files, 6000 - 6000 / 7 - 1);

    std::vector<PendingPdfRead> reads = listing.TakePendingPdfReads();
    ASSERT_GE(reads.size(), 2u);
    listing.ApplyPdfFacts({reads[0].arrayIndex, PdfFacts("1", "Unprotected", "Same"), reads[0].size, 1});
    expectCounted("facts with the size listed");
    // The file grew by 5000 bytes since it was listed, and the kept bytes must follow the new
    // size.
    listing.ApplyPdfFacts({reads[1].arrayIndex, PdfFacts("2", "Unprotected", "Grown"), reads[1].size + 5000, 1});
    expectCounted("facts of a file grown since it was listed");

    FileFilterValues jpgOnly;
    jpgOnly.SetFilterType(FileFilterValues::kApplyCriteria);
    jpgOnly.SetShow(TypeGroup::kJpg, true);
    // The JPEG-only filter drops every PDF row.
    ASSERT_TRUE(listing.DropFiltered(jpgOnly, &none));
    expectCounted("the filter's rows dropped");
    // Rows 1, 2 and 3000 are selected and row 3000 has the focus.
    RowStates some{{1, 2, 3000}, 3000};
    ASSERT_TRUE(listing.Remove(&some));
    expectCounted("selected rows removed");

    listing.BeginFill(root);
    // A new fill leaves only the parent entry, so the totals must drop to match it.
    expectCounted("a new fill");
}

}  // namespace
