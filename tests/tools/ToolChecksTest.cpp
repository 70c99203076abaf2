// The checks of a tool page's start and the values the engine reads back.
#include <gtest/gtest.h>

#include <fstream>

#include "support/FakeShell.h"
#include "support/TempDir.h"
#include "tools/ToolPageModels.h"

namespace velmora::test {
namespace {

// The path goes through UTF-8, so names outside ASCII reach wxString unchanged.
wxString Path(const std::filesystem::path& path) { return wxString::FromUTF8(path.string()); }

SourceItem Source(const std::filesystem::path& path, std::uint64_t size)
{
    // One byte is written so that the file exists on disk for the checks that look for it.
    std::ofstream(path) << "x";
    SourceItem item;
    item.fullPath = Path(path);
    item.fileName = Path(path.filename());
    // The size the checks use comes from this field, not from the file on disk: a and b count as 4
    // and 6 bytes, 10 in all.
    item.size = size;
    return item;
}

// A start's checks on the test's thread, in the page's order.
CheckResult CheckStart(ToolPageModel& page, const std::vector<SourceItem>& chosen, const Shell* shell)
{
    // BeginStart fills toRead with what must be read from disk; the test reads it on its own
    // thread before FinishStart judges the results.
    DiskChecks toRead;
    // A check that fails before any disk read returns at once, and no disk read happens.
    if (CheckResult failure = page.BeginStart(chosen, shell, &toRead))
        return failure;
    // The callback passed to ReadDiskChecks always answers true.
    return page.FinishStart(ReadDiskChecks(toRead, [] { return true; }));
}

class ToolStart : public ::testing::Test {
protected:
    ToolStart()
    {
        // 1000 free bytes is far above the 10 bytes of the sources, so space fails no check unless
        // a test lowers it.
        shell.freeBytes = 1000;
        a = Source(dir / "a.pdf", 4);
        b = Source(dir / "b.pdf", 6);
    }
    // A passed start maps to "passed", so each check can be compared as one string.
    wxString Message(const CheckResult& result) { return result ? result->message : wxString("passed"); }

