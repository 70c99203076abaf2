/*
 * Checks the order the file store gives its rows when a column header is clicked. A fixture fills
 * a FileItemStore with five files and a folder whose column values are laid out in the table
 * below, with fake PDF facts, a counting shell and set rotations; the first click on a column
 * sorts ascending, the second descending, and the folder stays first either way. Further tests pin
 * equal names broken by size, a one-row store refusing to sort, the order of page-count marks, and
 * RowSortKeys agreeing with GoesBefore on varied records.
 */
#include "filelists/BuildListSort.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "filelists/FileItemStore.h"

namespace velmora {
namespace {

using test::CountingShell;
using test::FakePdfInfo;
using test::MakeFile;
using test::Names;
using test::MakeFolder;
using test::PdfFacts;
using test::TempDir;

// Five files and a folder whose keys differ per column, with ties where they matter:
//
//   name   folder  size  mtime  rotation  pages  security             title  author  subject  keywords  type
//   a.pdf  s1      30    1      0         *      Password protected   *      Zed              k3        PDF
//   b.pdf  s2      10    4      180       -      Can't Access PDF     -      Amy              k1        PDF
//   c.jpg  s1      20    2      270       (none)                                                      JPEG
//   d.pdf  s2      10    3      90        12     Unprotected          Beta   amy     m        k2        PDF
//   e.pdf  s1      40    5      0         3      Unprotected          Beta   Bob              k1        PDF
//   f      s1      (a folder)
class BuildListSortTest : public testing::Test {
protected:
    // Facts are set before the files are added, since the store asks pdfInfo for them while
    // adding.
    BuildListSortTest()
    {
        pdfInfo.Set("a.pdf", PdfFacts("*", "Password protected", "*", "Zed", "", "k3"));
        pdfInfo.Set("b.pdf", PdfFacts("-", "Can't Access PDF", "-", "Amy", "", "k1"));
        pdfInfo.Set("d.pdf", PdfFacts("12", "Unprotected", "Beta", "amy", "m", "k2"));
        pdfInfo.Set("e.pdf", PdfFacts("3", "Unprotected", "Beta", "Bob", "", "k1"));
        store.SetPdfInfoSource(&pdfInfo);
        store.SetShell(&shell, nullptr);
        MakeFolder(dir / "s1" / "f");
        MakeFolder(dir / "s2");
        // Paths are listed out of name order so the name sort has work to do; the third MakeFile
        // value sets the times ranked in the table's mtime column.
        const std::vector<wxString> paths = {
            MakeFile(dir / "s1" / "c.jpg", 20, 2000), MakeFile(dir / "s2" / "d.pdf", 10, 3000),
            MakeFile(dir / "s1" / "a.pdf", 30, 1000), wxString::FromUTF8((dir / "s1" / "f").string()),
            MakeFile(dir / "s1" / "e.pdf", 40, 5000), MakeFile(dir / "s2" / "b.pdf", 10, 4000),
        };
        test::AddFiles(store, paths, &states);
        // Rotations are applied by name after adding, since row indices follow the add order, not
        // the table.
        const std::map<wxString, wxString> rotations = {{"b.pdf", "180"}, {"c.jpg", "270"}, {"d.pdf", "90"}};
        for (int i = 0; i < store.GetCount(); ++i) {
            auto found = rotations.find(store.GetItem(i).name);
            if (found != rotations.end())
                store.SetRotation(RowStates{{i}, i}, found->second);
        }
    }

