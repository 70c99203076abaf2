/*
 * Checks how FileItemStore turns added paths into records and keeps them. Paths go in through the
 * fixture helpers or Begin/AddItem/EndAddItems; PDF facts come from a FakePdfInfo while adding, or
 * are noted for later. The store keeps every record in add order apart from a display order:
 * Remove and the moves change only the display order, RestoreAllItems rebuilds it from all records
 * under the current filter and sort, and FreeItems drops the records themselves. Rotation, name
 * search and large batches are covered too.
 */
#include "filelists/FileItemStore.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "filelists/BuildListColumns.h"
#include "filelists/BuildListSort.h"

namespace velmora {
namespace {

using test::FakePdfInfo;
using test::MakeFile;
using test::Names;
using test::MakeFolder;
using test::TempDir;

class FileItemStoreTest : public testing::Test {
protected:
    FileItemStoreTest() { store.SetPdfInfoSource(&pdfInfo); }

    void Add(const std::vector<wxString>& paths) { test::AddFiles(store, paths, &states); }

    TempDir dir;
    FakePdfInfo pdfInfo;
    FileItemStore store;
    RowStates states;
};

TEST_F(FileItemStoreTest, BatchOfFilesAndFoldersKeepsDropOrder)
{
    // Size 5 and time 1,000,000; the record keeps that time multiplied by 10^9, as checked below.
    const wxString a = MakeFile(dir / "a.pdf", 5, 1000000);
    MakeFolder(dir / "folder" / "sub");
    MakeFile(dir / "folder" / "z.jpg", 3);
    MakeFile(dir / "folder" / "B.png");
    MakeFile(dir / "folder" / "a.tif");
    MakeFile(dir / "folder" / ".hidden.pdf");
    MakeFile(dir / "folder" / "sub" / "deep.pdf");
    MakeFolder(dir / "elsewhere");
    // A link to a folder is left out of the folder's files, while a link to a file is listed like
    // a file.
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "folder" / "linked");
    std::filesystem::create_symlink(dir / "a.pdf", dir / "folder" / "c-link.pdf");

    MakeFolder(dir / "dropped");
    MakeFile(dir / "dropped" / "d.jpg");

    const wxString folder = MakeFolder(dir / "folder");
    // gone.pdf does not exist and adds nothing.
    test::AddPaths(store,
                   {
                       {a, PathGiven::kFile},
                       {folder, PathGiven::kFolder},
                       {a, PathGiven::kDropped},  // a second add lists it twice
                       {wxString::FromUTF8((dir / "gone.pdf").string()), PathGiven::kDropped},
                       {a, PathGiven::kFolder},  // a file is no folder: nothing
                       {wxString::FromUTF8((dir / "dropped").string()), PathGiven::kDropped},  // its files
                   },
                   &states);

    // The folder's own files in name order; no subfolder, no linked folder, no dot-file.
    EXPECT_EQ(Names(store),
              (std::vector<wxString>{"a.pdf", "a.tif", "B.png", "c-link.pdf", "z.jpg", "a.pdf", "d.jpg"}));
    // Seven records: a.pdf, the folder's four files sorted without regard to case (B.png after
    // a.tif), a.pdf again and d.jpg.
    EXPECT_EQ(store.GetRecordCount(), 7);
    // After the batch, row 0 is selected and focused.
    EXPECT_EQ(states.selected, std::vector<int>{0});
    EXPECT_EQ(states.focused, 0);

