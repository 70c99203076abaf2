// Page selections made into page lists for sources of different lengths.
#include <gtest/gtest.h>

#include "engine/BuildSettings.h"
#include "engine/PageSelection.h"
#include "engine/RunSession.h"

namespace velmora {
namespace {

using Pages = std::vector<int>;

// An inclusive run from one page to the other in either direction: Seq(8, 2) is 8, 7, … 2, and
// Seq(4, 4) is just 4.
Pages Seq(int from, int to)
{
    Pages pages;
    for (int p = from; from <= to ? p <= to : p >= to; p += from <= to ? 1 : -1)
        pages.push_back(p);
    return pages;
}

// Concatenates the parts in order, keeping duplicates.
Pages Join(std::initializer_list<Pages> parts)
{
    Pages all;
    for (const Pages& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

int Length(const Pages& pages) { return static_cast<int>(pages.size()); }

// The parser's return value is not checked; tests use the table as it was filled.
ParsedPageTable Table(const wxString& list)
{
    ParsedPageTable table;
    ParsePageNumberList(list, &table);
    return table;
}

TEST(PageSelection, RangesClampToTheSourceAndKeepTheirDirection)
{
    struct Case { int from, to, count; Pages pages; };
    // Both ends clamp to 1..count and the range keeps its written direction. For example, 5 to 10
    // of 3 pages becomes 3 to 3, −3 to 2 becomes 1 to 2, and a source of no pages gives nothing.
    const Case cases[] = {
        {3, 6, 10, {3, 4, 5, 6}},  {8, 5, 10, {8, 7, 6, 5}}, {0, 15, 10, Seq(1, 10)},
        {4, 4, 10, {4}},           {5, 10, 3, {3}},          {5, 10, 20, Seq(5, 10)},
        {-3, 2, 5, {1, 2}},        {1, 5, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangePages(c.from, c.to, c.count), c.pages) << c.from << ".." << c.to << " of " << c.count;
}

TEST(PageSelection, PresetsNeverLeaveASourceWithPagesEmpty)
{
    struct Case { int preset, count; Pages pages; };
    // A one-page source keeps its only page even under the even preset, so no preset leaves it
    // empty.
    const Case cases[] = {
        {kPresetAllPages, 4, {1, 2, 3, 4}}, {kPresetFirstPage, 4, {1}},    {kPresetLastPage, 4, {4}},
        {kPresetOddPages, 5, {1, 3, 5}},    {kPresetOddPages, 4, {1, 3}},  {kPresetEvenPages, 5, {2, 4}},
        {kPresetEvenPages, 1, {1}},         {7, 4, {2, 4}},                {kPresetLastPage, 1, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresetPages(c.preset, c.count), c.pages) << "preset " << c.preset << " of " << c.count;
}

TEST(PageSelection, TablesAppendEveryEntryInTheOrderWritten)
{
    // Entries are taken in order with no merging: 6-20 clamps to 6..10, 8-2 runs downward, -18
    // starts at page 1 and stops at 10, and the open 6- runs to the last page.
    const ParsedPageTable table = Table("1, 3, 6-20, 8-2, -18, 6-");
    EXPECT_EQ(TablePages(&table, 10),
              Join({{1, 3}, Seq(6, 10), Seq(8, 2), Seq(1, 10), Seq(6, 10)}));

    const ParsedPageTable repeated = Table("1, 1-3");
    // A page named twice appears twice.
    EXPECT_EQ(TablePages(&repeated, 10), (Pages{1, 1, 2, 3}));
    const ParsedPageTable openEnd = Table("6-");
    // An open end whose start lies past the source is clamped down, leaving only the last page.
    EXPECT_EQ(TablePages(&openEnd, 3), (Pages{3}));
    const ParsedPageTable empty = Table("");
    EXPECT_TRUE(TablePages(&empty, 10).empty());
}

TEST(PageSelection, TheRemoverKeepsWhatTheSelectionDoesNotName)
{
    const ParsedPageTable table = Table("2, 6-");
    struct Case { PageSelection selection; int count; Pages kept; };
    // Each case lists the pages left after removing what the selection names. A range removes the
    // same pages in either direction, and 0 to 99 removes all four pages. On eight pages the table
    // removes 2 and 6 to 8, keeping 1, 3, 4 and 5.
    const Case cases[] = {
        {{kPageRangeFromTo, 3, 6}, 10, {1, 2, 7, 8, 9, 10}},
        {{kPageRangeFromTo, 6, 3}, 10, {1, 2, 7, 8, 9, 10}},
        {{kPageRangeFromTo, 0, 99}, 4, {}},
        {{kPageRangePreset, 1, 1, kRemoveFirstPage}, 5, {2, 3, 4, 5}},
        {{kPageRangePreset, 1, 1, kRemoveFirstPage}, 1, {}},
        {{kPageRangePreset, 1, 1, kRemoveLastPage}, 5, {1, 2, 3, 4}},
        {{kPageRangePreset, 1, 1, kRemoveOddPages}, 10, {2, 4, 6, 8, 10}},
        {{kPageRangePreset, 1, 1, kRemoveEvenPages}, 5, {1, 3, 5}},
        // Table entries are not clamped: "6-" removes nothing from three pages.
        {{kPageRangeTable, 1, 1, 0, &table}, 3, {1, 3}},
        {{kPageRangeTable, 1, 1, 0, &table}, 8, {1, 3, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PagesKeptAfterRemoving(c.selection, c.count), c.kept)
            << "mode " << c.selection.rangeMode << " preset " << c.selection.presetIndex << " of " << c.count;
}

// The lists a run makes for its sources, each from the run's own settings: the TIFF
// list from the TIFF selection, the tools' lists from the tool selection, the
// splitter's from the range of the part in hand.
TEST(PageSelection, ARunMakesEachKindOfListFromItsOwnSelection)
{
    using Make = const Pages& (RunSession::*)(int);
    // make points at the RunSession method under test. tiff says whether the selection goes into
    // the TIFF settings or the tool settings. splitFrom and splitTo are the split range of the
    // part in hand.
    struct Case {
        const char* kind;
        Make make;
        bool tiff;
        PageSelection selection;
        int splitFrom, splitTo, count;
        Pages pages;
    };
    const ParsedPageTable table = Table("2, 6-");
    // The build and merger lists are every page of a three-page source, though the selection names
    // 5 to 10. The splitter follows the part's range 4 to 2 downward and clamps 6 to 9 at page 7.
    // The remover keeps 1–4 and 11–12 of twelve.
    const Case cases[] = {
        {"tiff range", &RunSession::MakeTiffPageList, true, {kPageRangeFromTo, 5, 10}, 1, 1, 7, Seq(5, 7)},
        {"tiff preset", &RunSession::MakeTiffPageList, true, {kPageRangePreset, 1, 1, kPresetEvenPages}, 1, 1, 1, {1}},
        {"tiff table", &RunSession::MakeTiffPageList, true, {kPageRangeTable, 1, 1, 0, &table}, 1, 1, 7,
         {2, 6, 7}},
        {"build pdf", &RunSession::MakeBuildPdfPageList, false, {kPageRangeFromTo, 5, 10}, 1, 1, 3, Seq(1, 3)},
        {"merger", &RunSession::MakeMergerPageList, false, {kPageRangeFromTo, 5, 10}, 1, 1, 3, Seq(1, 3)},
        {"splitter part", &RunSession::MakeSplitterPageList, false, {kPageRangeFromTo, 5, 10}, 4, 2, 20,
         {4, 3, 2}},
        {"splitter short", &RunSession::MakeSplitterPageList, false, {kPageRangeFromTo, 1, 1}, 6, 9, 7, {6, 7}},
        {"extractor short", &RunSession::MakeExtractorPageList, false, {kPageRangeFromTo, 5, 10}, 1, 1, 3, {3}},
        {"extractor long", &RunSession::MakeExtractorPageList, false, {kPageRangeFromTo, 5, 10}, 1, 1, 20,
         Seq(5, 10)},
        {"extractor table", &RunSession::MakeExtractorPageList, false, {kPageRangeTable, 1, 1, 0, &table}, 1, 1,
         7, {2, 6, 7}},
        {"remover range", &RunSession::MakeRemoverPageList, false, {kPageRangeFromTo, 5, 10}, 1, 1, 12,
         Join({Seq(1, 4), Seq(11, 12)})},
        {"remover preset", &RunSession::MakeRemoverPageList, false, {kPageRangePreset, 1, 1, kRemoveOddPages}, 1,
         1, 5, {2, 4}},
    };
    RunControl control(kBuildRunStates);
    for (const Case& c : cases) {
        BuildSettings settings;
        // The selection of the other kind names pages no case expects.
        const PageSelection other{kPageRangeFromTo, 99, 99};
        const PageSelection& tiff = c.tiff ? c.selection : other;
        const PageSelection& tool = c.tiff ? other : c.selection;
        settings.tiffRangeMode = tiff.rangeMode;
        settings.tiffFromPage = tiff.fromPage;
        settings.tiffToPage = tiff.toPage;
        settings.tiffPresetIndex = tiff.presetIndex;
        // A table is copied only when the selection has one; otherwise the settings keep the table
        // a fresh BuildSettings starts with.
        if (tiff.table)
            settings.tiffPageTable = *tiff.table;
        settings.rangeMode = tool.rangeMode;
        settings.fromPage = tool.fromPage;
        settings.toPage = tool.toPage;
        settings.presetIndex = tool.presetIndex;
        if (tool.table)
            settings.pageTable = *tool.table;
        // A new session per case, so no list made by one case carries into the next.
        RunSession session(nullptr, control);
        session.UseSettings(std::move(settings));
        session.splitFromPage = c.splitFrom;
        session.splitToPage = c.splitTo;
        // A list of the other kind stays as it was.
        session.tiffPages = session.pdfPages = {42};

        // Calls the method through its member pointer. The list it returns must equal the one it
        // stored in tiffPages or pdfPages.
        EXPECT_EQ((session.*c.make)(c.count), c.pages) << c.kind;
        EXPECT_EQ(c.tiff ? session.tiffPages : session.pdfPages, c.pages) << c.kind;
        EXPECT_EQ(c.tiff ? session.pdfPages : session.tiffPages, Pages{42}) << c.kind;
        // The length accessor must agree with the list just made.
        EXPECT_EQ(c.tiff ? session.TiffPageListLength() : session.PdfPageListLength(), Length(c.pages)) << c.kind;
        // The selection itself is untouched: every source of the run starts from it.
        EXPECT_EQ(session.Settings().fromPage, tool.fromPage) << c.kind;
    }
}

TEST(PageSelection, ATableOfManyLongRangesKeepsEveryPage)
{
    BuildSettings settings;
    settings.tiffRangeMode = kPageRangeTable;
    // Two ranges of 30000 pages, up then down, make 60000 entries. Page 30000 ends the first range
    // and starts the second, and page 1 comes last.
    ParsePageNumberList("1-30000, 30000-1", &settings.tiffPageTable);
    RunControl control(kBuildRunStates);
    RunSession session(nullptr, control);
    session.UseSettings(std::move(settings));
    const Pages& pages = session.MakeTiffPageList(30000);
    ASSERT_EQ(pages.size(), 60000u);
    EXPECT_EQ(pages[29999], 30000);
    EXPECT_EQ(pages[30000], 30000);
    EXPECT_EQ(pages.back(), 1);
}

}  // namespace
}  // namespace velmora
