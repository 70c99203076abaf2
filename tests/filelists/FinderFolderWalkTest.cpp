// The finder's folder walk: which files it meets, how it batches them, how it stops.
#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "filelists/FinderFolderWalk.h"
#include "filelists/StoreFixture.h"

namespace velmora::test {
namespace {

// Records what the walk reports; cancels after `cancelAfterFiles` files when set.
class RecordingObserver : public FolderWalkObserver {
public:
    bool WaitUnlessCancelled() override { return cancelAfterFiles >= 0 && files >= cancelAfterFiles; }
    void SetFolderProgressRange(int count) override { range = count; }
    void SetFolderProgressPos(int position) override { positions.push_back(position); }
    void SetCurrentFolder(const wxString& folder) override { folders.push_back(folder); }
    void SetCurrentFile(const wxString&) override { ++files; }
    void SetTotalFiles(unsigned count) override { total = count; }
    void HandOver(std::vector<FileListItem> batch) override
    {
        batchSizes.push_back(batch.size());
        for (FileListItem& item : batch)
            found.push_back(std::move(item));
    }

    std::vector<wxString> FoundNames() const
    {
        std::vector<wxString> names;
        for (const FileListItem& item : found)
            names.push_back(item.name);
        return names;
    }

    int cancelAfterFiles = -1;
    int range = -1;
    std::vector<int> positions;
    std::vector<wxString> folders;
    int files = 0;
    unsigned total = 0;
    std::vector<size_t> batchSizes;
    std::vector<FileListItem> found;
};

wxString Path(const std::filesystem::path& path) { return wxString::FromUTF8(path.string()); }

TEST(FinderFolderWalk, FlatWalkTakesFirstLevelFilesOnlyAndSkipsDotNames)
{
    TempDir dir;
    MakeFile(dir / "b.pdf");
    MakeFile(dir / "a.txt");
    MakeFile(dir / ".hidden.pdf");
    MakeFolder(dir / "sub");
    MakeFile(dir / "sub" / "c.pdf");
    RecordingObserver observer;
    FakePdfInfo pdf;

    EXPECT_EQ(WalkFolders({Path(dir.path())}, {}, &pdf, observer), 2u);
    EXPECT_EQ(observer.FoundNames(), (std::vector<wxString>{"a.txt", "b.pdf"}));
    EXPECT_EQ(observer.range, 1);
    EXPECT_EQ(observer.total, 2u);
    // Only the PDF file was read, and its facts came with it.
    EXPECT_EQ(pdf.reads(), 1);
    EXPECT_EQ(observer.found[1].Pdf().title, "b.pdf");
    EXPECT_EQ(observer.found[1].FullPath(), Path(dir / "b.pdf"));
}

TEST(FinderFolderWalk, RecursiveWalkEntersSubfoldersAfterTheFilesButNotLinksOrDotFolders)
{
    TempDir dir;
    MakeFile(dir / "z.pdf");
    MakeFolder(dir / "a");
    MakeFile(dir / "a" / "inner.pdf");
    MakeFolder(dir / ".git");
    MakeFile(dir / ".git" / "x.pdf");
    MakeFolder(dir / "elsewhere");
    std::filesystem::create_directory_symlink(dir / "a", dir / "link");
    RecordingObserver observer;

    FolderWalkOptions options;
    options.recursive = true;
    WalkFolders({Path(dir.path())}, options, nullptr, observer);
    EXPECT_EQ(observer.FoundNames(), (std::vector<wxString>{"z.pdf", "inner.pdf"}));
}

TEST(FinderFolderWalk, HandsOverFullBatchesAndTheRest)
{
    TempDir dir;
    for (int i = 0; i < 25; ++i)
        MakeFile(dir / wxString::Format("f%02d.pdf", i).ToStdString());
    RecordingObserver observer;
    FolderWalkOptions options;
    options.batchLimit = 10;

    WalkFolders({Path(dir.path())}, options, nullptr, observer);
    EXPECT_EQ(observer.batchSizes, (std::vector<size_t>{10, 10, 5}));
    EXPECT_EQ(observer.total, 25u);
}

TEST(FinderFolderWalk, EmptyListMakesNoBatchAndUnreadableFoldersAreSkipped)
{
    RecordingObserver none;
    EXPECT_EQ(WalkFolders({}, {}, nullptr, none), 0u);
    EXPECT_EQ(none.range, 0);
    EXPECT_TRUE(none.batchSizes.empty());

    TempDir dir;
    MakeFile(dir / "a.pdf");
    RecordingObserver observer;
    WalkFolders({Path(dir / "missing"), Path(dir.path())}, {}, nullptr, observer);
    EXPECT_EQ(observer.FoundNames(), (std::vector<wxString>{"a.pdf"}));
    EXPECT_EQ(observer.positions, (std::vector<int>{1, 2}));
}

TEST(FinderFolderWalk, CancelStopsTheWalkAndHandsOverWhatWasFound)
{
    TempDir dir;
    for (int i = 0; i < 50; ++i)
        MakeFile(dir / wxString::Format("f%02d.pdf", i).ToStdString());
    MakeFolder(dir / "sub");
    MakeFile(dir / "sub" / "late.pdf");
    RecordingObserver observer;
    observer.cancelAfterFiles = 20;
    FolderWalkOptions options;
    options.recursive = true;

    EXPECT_EQ(WalkFolders({Path(dir.path()), Path(dir / "sub")}, options, nullptr, observer), 20u);
    EXPECT_EQ(observer.batchSizes, (std::vector<size_t>{20}));
}

// A cancel while a large folder is read (its names listed, or its files' facts asked
// for by several threads) stops the reading within a few looks, each a few dozen
// entries apart: no file of the folder is handed over, and the looks after the cancel
// are only those of the threads noticing it.
TEST(FinderFolderWalk, CancelStopsTheReadingOfALargeFolderWithinAFewEntries)
{
    // Asked from several threads: counts its looks and cancels at the given one.
    class CancellingObserver : public RecordingObserver {
    public:
        explicit CancellingObserver(int cancelAt) : cancelAt_(cancelAt) {}
        bool WaitUnlessCancelled() override { return ++looks >= cancelAt_; }
        std::atomic<int> looks{0};

    private:
        const int cancelAt_;
    };
    TempDir dir;
    // Enough to be read with helper threads.
    for (int i = 0; i < 2500; ++i)
        MakeFile(dir / ("f" + std::to_string(i) + ".pdf"));
    const struct {
        const char* when;
        int cancelAt;
    } cases[] = {{"while the names are listed", 3}, {"while the facts are asked for", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        CancellingObserver observer(c.cancelAt);
        EXPECT_EQ(WalkFolders({Path(dir.path())}, {}, nullptr, observer), 0u);
        EXPECT_EQ(observer.files, 0) << "files were handed on after the cancel";
        // The reading's thread and its four helpers each look once more at most.
        EXPECT_LE(observer.looks.load(), c.cancelAt + 5);
    }
}

TEST(FinderFolderWalk, OnlyPdfFilesAreSelectedForMatching)
{
    std::vector<FileListItem> batch(6);
    const char* names[] = {"report.PDF", "report.pdf.txt", "noextension", "x.pdfx", "a.pdf", "folder.pdf"};
    for (size_t i = 0; i < batch.size(); ++i)
        batch[i].name = names[i];
    batch[5].attributes = FileListItem::kFolderAttribute;
    EXPECT_EQ(GetMatchingFoundIndexList(batch), (IndexList{0, 4}));
}

}  // namespace
}  // namespace velmora::test