    TempDir dir;
    FakePdfInfo pdfInfo;
    CountingShell shell;
    FileItemStore store;
    RowStates states;
};

TEST_F(BuildListSortTest, EveryColumnBothWaysWithFoldersFirstAndTiesByName)
{
    struct Case {
        int column;
        std::vector<wxString> ascending;
        std::vector<wxString> descending;
    };
    // True ties, such as b.pdf and d.pdf at size 10 or the empty subjects, keep name order in both
    // directions; Amy and amy are no tie, as their order flips with the direction. Pages ranks
    // c.jpg's none, then "-", then "*", then counts, while the title column puts "*" before "-".
    const std::vector<Case> cases = {
        {kColumnName, {"f", "a.pdf", "b.pdf", "c.jpg", "d.pdf", "e.pdf"}, {"f", "e.pdf", "d.pdf", "c.jpg", "b.pdf", "a.pdf"}},
        {kColumnSize, {"f", "b.pdf", "d.pdf", "c.jpg", "a.pdf", "e.pdf"}, {"f", "e.pdf", "a.pdf", "c.jpg", "b.pdf", "d.pdf"}},
        {kColumnType, {"f", "c.jpg", "a.pdf", "b.pdf", "d.pdf", "e.pdf"}, {"f", "a.pdf", "b.pdf", "d.pdf", "e.pdf", "c.jpg"}},
        {kColumnLastModified, {"f", "a.pdf", "c.jpg", "d.pdf", "b.pdf", "e.pdf"}, {"f", "e.pdf", "b.pdf", "d.pdf", "c.jpg", "a.pdf"}},
        {kColumnRotation, {"f", "a.pdf", "e.pdf", "d.pdf", "b.pdf", "c.jpg"}, {"f", "c.jpg", "b.pdf", "d.pdf", "a.pdf", "e.pdf"}},
        {kColumnLocation, {"f", "a.pdf", "c.jpg", "e.pdf", "b.pdf", "d.pdf"}, {"f", "b.pdf", "d.pdf", "a.pdf", "c.jpg", "e.pdf"}},
        {kColumnPdfPages, {"f", "c.jpg", "b.pdf", "a.pdf", "e.pdf", "d.pdf"}, {"f", "d.pdf", "e.pdf", "a.pdf", "b.pdf", "c.jpg"}},
        {kColumnPdfSecurity, {"f", "c.jpg", "b.pdf", "a.pdf", "d.pdf", "e.pdf"}, {"f", "d.pdf", "e.pdf", "a.pdf", "b.pdf", "c.jpg"}},
        {kColumnPdfTitle, {"f", "c.jpg", "a.pdf", "b.pdf", "d.pdf", "e.pdf"}, {"f", "d.pdf", "e.pdf", "b.pdf", "a.pdf", "c.jpg"}},
        {kColumnPdfAuthor, {"f", "c.jpg", "b.pdf", "d.pdf", "e.pdf", "a.pdf"}, {"f", "a.pdf", "e.pdf", "d.pdf", "b.pdf", "c.jpg"}},
        {kColumnPdfSubject, {"f", "a.pdf", "b.pdf", "c.jpg", "e.pdf", "d.pdf"}, {"f", "d.pdf", "a.pdf", "b.pdf", "c.jpg", "e.pdf"}},
        {kColumnPdfKeywords, {"f", "c.jpg", "b.pdf", "e.pdf", "d.pdf", "a.pdf"}, {"f", "a.pdf", "d.pdf", "b.pdf", "e.pdf", "c.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Each click returns true and flips the direction, and the clicked column is the only one
        // marked sorted.
        ASSERT_TRUE(store.SortByColumn(c.column));
        EXPECT_EQ(store.GetSortState(c.column), FileItemStore::kAscending);
        EXPECT_EQ(Names(store), c.ascending);
        ASSERT_TRUE(store.SortByColumn(c.column));
        EXPECT_EQ(store.GetSortState(c.column), FileItemStore::kDescending);
        EXPECT_EQ(Names(store), c.descending);
        for (int other = 0; other < FileItemStore::kColumnCount; ++other) {
            if (other != c.column)
                EXPECT_EQ(store.GetSortState(other), FileItemStore::kNotSorted);
        }
        store.SortByColumn(c.column);  // back to ascending for the next column's start
    }
    // Six records and six lookups over all 36 sorts, 12 columns clicked three times each.
    EXPECT_EQ(shell.typeLookups, 6);  // each type looked up once
}

TEST_F(BuildListSortTest, EqualNamesGoBySizeInBothDirections)
{
    store.FreeItems();
    test::AddFiles(store, {MakeFile(dir / "s1" / "same.pdf", 50), MakeFile(dir / "s2" / "same.pdf", 5)}, &states);
    // The first click sorts ascending, the second descending; in both the 5-byte file comes first,
    // so size breaks equal names the same way in either direction.
    for (int click = 0; click < 2; ++click) {
        store.SortByColumn(kColumnName);
        EXPECT_EQ(store.GetItem(0).size, 5);
    }
}

TEST_F(BuildListSortTest, OneRowIgnoresClicksAndRestoreResorts)
{
    // Two clicks give f, e, a, c, b, d; removing and moving rows then changes that, and
    // RestoreAllItems brings every record back and sorts again by the still active descending
    // size.
    store.SortByColumn(kColumnSize);
    store.SortByColumn(kColumnSize);  // descending by size
    states = {{0}, 0};
    store.Remove(&states);
    states = {{0}, 0};
    store.MoveDown(&states);
    store.RestoreAllItems(&states);
    EXPECT_EQ(Names(store), (std::vector<wxString>{"f", "e.pdf", "a.pdf", "c.jpg", "b.pdf", "d.pdf"}));

    // A store of one row refuses a click and leaves the column unsorted.
    FileItemStore single;
    test::AddFiles(single, {MakeFile(dir / "only.pdf")}, &states);
    EXPECT_FALSE(single.SortByColumn(kColumnName));
    EXPECT_EQ(single.GetSortState(kColumnName), FileItemStore::kNotSorted);
}

TEST(PageCountKeyTest, MarksSortBeforeCounts)
{
    // Empty before "-", "-" before "*", "*" before any count, and counts by value: 9 before 10,
    // where text order would put "10" first.
    EXPECT_LT(PageCountKey(""), PageCountKey("-"));
    EXPECT_LT(PageCountKey("-"), PageCountKey("*"));
    EXPECT_LT(PageCountKey("*"), PageCountKey("0"));
    EXPECT_LT(PageCountKey("9"), PageCountKey("10"));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Keys made once per row must order rows exactly as the records compared anew do:
// texts that differ in case only, by accents or in other scripts, in folders of such
// names, numbers read from texts, equal keys, and folders among files. One set of keys
// is made again and again, for fewer rows and for more, as the store does: nothing of
// an earlier sort may linger.
TEST(RowSortKeyTest, KeysOrderRowsAsComparingTheRecordsDoes)
{
    const char* const texts[] = {"Äpfel", "äpfel", "apfel", "Zebra", "zebra", "", "ÉCOLE", "école", "Ωmega",
                                 "ωmega", "b10", "B9", "straße", "STRASSE", "İstanbul", "istanbul"};
    // Marks, signs, zero and a number followed by text exercise how numbers are read.
    const char* const numbers[] = {"*", "-", "", "12", "3", "+7", "-4", "90", "0", "270 deg"};
    std::vector<FileListItem> items;
    const int count = 60;
    for (int i = 0; i < count; ++i) {
        FileListItem item;
        // Each field picks from the list with its own multiplier, so over 60 rows the fields vary
        // apart from one another.
        const auto text = [&](int k) { return wxString::FromUTF8(texts[(i * k) % std::size(texts)]); };
        item.name = text(7) + (i % 5 == 0 ? wxString() : wxString::Format("%d", i % 3));
        item.SetFullPath("/" + text(3) + "/" + item.name);
        item.SetTypeName(text(5));
        // Sizes 0 to 6 and times 0 to 4 repeat, giving many equal keys.
        item.size = (i * 37) % 7;
        item.lastWriteTime = (i * 11) % 5;
        // Rows 0, 9, 18 and so on up to 54 are folders: seven of the sixty.
        item.attributes = i % 9 == 0 ? FileListItem::kFolderAttribute : 0;
        item.SetRotation(wxString::FromUTF8(numbers[(i * 3) % std::size(numbers)]));
        item.EditPdf().pageCountText = wxString::FromUTF8(numbers[i % std::size(numbers)]);
        item.EditPdf().securityText = text(11);
        item.EditPdf().title = text(13);
        // Only odd rows have an author, so half the author keys are empty.
        item.EditPdf().author = i % 2 ? text(1) : wxString();
        item.EditPdf().subject = text(17);
        item.EditPdf().keywords = text(19);
        items.push_back(item);
    }
    RowSortKeys keys;
    for (int column = kColumnName; column <= kColumnPdfKeywords; ++column) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << "column " << column << (ascending ? " ascending" : " descending"));
            // Every row, or the last rows only: fewer keys than the set made before.
            const size_t from = ascending ? 0 : static_cast<size_t>(column) * 4;
            const size_t rowCount = items.size() - from;
            std::vector<int> byRecords(rowCount);
            std::iota(byRecords.begin(), byRecords.end(), 0);
            // The reference order: records compared directly, with indices counted from the first
            // kept row.
            std::stable_sort(byRecords.begin(), byRecords.end(), [&](int a, int b) {
                return GoesBefore(items[from + static_cast<size_t>(a)], items[from + static_cast<size_t>(b)], column,
                                  ascending);
            });
            std::vector<const FileListItem*> rows;
            for (size_t i = from; i < items.size(); ++i)
                rows.push_back(&items[i]);
            // Key i belongs to rows[i], the same index the reference sort uses.
            keys.Make(column, rows);
            std::vector<int> byKeys(rowCount);
            std::iota(byKeys.begin(), byKeys.end(), 0);
            std::stable_sort(byKeys.begin(), byKeys.end(), [&](int a, int b) {
                return keys.GoesBefore(static_cast<size_t>(a), static_cast<size_t>(b), ascending);
            });
            // Both stable sorts start from the same identity order, so equal vectors mean the keys
            // agreed with GoesBefore on every pair compared, ties included.
            EXPECT_EQ(byKeys, byRecords);
        }
    }
}

}  // namespace
}  // namespace velmora