    TempDir dir;
    FakeShell shell;
    SourceItem a, b;
};

TEST_F(ToolStart, MergerChecksInOrder)
{
    ToolPageModel merger(ToolKind::kMerger);
    merger.name = "  out  ";
    merger.location = "";
    // The source count is checked first: one source fails even though the location is also empty.
    EXPECT_EQ(Message(CheckStart(merger, {a}, &shell)), "Please select at least 2 source PDF files.");
    EXPECT_EQ(Message(CheckStart(merger, {a, b}, &shell)), "Please set location of destination PDF file.");
    // The name is trimmed in place during the start, even though the location check then fails.
    EXPECT_EQ(merger.name, "out");  // trimmed even when a later check fails

    merger.location = Path(dir / "missing");
    EXPECT_EQ(Message(CheckStart(merger, {a, b}, &shell)), tooltexts::kInvalidLocation);
    // A location that ends with a separator, as here, is accepted as a valid location.
    merger.location = Path(dir.path()) + "/";
    merger.name = "a/b";
    // A slash in the name is refused as an invalid name.
    EXPECT_EQ(Message(CheckStart(merger, {a, b}, &shell)), tooltexts::kInvalidName);
    merger.name = "a";  // would overwrite a source
    // An output named "a" in the sources' folder would be a.pdf, which is one of the sources.
    EXPECT_EQ(Message(CheckStart(merger, {a, b}, &shell)), tooltexts::kNameIsSource);

    merger.name = "out?*:";
    // "?", "*" and ":" are let through in a name; of the characters tried, only the slash is
    // refused.
    EXPECT_EQ(Message(CheckStart(merger, {a, b}, &shell)), "passed");
    // A location that ends with a separator gets no second one.
    EXPECT_EQ(merger.GetDestinationPDFFilePath(), Path(dir / "out?*:.pdf"));
    ToolPageModel unnamed(ToolKind::kMerger);
    const CheckResult empty = CheckStart(unnamed, {a, b}, &shell);
    EXPECT_EQ(Message(empty), "Please enter destination PDF file name.");
    // The failure carries the tool's caption as well as its message.
    EXPECT_EQ(empty->caption, "PDF File Merger");
}

TEST_F(ToolStart, MergerRefusesTheSameFileUnderAnotherPath)
{
    ToolPageModel merger(ToolKind::kMerger);
    // The alias is a symlink to the test folder, so alias/a.pdf is the same file as the source
    // a.pdf.
    std::filesystem::create_directory_symlink(dir.path(), dir / "alias");
    merger.name = "a";
    merger.location = Path(dir / "alias");
    // The refusal shows that the comparison sees through the symlink rather than comparing path
    // text.
    EXPECT_EQ(Message(CheckStart(merger, {a, b}, &shell)), tooltexts::kNameIsSource);
}

TEST_F(ToolStart, FreeSpaceMustExceedTheSourcesAndNamesTheMountPoint)
{
    ToolPageModel splitter(ToolKind::kSplitter);
    splitter.location = Path(dir.path());
    // The free space must be strictly greater than the sources' 4 + 6 bytes.
    shell.freeBytes = 10;  // exactly the sources' total: refused
    // The mount whose path is the location is the one the refusal names.
    shell.mounts = {MountInfo{"Disk", Path(dir.path()), "", "", 0, 0}};
    const CheckResult result = CheckStart(splitter, {a, b}, &shell);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->message, wxString::Format(tooltexts::kFreeSpace, Path(dir.path()), "0 bytes"));
    EXPECT_EQ(result->caption, "PDF Splitter");
    shell.freeBytes.reset();  // unknown counts as nothing free
    // With the free space unknown, even a alone (4 bytes) is refused.
    EXPECT_TRUE(CheckStart(splitter, {a}, &shell));
    shell.freeBytes = 11;
    // 11 free bytes is one more than the sources' total, so the start passes.
    EXPECT_FALSE(CheckStart(splitter, {a, b}, &shell));
}

TEST_F(ToolStart, PrefixIsCheckedOnlyInPrefixModeAndVanishedSourcesAreNamed)
{
    ToolPageModel remover(ToolKind::kRemover);
    remover.location = Path(dir.path());
    // No source at all is refused before any other check.
    EXPECT_EQ(Message(CheckStart(remover, {}, &shell)), "Please select source PDF file.");
    EXPECT_EQ(Message(CheckStart(remover, {a}, &shell)), "passed");
    // In the default name mode an empty name passes, and the destination is just the location
    // joined with ".pdf".
    EXPECT_EQ(remover.GetDestinationPDFFilePath(), Path(dir / ".pdf"));
    remover.nameMode = 1;
    // Name mode 1 requires a name, as a prefix.
    EXPECT_EQ(Message(CheckStart(remover, {a}, &shell)), "Please enter destination PDF file name.");
    remover.name = "pre";
    // b.pdf was created by the fixture; removing it here makes b a source that has vanished since
    // it was chosen.
    std::filesystem::remove(dir / "b.pdf");
    EXPECT_EQ(Message(CheckStart(remover, {a, b}, &shell)),
              wxString::Format(tooltexts::kCantAccessSource, b.fullPath));
}

TEST_F(ToolStart, PageListIsParsedOnlyInListMode)
{
    ExtractorPageModel extractor;
    extractor.location = Path(dir.path());
    ExtractorOptions options;
    options.rangeMode = 1;
    options.pageList = "anything";
    extractor.TakeOptions(options);
    // Range mode 1 never parses the list, so even "anything" passes.
    EXPECT_FALSE(CheckStart(extractor, {a}, &shell));

    options.rangeMode = 2;
    options.pageList = "1, 3, 6-20, 8-2, -18, 6-";
    extractor.TakeOptions(options);
    EXPECT_FALSE(CheckStart(extractor, {a}, &shell));
    // Each of the six comma-separated parts becomes one entry, whether it is a page, a range, a
    // reversed range or an open range.
    ASSERT_EQ(extractor.GetParsedPageCount(), 6);
    // The reversed range "8-2" keeps 8 as its first page; it is not reordered.
    EXPECT_STREQ(extractor.GetParsedPageTable().entries[3].fromPage, "8");
    // An open end such as "6-" becomes 99999999 as its last page.
    EXPECT_STREQ(extractor.GetParsedPageTable().entries[5].toPage, "99999999");

    RemoverPageModel remover;
    remover.location = Path(dir.path());
    RemoverOptions removerOptions;
    removerOptions.rangeMode = 2;
    // An empty list, a lone comma, page 0, a bare dash and two numbers split only by a space are
    // each refused.
    for (const char* list : {"", ",", "0", "-", "1 2"}) {
        removerOptions.pageList = list;
        remover.TakeOptions(removerOptions);
        const CheckResult result = CheckStart(remover, {a}, &shell);
        ASSERT_TRUE(result) << list;
        EXPECT_EQ(result->message, "PDF page numbers you want to remove is invalid, please enter again.");
        EXPECT_EQ(result->caption, "PDF Page Remover");
    }
}

// The splitter's options as a run takes them, and the parts and range the run makes of
// them for a source of so many pages.
TEST(SplitterPageModel, PagesPerPartAndRange)
{
    struct Case {
        int splitMode, perPart, parts, rangeMode, from, to, pageCount, expected;
    };
    // Parts mode spreads pages over the parts, rounding up: 10 pages in 3 parts gives 4 per part,
    // 9 gives 3, and 0 pages still gives 1. Pages mode caps the part at the page count: 4 per part
    // stays 4 for 10 pages and becomes 3 for 3. The range 7..3 holds 5 pages, so 99 per part
    // becomes 5.
    const Case cases[] = {
        {0, 1, 3, 0, 1, 1, 10, 4},  {0, 1, 3, 0, 1, 1, 9, 3}, {0, 1, 3, 0, 1, 1, 0, 1},
        {1, 4, 1, 0, 1, 1, 10, 4},  {1, 4, 1, 0, 1, 1, 3, 3}, {1, 5, 1, 0, 1, 1, 2, 2},
        {1, 99, 1, 1, 7, 3, 100, 5},
    };
    for (const Case& c : cases) {
        SplitterPageModel page;
        SplitterOptions options;
        options.splitMode = c.splitMode;
        options.pagesPerPart = c.perPart;
        options.partCount = c.parts;
        options.rangeMode = c.rangeMode;
        options.fromPage = c.from;
        options.toPage = c.to;
        page.TakeOptions(options);
        EXPECT_EQ(SplitPagesPerPart(page.RunInputs().split, c.pageCount), c.expected)
            << c.pageCount << " pages, mode " << c.splitMode;
    }

    SplitterPageModel page;
    // By default the whole source is used: from page 1 to its page count, and a count of -1 yields
    // 0.
    EXPECT_EQ(SplitToPage(page.RunInputs().split, -1), 0);
    EXPECT_EQ(SplitFromPage(page.RunInputs().split), 1);
    EXPECT_EQ(SplitToPage(page.RunInputs().split, 12), 12);
    SplitterOptions range;
    range.rangeMode = 1;
    range.fromPage = 9;
    range.toPage = 2;
    page.TakeOptions(range);
    EXPECT_EQ(SplitFromPage(page.RunInputs().split), 9);
    // In range mode the pages come back as given, 9 and 2, even though they are reversed.
    EXPECT_EQ(SplitToPage(page.RunInputs().split, 12), 2);
}

}  // namespace
}  // namespace velmora::test
