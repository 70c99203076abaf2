/*
 * Tests how RightListBuildSource picks the files to build from a folder listing, a row selection
 * and a request. Rows are taken from a recursive item list, a build list or request items, and the
 * tests show which of these wins. The fixture builds a folder whose listing has "..", a subfolder
 * and two files. Counts, sizes, indices and accepted extensions are checked against that listing.
 * Fakes supply the selected rows and the build list's rows.
 */
#include "browser/RightListBuildSource.h"

#include <gtest/gtest.h>

#include "BrowserFixture.h"

namespace {

using namespace velmora;
using namespace velmora::test;

// Returns whatever rows the test puts in rows, so each test chooses the selection directly.
class FixedSelection : public RowSelection {
public:
    std::vector<int> GetSelectedRows() const override { return rows; }
    std::vector<int> rows;
};

// Stands in for a build list whose rows, selection and accepted extensions (".gif ") the test
// sets.
class FakeBuildList : public BuildListAccess {
public:
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    const FileListItem& GetRow(int row) const override { return rows[static_cast<size_t>(row)]; }
    std::vector<int> GetSelectedRows() const override { return selected; }
    wxString GetAcceptedExtensions() const override { return ".gif "; }
    std::vector<FileListItem> rows;
    std::vector<int> selected;
};

class BuildSourceTest : public testing::Test {
protected:
    // source keeps references to listing, selection and request, which are declared before it, so
    // they are built first.
    BuildSourceTest() : source(listing, selection, request)
    {
        top = Wx(dir.path() / "top");
        MakeFolder(dir.path() / "top" / "sub");
        MakeFile(dir.path() / "top" / "a.jpg", 1000);
        MakeFile(dir.path() / "top" / "b.pdf", 2048);
        listing.SetPdfInfoSource(&pdfInfo);
        // The listing fills rows 0 to 3 from this folder, so the files sit at indices 2 and 3.
        listing.FillFromFolder(top);  // "..", sub, a.jpg, b.pdf
    }

