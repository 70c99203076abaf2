// Page selections made into page lists for sources of different lengths.
#include <gtest/gtest.h>

#include "engine/BuildSettings.h"
#include "engine/CPDFBuildingDlg.h"
#include "engine/PageSelection.h"

namespace velmora {
namespace {

using Pages = std::vector<int>;

Pages Seq(int from, int to)
{
    Pages pages;
    for (int p = from; from <= to ? p <= to : p >= to; p += from <= to ? 1 : -1)
        pages.push_back(p);
    return pages;
}

Pages Join(std::initializer_list<Pages> parts)
{
    Pages all;
    for (const Pages& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

ParsedPageTable Table(const wxString& list)
{
    ParsedPageTable table;
    ParsePageNumberList(list, &table);
    return table;
}

TEST(PageSelection, RangesClampToTheSourceAndKeepTheirDirection)
{
    struct Case { int from, to, count; Pages pages; };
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
    const ParsedPageTable table = Table("1, 3, 6-20, 8-2, -18, 6-");
    EXPECT_EQ(TablePages(&table, 10),
              Join({{1, 3}, Seq(6, 10), Seq(8, 2), Seq(1, 10), Seq(6, 10)}));

    const ParsedPageTable repeated = Table("1, 1-3");
    EXPECT_EQ(TablePages(&repeated, 10), (Pages{1, 1, 2, 3}));
    const ParsedPageTable openEnd = Table("6-");
    EXPECT_EQ(TablePages(&openEnd, 3), (Pages{3}));
    const ParsedPageTable empty = Table("");
    EXPECT_TRUE(TablePages(&empty, 10).empty());
}

TEST(PageSelection, TheRemoverKeepsWhatTheSelectionDoesNotName)
{
    const ParsedPageTable table = Table("2, 6-");
    struct Case { PageSelection selection; int count; Pages kept; };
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

TEST(PageSelection, TheEngineKeepsOneListPerKindAndStoresItsLength)
{
    CPDFBuildingDlg engine(BuildServices{}, SettingsPagesValues{});
    BuildSettings settings;
    settings.rangeMode = kPageRangeFromTo;
    settings.fromPage = 5;
    settings.toPage = 10;
    // The same selection over a short and a long source.
    EXPECT_EQ(engine.MakeExtractorPageList(settings, 3), (Pages{3}));
    EXPECT_EQ(settings.pdfPageListLength, 1);
    EXPECT_EQ(engine.MakeExtractorPageList(settings, 20), Seq(5, 10));
    EXPECT_EQ(settings.pdfPageListLength, 6);
    EXPECT_EQ(settings.fromPage, 5);  // the selection itself is untouched

    EXPECT_EQ(engine.MakeRemoverPageList(settings, 12), Join({Seq(1, 4), Seq(11, 12)}));
    EXPECT_EQ(engine.MakeMergerPageList(settings, 3), Seq(1, 3));
    EXPECT_EQ(engine.MakeSplitterPageList(settings, 7), Seq(5, 7));

    settings.tiffRangeMode = kPageRangePreset;
    settings.tiffPresetIndex = kPresetEvenPages;
    EXPECT_EQ(engine.MakeTiffPageList(settings, 1), (Pages{1}));
    EXPECT_EQ(settings.tiffPageListLength, 1);
    EXPECT_EQ(settings.pdfPageListLength, 3);
}

TEST(PageSelection, ATableOfManyLongRangesKeepsEveryPage)
{
    BuildSettings settings;
    settings.tiffRangeMode = kPageRangeTable;
    ParsePageNumberList("1-30000, 30000-1", &settings.tiffPageTable);
    CPDFBuildingDlg engine(BuildServices{}, SettingsPagesValues{});
    const Pages& pages = engine.MakeTiffPageList(settings, 30000);
    ASSERT_EQ(pages.size(), 60000u);
    EXPECT_EQ(pages[29999], 30000);
    EXPECT_EQ(pages[30000], 30000);
    EXPECT_EQ(pages.back(), 1);
}

}  // namespace
}  // namespace velmora