    const FileListItem& first = store.GetItem(0);
    EXPECT_EQ(first.FullPath(), a);
    EXPECT_EQ(first.size, 5);
    EXPECT_EQ(first.lastWriteTime, 1000000LL * 1000000000LL);
    // New records start at rotation "0" and icon index -1.
    EXPECT_EQ(first.Rotation(), "0");
    EXPECT_EQ(first.iconIndex, -1);
    // Unset facts from FakePdfInfo give the name as title and one page, as these checks show.
    EXPECT_EQ(first.Pdf().title, "a.pdf");
    EXPECT_EQ(first.Pdf().pageCountText, "1");
    EXPECT_EQ(store.GetItem(4).size, 3);
    EXPECT_EQ(store.GetItem(4).Pdf().pageCountText, "");  // not a PDF file: no facts
    // One read per PDF record: a.pdf twice and c-link.pdf; the other types are not read.
    EXPECT_EQ(pdfInfo.reads(), 3);                       // a.pdf twice and c-link.pdf
}

// What a build and the columns read of each record, pinned as they were before the
// record was made smaller: its whole path, name, size, rotation and every column's text
// (the type and the time are the desktop's and the locale's).
TEST_F(FileItemStoreTest, PathsNamesAndColumnTextsOfAddedRecordsStayAsTheyWere)
{
    const wxString top = MakeFolder(dir / "top");
    MakeFile(dir / "top" / "z.jpg", 3);
    MakeFile(dir / "top" / "B.pdf", 7);
    const wxString single = MakeFile(dir / "a b.PDF", 5);
    pdfInfo.Set("B.pdf", test::PdfFacts("12", "Password protected", "Title", "Author", "Subject", "Key words"));
    pdfInfo.Set("a b.PDF", test::PdfFacts("*", "Can't Access PDF"));

    // The root given as a file becomes one record named "/".
    test::AddPaths(store,
                   {
                       {single, PathGiven::kFile},
                       {top + "/", PathGiven::kFolder},  // a folder given with its final slash
                       {top + "/", PathGiven::kFile},    // the folder itself, as one record
                       {"/", PathGiven::kFile},
                   },
                   &states);
    store.SetRotation(RowStates{{2}, 2}, "90");  // z.jpg
    // Sorting by location puts the two folder records first, then the files by their folders.
    ASSERT_TRUE(store.SortByColumn(kColumnLocation));

    const wxString d = wxString::FromUTF8(dir.path().string());
    struct Row {
        wxString path, name;
        std::int64_t size;
        // Size, Rotation, Location, Pages, Security, Title, Author, Subject, Keywords
        std::vector<wxString> texts;
    };
    // A folder record's location is its own path without the final slash, while FullPath keeps the
    // slash; folders show 0 bytes and rotation 0, and only PDF names have fact texts.
    const std::vector<Row> rows = {
        {"/", "/", 0, {"0 bytes", "0", "/", "", "", "", "", "", ""}},
        {top + "/", "top", 0, {"0 bytes", "0", top, "", "", "", "", "", ""}},
        {d + "/a b.PDF", "a b.PDF", 5, {"5 bytes", "0", d, "*", "Can't Access PDF", "", "", "", ""}},
        {top + "/B.pdf", "B.pdf", 7,
         {"7 bytes", "0", top, "12", "Password protected", "Title", "Author", "Subject", "Key words"}},
        {top + "/z.jpg", "z.jpg", 3, {"3 bytes", "90", top, "", "", "", "", "", ""}},
    };
    const int columns[] = {kColumnSize, kColumnRotation, kColumnLocation, kColumnPdfPages, kColumnPdfSecurity,
                           kColumnPdfTitle, kColumnPdfAuthor, kColumnPdfSubject, kColumnPdfKeywords};
    ASSERT_EQ(store.GetCount(), static_cast<int>(rows.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(rows[row].path);
        const FileListItem& item = store.GetItem(static_cast<int>(row));
        EXPECT_EQ(item.FullPath(), rows[row].path);
        EXPECT_EQ(item.name, rows[row].name);
        EXPECT_EQ(item.size, rows[row].size);
        EXPECT_EQ(BuildListColumnText(item, kColumnName), rows[row].name);
        for (size_t c = 0; c < std::size(columns); ++c)
            EXPECT_EQ(BuildListColumnText(item, columns[c]), rows[row].texts[c]) << "column " << columns[c];
    }
}

TEST_F(FileItemStoreTest, LongPathIsKeptWhole)
{
    std::filesystem::path deep = dir.path();
    // Adds 100-character parts until the path passes 1500 characters; both the full path and the
    // name must come back whole.
    while (deep.string().size() < 1500)
        deep /= std::string(100, 'd');
    std::filesystem::create_directories(deep);
    const wxString path = MakeFile(deep / "long.jpg");
    ASSERT_GT(path.length(), 1500u);
    Add({path});
    ASSERT_EQ(store.GetCount(), 1);
    EXPECT_EQ(store.GetItem(0).FullPath(), path);
    EXPECT_EQ(store.GetItem(0).name, "long.jpg");
}

TEST_F(FileItemStoreTest, OnlyPdfNamesGetFactsCutToTheRecordWidths)
{
    // A title of 300, keywords of 600 and an 8-digit page count are cut to 255, 511 and 7
    // characters.
    PdfInfoRecord big = test::PdfFacts("12345678", "Unprotected", wxString('t', 300), "", "",
                                       wxString('k', 600));
    pdfInfo.Set("x.PDF", big);
    // Only x.PDF is a PDF name; x.pdf.bak and x.pdfx get no facts and cause no read.
    Add({MakeFile(dir / "x.PDF"), MakeFile(dir / "x.pdf.bak"), MakeFile(dir / "x.pdfx")});
    EXPECT_EQ(store.GetItem(0).Pdf().title.length(), 255u);
    EXPECT_EQ(store.GetItem(0).Pdf().keywords.length(), 511u);
    EXPECT_EQ(store.GetItem(0).Pdf().pageCountText, "1234567");
    EXPECT_EQ(store.GetItem(1).Pdf().title, "");
    EXPECT_EQ(store.GetItem(2).Pdf().title, "");
    EXPECT_EQ(pdfInfo.reads(), 1);
}

TEST_F(FileItemStoreTest, DeferredFactsAreNotedAndFilledLater)
{
    // With deferring on, adding reads nothing and only notes each PDF record; taking the notes
    // empties them.
    store.SetDeferPdfFacts(true);
    Add({MakeFile(dir / "a.jpg"), MakeFile(dir / "b.pdf")});
    EXPECT_EQ(pdfInfo.reads(), 0);
    std::vector<PendingPdfRead> pending = store.TakePendingPdfReads();
    ASSERT_EQ(pending.size(), 1u);
    // arrayIndex is the record's index, 1 for b.pdf, which SetPdfFacts takes below.
    EXPECT_EQ(pending[0].arrayIndex, 1);
    EXPECT_TRUE(store.TakePendingPdfReads().empty());

    store.SetPdfFacts(pending[0].arrayIndex, pdfInfo.Read(pending[0].path));
    EXPECT_EQ(store.GetItem(1).Pdf().title, "b.pdf");

    // FreeItems changes the generation, and facts then given for a freed index add no record.
    const unsigned before = store.Generation();
    store.FreeItems();
    EXPECT_NE(store.Generation(), before);
    store.SetPdfFacts(1, pdfInfo.Read(pending[0].path));  // late facts of freed records
    EXPECT_EQ(store.GetRecordCount(), 0);
}

TEST_F(FileItemStoreTest, NewBatchKeepsArrangementAndAppendsAtTheEnd)
{
    Add({MakeFile(dir / "a.pdf"), MakeFile(dir / "b.pdf"), MakeFile(dir / "c.pdf"), MakeFile(dir / "d.pdf")});
    states = {{0}, 0};
    store.Remove(&states);                 // b c d
    states = {{2}, 2};
    store.MoveUp(&states);                 // b d c
    // The new batch is appended after the arranged rows, a.pdf again as a new record, and row 0
    // becomes the selection.
    Add({MakeFile(dir / "e.pdf"), wxString::FromUTF8((dir / "a.pdf").string())});
    EXPECT_EQ(Names(store), (std::vector<wxString>{"b.pdf", "d.pdf", "c.pdf", "e.pdf", "a.pdf"}));
    EXPECT_EQ(states.selected, std::vector<int>{0});

    states = {};
    store.RestoreAllItems(&states);        // every record in the order added
    EXPECT_EQ(Names(store), (std::vector<wxString>{"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf", "a.pdf"}));
}

TEST_F(FileItemStoreTest, FilterHidesOtherTypesAndRestoreBringsThemBack)
{
    Add({MakeFile(dir / "a.jpg"), MakeFile(dir / "b.PDF"), MakeFile(dir / "c"), MakeFolder(dir / "d.jpg"),
         MakeFile(dir / "e.pdf")});
    FileFilterValues pdfOnly;
    pdfOnly.SetFilterType(FileFilterValues::kApplyCriteria);
    pdfOnly.SetShow(TypeGroup::kPdf, true);
    // The filter takes effect at RestoreAllItems: the key-less c and a.jpg are hidden, the folder
    // d.jpg stays, and the selection goes back to row 0.
    store.SetFilter(pdfOnly);
    states = {{1, 2}, 2};
    store.RestoreAllItems(&states);
    EXPECT_EQ(Names(store), (std::vector<wxString>{"b.PDF", "d.jpg", "e.pdf"}));
    EXPECT_EQ(states.selected, std::vector<int>{0});
    EXPECT_EQ(store.GetAcceptedExtensions(), ".pdf ");

    store.SetFilter(FileFilterValues());
    store.RestoreAllItems(&states);
    EXPECT_EQ(store.GetCount(), 5);
}

TEST_F(FileItemStoreTest, RemoveAndRestore)
{
    Add({MakeFile(dir / "a.pdf"), MakeFile(dir / "b.pdf"), MakeFile(dir / "c.pdf"), MakeFile(dir / "d.pdf")});

    states = {};
    EXPECT_FALSE(store.Remove(&states));  // nothing selected
    EXPECT_EQ(store.GetCount(), 4);

    states = {{1, 3}, 3};
    EXPECT_TRUE(store.Remove(&states));
    EXPECT_EQ(Names(store), (std::vector<wxString>{"a.pdf", "c.pdf"}));
    EXPECT_EQ(states.selected, std::vector<int>{1});  // the anchor, now c.pdf
    EXPECT_EQ(states.focused, 1);

    states = {{1}, 1};                                 // the last row: its neighbour above stays selected
    store.Remove(&states);
    EXPECT_EQ(Names(store), std::vector<wxString>{"a.pdf"});
    EXPECT_EQ(states.selected, std::vector<int>{0});

    states = {{0}, 0};
    store.Remove(&states);
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_TRUE(states.selected.empty());
    // Removed rows stay as records: four are still held.
    EXPECT_EQ(store.GetRecordCount(), 4);

    store.RestoreAllItems(&states);
    EXPECT_EQ(store.GetCount(), 4);
    store.FreeItems();
    store.RestoreAllItems(&states);  // nothing to restore after Clear
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(store.GetRecordCount(), 0);
}

TEST_F(FileItemStoreTest, MoveUpAndDownAcrossTheDisplayOrder)
{
    struct Case {
        bool up;
        std::vector<int> selected;
        int focused;
        std::vector<wxString> names;
        std::vector<int> selectedAfter;
        int focusedAfter;
    };
    // A selected block moves as one; when its first row is already at the top, or its last at the
    // bottom, nothing moves and the selection stays. Moving up with rows 2 and 3, for example,
    // puts c and d above b.
    const std::vector<Case> cases = {
        {true, {1, 3}, 3, {"b", "a", "d", "c", "e"}, {0, 2}, 2},
        {true, {2, 3}, 2, {"a", "c", "d", "b", "e"}, {1, 2}, 1},
        {true, {0, 3}, 0, {"a", "b", "c", "d", "e"}, {0, 3}, 0},  // first at the top: nothing moves
        {false, {1, 3}, 1, {"a", "c", "b", "e", "d"}, {2, 4}, 2},
        {false, {0, 1}, 1, {"c", "a", "b", "d", "e"}, {1, 2}, 2},
        {false, {1, 4}, 4, {"a", "b", "c", "d", "e"}, {1, 4}, 4},  // last at the bottom: nothing moves
    };
    for (const Case& c : cases) {
        store.FreeItems();
        Add({MakeFile(dir / "a"), MakeFile(dir / "b"), MakeFile(dir / "c"), MakeFile(dir / "d"), MakeFile(dir / "e")});
        states = {c.selected, c.focused};
        const bool moved = c.up ? store.MoveUp(&states) : store.MoveDown(&states);
        // The returned flag is true only when the order changed.
        EXPECT_EQ(moved, c.names != std::vector<wxString>({"a", "b", "c", "d", "e"}));
        EXPECT_EQ(Names(store), c.names);
        EXPECT_EQ(states.selected, c.selectedAfter);
        EXPECT_EQ(states.focused, c.focusedAfter);
    }
}

TEST_F(FileItemStoreTest, RotationOfSelectedFilesOnly)
{
    Add({MakeFile(dir / "a.jpg"), MakeFolder(dir / "f"), MakeFile(dir / "c.jpg")});
    // Rows 0 and 1 are selected, but the folder keeps rotation "0"; c.jpg was not selected.
    store.SetRotation(RowStates{{0, 1}, 0}, "270");
    EXPECT_EQ(store.GetItem(0).Rotation(), "270");
    EXPECT_EQ(store.GetItem(1).Rotation(), "0");
    EXPECT_EQ(store.GetItem(2).Rotation(), "0");
    EXPECT_EQ(BuildListColumnText(store.GetItem(0), kColumnRotation), "270");
}

TEST_F(FileItemStoreTest, FindByNameExactAndPrefix)
{
    Add({MakeFile(dir / "Alpha"), MakeFile(dir / "beta"), MakeFile(dir / "alpine")});
    // With the prefix flag, case is ignored and the search starts at the given row, so from row 1
    // "A" finds alpine at 2; empty or unknown text gives -1.
    EXPECT_EQ(store.FindByName(0, "a", true), 0);
    EXPECT_EQ(store.FindByName(1, "A", true), 2);
    EXPECT_EQ(store.FindByName(0, "alpha", false), -1);  // exact search keeps case
    EXPECT_EQ(store.FindByName(0, "Alpha", false), 0);
    EXPECT_EQ(store.FindByName(0, "", true), -1);
    EXPECT_EQ(store.FindByName(0, "x", true), -1);
}

TEST_F(FileItemStoreTest, HundredThousandRecordsInOneBatch)
{
    const wxString folder = MakeFolder(dir / "many");
    // 1000 files written in reverse name order, f0999 first.
    for (int i = 0; i < 1000; ++i)
        MakeFile(dir / "many" / wxString::Format("f%04d.jpg", 999 - i).ToStdString());
    // One batch of 100 reads of the same folder, each returning its 1000 files in name order, so
    // row 0 is f0000 and the last row is the last round's f0999.
    store.BeginAddItems();
    for (int round = 0; round < 100; ++round) {
        std::vector<FileListItem> files = ReadPathsToAdd({{folder, PathGiven::kFolder}}, [] { return true; });
        EXPECT_EQ(files.size(), 1000u);
        for (FileListItem& file : files)
            store.AddItem(std::move(file));
    }
    store.EndAddItems(&states);
    ASSERT_EQ(store.GetRecordCount(), 100000);
    ASSERT_EQ(store.GetCount(), 100000);
    EXPECT_EQ(store.GetItem(0).name, "f0000.jpg");
    EXPECT_EQ(store.GetItem(99999).name, "f0999.jpg");
    // The vector entry points at the same record GetItem returns.
    EXPECT_EQ(store.GetItemVector()[54321], &store.GetItem(54321));

    // Column 0 sorts by name here, as the first and last names show.
    ASSERT_TRUE(store.SortByColumn(0));
    ASSERT_TRUE(store.SortByColumn(0));  // descending
    EXPECT_EQ(store.GetItem(0).name, "f0999.jpg");
    EXPECT_EQ(store.GetItem(99999).name, "f0000.jpg");
    EXPECT_EQ(store.GetAllIndices().size(), 100000u);
}

// A large folder's files are asked for their facts by several threads while the names
// are sorted: each record must still get its own file's size, time and path, in name
// order, and a subfolder or a vanished link among them is left out.
TEST_F(FileItemStoreTest, LargeFolderRecordsKeepTheirOwnFileFactsInNameOrder)
{
    const int count = 3000;
    const wxString folder = MakeFolder(dir / "big");
    for (int i = 0; i < count; ++i) {
        // 7919 shares no factor with 3000, so n takes every value from 0 to 2999 once, in
        // scrambled order; each file gets size n % 251 and time 1000000 + n.
        const int n = (i * 7919) % count;  // written out of name order
        MakeFile(dir / "big" / wxString::Format("F%04d.jpg", n).ToStdString(), static_cast<size_t>(n % 251),
                 1000000 + n);
    }
    // A subfolder and a dangling link, both named like the files, must be left out: AddPaths
    // reports exactly 3000 added.
    MakeFolder(dir / "big" / "F1500.sub");
    std::filesystem::create_symlink(dir / "nowhere", dir / "big" / "F2000.gone");
    EXPECT_EQ(test::AddPaths(store, {{folder, PathGiven::kFolder}}, &states), count);
    ASSERT_EQ(store.GetCount(), count);
    for (int row = 0; row < count; ++row) {
        const FileListItem& item = store.GetItem(row);
        const wxString name = wxString::Format("F%04d.jpg", row);
        ASSERT_EQ(item.name, name);
        ASSERT_EQ(item.FullPath(), folder + "/" + name);
        ASSERT_EQ(item.Folder(), folder);
        // Size and time are checked against the row's own name, so facts swapped between files
        // would fail here.
        ASSERT_EQ(item.size, row % 251) << name;
        ASSERT_EQ(item.lastWriteTime, (1000000LL + row) * 1000000000LL) << name;
    }
}

}  // namespace
}  // namespace velmora
