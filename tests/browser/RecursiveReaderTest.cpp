/*
 * Checks the recursive reader, which gathers files under a folder or a selection into
 * FileListItems. It reports each file and the running total to a progress sink and obeys a
 * RunControl's cancel and pause. The fixture builds a tree with a hidden file, a hidden folder,
 * nested subfolders and a link to a folder outside it. The tests pin down the walk order, what is
 * skipped, how selected rows are handled, and that cancel and pause stop the walk without losing
 * collected items.
 */
#include "browser/RecursiveReader.h"

#include <gtest/gtest.h>

#include "BrowserFixture.h"

namespace {

using namespace velmora;
using namespace velmora::test;

// Records every progress call; given a RunControl it cancels on the first total, stopping the
// reader right after its first file.
class Recorder : public RecursiveReadProgress {
public:
    explicit Recorder(RunControl* cancelAfterFirst = nullptr) : cancel_(cancelAfterFirst) {}
    void SetCurrentFile(const wxString& path) override { files.push_back(path); }
    void SetTotalFiles(int count) override
    {
        totals.push_back(count);
        if (cancel_)
            cancel_->Cancel();
    }
    std::vector<wxString> files;
    std::vector<int> totals;

private:
    RunControl* cancel_;
};

class RecursiveReaderTest : public testing::Test {
protected:
    RecursiveReaderTest()
    {
        top = dir.path() / "top";
        // "elsewhere" lies beside top, so outside.jpg can only be reached through the link made
        // below.
        for (const auto& folder : {top / "sub" / "deeper", top / ".dot-folder", dir.path() / "elsewhere"})
            std::filesystem::create_directories(folder);
        MakeFile(top / "b.jpg", 10);
        MakeFile(top / "a.pdf", 20);
        MakeFile(top / ".hidden.jpg", 1);
        MakeFile(top / "sub" / "x.tif", 30);
        MakeFile(top / "sub" / "deeper" / "y.png", 40);
        MakeFile(top / ".dot-folder" / "z.jpg", 1);
        MakeFile(dir.path() / "elsewhere" / "outside.jpg", 1);
        std::filesystem::create_directory_symlink(dir.path() / "elsewhere", top / "link");
    }
    std::vector<wxString> Collected(RecursiveReader& reader) const
    {
        std::vector<wxString> paths;
        for (const FileListItem& item : reader.Items())
            paths.push_back(item.FullPath().Mid(Wx(top).length()));
        return paths;
    }

    TempDir dir;
    std::filesystem::path top;
};

TEST_F(RecursiveReaderTest, ReadAllTakesFilesBeforeSubfoldersAndSkipsDotNamesAndLinkedFolders)
{
    RunControl run(kRecursiveReadRunStates);
    Recorder progress;
    RecursiveReader reader(run, &progress);
    reader.ReadAll(Wx(top));
    // A folder's files come by name before its subfolders are entered; dot names and the linked
    // folder add nothing.
    EXPECT_EQ(Collected(reader), (std::vector<wxString>{"/a.pdf", "/b.jpg", "/sub/x.tif", "/sub/deeper/y.png"}));
    // One total per file found, rising by one each time.
    EXPECT_EQ(progress.totals, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(progress.files.back(), Wx(top / "sub" / "deeper" / "y.png"));
    // Item 2 is sub/x.tif, written with 30 bytes; its rotation starts at "0" and its icon index at
    // -1.
    EXPECT_EQ(reader.Items()[2].size, 30);
    EXPECT_EQ(reader.Items()[2].Rotation(), "0");
    EXPECT_EQ(reader.Items()[2].iconIndex, -1);
}

TEST_F(RecursiveReaderTest, SelectionWalksFoldersAndCopiesFilesWithTheirRotation)
{
    FolderListing listing;
    listing.FillFromFolder(Wx(top));
    // Rows: "..", link, sub, a.pdf, b.jpg
    ASSERT_EQ(Names(listing), (std::vector<wxString>{"..", "link", "sub", "a.pdf", "b.jpg"}));
    // Row 4 is b.jpg; the 270 given to it must travel into the reader's copy.
    listing.SetRotation(Selected({4}), "270");
    RunControl run(kRecursiveReadRunStates);
    RecursiveReader reader(run, nullptr);
    // ".." adds nothing, "sub" is walked in full and b.jpg is copied, in selection order.
    reader.ReadSelection({&listing.GetItem(0), &listing.GetItem(2), &listing.GetItem(4)});
    EXPECT_EQ(Collected(reader), (std::vector<wxString>{"/sub/x.tif", "/sub/deeper/y.png", "/b.jpg"}));
    EXPECT_EQ(reader.Items()[2].Rotation(), "270");

    // A second selection replaces the earlier items instead of adding to them.
    reader.ReadSelection({&listing.GetItem(0)});
    EXPECT_TRUE(reader.Items().empty());
}

TEST_F(RecursiveReaderTest, CancelStopsAtTheNextFileAndKeepsWhatWasCollected)
{
    RunControl run(kRecursiveReadRunStates);
    Recorder progress(&run);
    RecursiveReader reader(run, &progress);
    reader.ReadAll(Wx(top));
    // Cancel arrives while a.pdf is counted, so the walk stops before b.jpg but keeps a.pdf.
    EXPECT_EQ(Collected(reader), std::vector<wxString>{"/a.pdf"});
    EXPECT_EQ(run.Peek(), 1299);
}

TEST_F(RecursiveReaderTest, PauseHoldsTheWalkUntilContinue)
{
    RunControl run(kRecursiveReadRunStates);
    // Paused before the walk starts, so the thread below waits at its first check.
    run.Pause();
    RecursiveReader reader(run, nullptr);
    std::thread walker([&] { reader.ReadAll(Wx(top)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // After 50 ms the walk has still taken nothing, which shows it is held.
    EXPECT_TRUE(reader.Items().empty());
    run.Continue();
    walker.join();
    // Once continued it finishes the whole tree.
    EXPECT_EQ(reader.Items().size(), 4u);
}

}  // namespace