    TempDir dir;
    FakePdfInfo pdfInfo;
    FolderListing listing;
    FixedSelection selection;
    CBuildingDlg request;
    RightListBuildSource source;
    wxString top;
};

TEST_F(BuildSourceTest, ListRowsCountFilesOnlyInDisplayOrder)
{
    EXPECT_EQ(source.GetAllBuildIndices(), (std::vector<int>{2, 3}));
    EXPECT_EQ(source.GetFileCount(), 2);
    // 1000 + 2048 = 3048 bytes, and 3048 / 1024 = 2.976…, which is shown as "2.97 KB".
    EXPECT_EQ(source.GetTotalSize(), 3048u);
    EXPECT_EQ(source.GetTotalSizeText(), "2.97 KB");
    const SourceItem item = source.GetBuildItem(3);
    EXPECT_EQ(item.fullPath, top + "/b.pdf");
    EXPECT_EQ(item.fileName, "b.pdf");
    EXPECT_EQ(item.size, 2048u);
    EXPECT_EQ(source.GetPdfFileIndices(), std::vector<int>{3});
    EXPECT_EQ(source.GetCurrentFolder(), top);
}

TEST_F(BuildSourceTest, SelectionLeavesFoldersOut)
{
    EXPECT_EQ(source.GetSelectedCount(), 0);
    EXPECT_EQ(source.GetSizeText(source.GetSelectedBuildIndices()), "0 bytes");
    selection.rows = {0, 1};
    // Rows 0 and 1 are ".." and the subfolder, so nothing is left to build.
    EXPECT_TRUE(source.GetSelectedBuildIndices().empty());
    EXPECT_EQ(source.GetSelectedCount(), 0);
    selection.rows = {1, 2};
    EXPECT_EQ(source.GetSelectedBuildIndices(), std::vector<int>{2});
    // A total below a kilobyte is written in bytes.
    EXPECT_EQ(source.GetSizeText(source.GetSelectedBuildIndices()), "1000 bytes");
}

TEST_F(BuildSourceTest, AcceptedTypesFollowTheFilterSnapshot)
{
    EXPECT_EQ(source.GetAcceptedExtensions(), ".jpg .jpeg .jp2 .jpf .tif .tiff .bmp .png .gif .pdf ");
    FileFilterValues filter;
    filter.SetFilterType(FileFilterValues::kApplyCriteria);
    filter.SetShow(TypeGroup::kPdf, true);
    filter.SetShow(TypeGroup::kJpg, true);
    source.SetFilterSnapshot(filter);
    // Only the shown type groups stay, in the same order as the default list.
    EXPECT_EQ(source.GetAcceptedExtensions(), ".jpg .jpeg .pdf ");
}

TEST_F(BuildSourceTest, SourcesTakePrecedenceRequestBuildListRecursiveRows)
{
    FakeBuildList buildList;
    buildList.rows.resize(3);
    buildList.rows[1].SetFullPath("/x/from-build-list.gif");
    buildList.rows[1].name = "from-build-list.gif";
    buildList.rows[1].size = 7;
    buildList.selected = {1};
    FileListItem walked;
    walked.SetFullPath("/deep/walked.png");
    walked.name = "walked.png";

    source.SetRecursiveItems({walked});
    // Recursive items replace the listing's rows, so index 0 is the walked file.
    EXPECT_EQ(source.GetBuildItem(0).fileName, "walked.png");
    EXPECT_EQ(source.GetRecursiveItemCount(), 1);
    EXPECT_EQ(source.GetRecursiveIndicesForSelection(), std::vector<int>{0});

    source.SetDragDropList(&buildList);
    source.SetBuildFromDragDropList(true);
    EXPECT_EQ(source.GetBuildItem(1).fileName, "from-build-list.gif");
    // With the build list active every one of its rows counts, including the two left empty.
    EXPECT_EQ(source.GetFileCount(), 3);
    EXPECT_EQ(source.GetAllBuildIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(source.GetSelectedBuildIndices(), std::vector<int>{1});
    EXPECT_EQ(source.GetSizeText(source.GetSelectedBuildIndices()), "7 bytes");
    // The build list's own extensions replace the filter-based list.
    EXPECT_EQ(source.GetAcceptedExtensions(), ".gif ");

    source.SetBuildFromDragDropList(false);
    int refreshes = 0;
    source.SetRefreshAction([&] { ++refreshes; });
    source.FreeRecursiveItems();
    // Refresh runs the refresh action once, and with no recursive items left the indices come from
    // the listing again.
    source.Refresh();
    EXPECT_FALSE(source.HasRecursiveItems());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(source.GetRecursiveIndicesForAll(), std::vector<int>{});
    EXPECT_EQ(source.GetBuildItem(2).fileName, "a.jpg");
}

TEST_F(BuildSourceTest, RequestModeServesTheRequestItemsAndItsFolder)
{
    const auto path = dir.path() / "request.txt";
    // The request is written with CRLF line ends, a folder section and a section of file names.
    std::ofstream(path, std::ios::binary)
        << "<Current Folder>\r\n/home/me/scans\r\n<Current Selected Files>\r\none.jpg\r\ntwo.tif\r\n";
    request.SetRequestFilePath(Wx(path));
    ASSERT_EQ(request.ReadRequest(), 1);
    source.SetShellListMode(true);
    EXPECT_EQ(source.GetShellListCount(), 2);
    EXPECT_EQ(source.GetShellListIndices(), (std::vector<int>{0, 1}));
    // Each file name from the request is joined to the request's folder to form its full path.
    EXPECT_EQ(source.GetBuildItem(1).fullPath, "/home/me/scans/two.tif");
    EXPECT_EQ(source.GetCurrentFolder(), "/home/me/scans");
}

}  // namespace
