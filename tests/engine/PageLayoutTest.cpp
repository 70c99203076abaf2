/*
 * Checks the page-layout calculations against hand-worked tables and numbers. It covers where each
 * cell of an n-up sheet lands for each of eight orders, grid shapes, and cell sizes and origins in
 * points with and without margins. It also covers page sizes from the page options and the option
 * strings for fitting, orientation, transitions and page layout. The one test that changes the
 * process locale puts it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "engine/BuildSettings.h"
#include "engine/PageLayout.h"

namespace velmora {
namespace {

struct Cell {
    int column;
    int rowFromBottom;
};

// Every order, every grid: where each cell of a full sheet goes (row 0 is the bottom).
struct WalkCase {
    int pagesPerSheet;
    int order;
    std::vector<Cell> cells;
};

TEST(PageLayout, CellsWalkTheGridInEachOrder)
{
    // In the 4-up cases, order 0 fills the top row, column 0 then 1, and then the bottom row;
    // order 2 does the same starting from the bottom row; order 4 fills column 0 from the bottom
    // up before column 1. The 5-up and 7-up walks use a 3-by-3 grid and leave some positions
    // empty.
    const std::vector<WalkCase> cases = {
        {1, 0, {{0, 0}}},
        {2, 0, {{0, 1}, {0, 0}}},
        {3, 2, {{0, 0}, {0, 1}, {0, 2}}},
        {4, 0, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
        {4, 1, {{1, 1}, {0, 1}, {1, 0}, {0, 0}}},
        {4, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {4, 3, {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
        {4, 4, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {4, 5, {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
        {4, 6, {{0, 1}, {0, 0}, {1, 1}, {1, 0}}},
        {4, 7, {{1, 1}, {1, 0}, {0, 1}, {0, 0}}},
        // the four corners and the centre
        {5, 0, {{0, 2}, {2, 2}, {1, 1}, {0, 0}, {2, 0}}},
        {5, 4, {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}}},
        {6, 0, {{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}, {1, 0}}},
        // the top row, the centre, the bottom row
        {7, 0, {{0, 2}, {1, 2}, {2, 2}, {1, 1}, {0, 0}, {1, 0}, {2, 0}}},
        {7, 6, {{0, 2}, {0, 0}, {1, 2}, {1, 1}, {1, 0}, {2, 2}, {2, 0}}},
        {8, 7, {{1, 3}, {1, 2}, {1, 1}, {1, 0}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        {9, 5, {{2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}}},
        {10, 3, {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}, {1, 3}, {0, 3}, {1, 4}, {0, 4}}},
    };
    for (const WalkCase& c : cases) {
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            const CellPlace place = GetCellPlace(c.pagesPerSheet, c.order, static_cast<int>(i));
            EXPECT_EQ(place.column, c.cells[i].column) << c.pagesPerSheet << "-up order " << c.order << " cell " << i;
            EXPECT_EQ(place.rowFromBottom, c.cells[i].rowFromBottom)
                << c.pagesPerSheet << "-up order " << c.order << " cell " << i;
        }
    }
}

TEST(PageLayout, EveryGridPositionGetsOneCellOfAFullSheet)
{
    // 5 and 7 are left out, since their walks above spread over a 3-by-3 grid with more positions
    // than cells.
    for (int perSheet : {1, 2, 3, 4, 6, 8, 9, 10, 16, 32}) {
        const PageGrid grid = GetPageGrid(perSheet);
        ASSERT_EQ(grid.columns * grid.rows, perSheet);
        for (int order = 0; order < 8; ++order) {
            std::set<std::pair<int, int>> seen;
            for (int cell = 0; cell < perSheet; ++cell) {
                const CellPlace place = GetCellPlace(perSheet, order, cell);
                seen.insert({place.column, place.rowFromBottom});
            }
            EXPECT_EQ(static_cast<int>(seen.size()), perSheet) << perSheet << "-up order " << order;
        }
    }
}

TEST(PageLayout, NineUpLetterCellSizeAndCentreOrigin)
{
    const PageSizePoints letter{612, 792};
    const Margins none;
    // Each cell is 0.96 of an even third of the page: 612 / 3 = 204 and 204 × 0.96 = 195.84; 792 /
    // 3 = 264 and 264 × 0.96 = 253.44.
    const PageSizePoints cell = GetCellSize(letter, none, GetPageGrid(9));
    EXPECT_NEAR(cell.width, 195.84, 0.001);
    EXPECT_NEAR(cell.height, 253.44, 0.001);
    // Origins count from the bottom-left and step by cell width + 12 across and cell height + 15
    // up. Cell 4, the centre, is one step each way (207.84, 268.44), and cell 2, the top right, is
    // two steps each way.
    const Point centre = GetCellOrigin(letter, cell, none, 9, 0, 4);
    EXPECT_NEAR(centre.x, 207.84, 0.001);
    EXPECT_NEAR(centre.y, 268.44, 0.001);
    const Point topRight = GetCellOrigin(letter, cell, none, 9, 0, 2);
    EXPECT_NEAR(topRight.x, 2 * (195.84 + 12), 0.001);
    EXPECT_NEAR(topRight.y, 2 * (253.44 + 15), 0.001);
}

TEST(PageLayout, MarginsMoveCellsAndOversizedMarginsAreRefused)
{
    Margins margins;
    margins.left = 36;
    margins.bottom = 20;
    margins.right = 36;
    margins.top = 20;
    const PageSizePoints a4{595, 842};
    // One cell fills the area inside the margins, 595 − 72 = 523 by 842 − 40 = 802, with its
    // origin at the left and bottom margins.
    const PageSizePoints cell = GetCellSize(a4, margins, GetPageGrid(1));
    EXPECT_NEAR(cell.width, 523, 0.001);
    EXPECT_NEAR(cell.height, 802, 0.001);
    const Point origin = GetCellOrigin(a4, cell, margins, 1, 0, 0);
    EXPECT_FLOAT_EQ(origin.x, 36);
    EXPECT_FLOAT_EQ(origin.y, 20);
    EXPECT_TRUE(CellsFitOnPage(cell));

    margins.left = 400;
    margins.right = 300;
    // Side margins totalling 700 points exceed the 595-point width, so the cells cannot fit.
    EXPECT_FALSE(CellsFitOnPage(GetCellSize(a4, margins, GetPageGrid(4))));
}

// Whether a run gathered from these page options places its pages on a fixed size.
bool GathersFixedPageSize(const PageOptionsValues& page)
{
    SettingsPagesValues pages;
    pages.pageOptions = page;
    BuildSettings settings;
    GatherBuildSettings(pages, settings);
    return IsFixedPageSize(settings);
}

TEST(PageLayout, PagesPerSheetAndPageSizes)
{
    PageOptionsValues page;
    page.standardIndex = 9;
    EXPECT_FLOAT_EQ(GetPageSizeInPoints(page).width, 612);
    // Index 0 does not count as a fixed size for a run, yet it still yields a size 842 points
    // high.
    page.standardIndex = 0;
    EXPECT_FALSE(GathersFixedPageSize(page));
    EXPECT_FLOAT_EQ(GetPageSizeInPoints(page).height, 842);
    page.standardIndex = 40;
    EXPECT_FLOAT_EQ(GetPageSizeInPoints(page).width, 683);
    // With sizeOption 1 the custom size is used. Unit 0 converts at 72 / 25.4 points per unit (100
    // → 283.46457, millimetres) and unit 2 at 72 (50 → 3600, inches).
    page.sizeOption = 1;
    page.unitIndex = 0;
    page.customWidth = 100;
    page.customHeight = 50;
    EXPECT_TRUE(GathersFixedPageSize(page));
    EXPECT_NEAR(GetPageSizeInPoints(page).width, 283.46457, 0.001);
    page.unitIndex = 2;
    EXPECT_FLOAT_EQ(GetPageSizeInPoints(page).height, 3600);
}

TEST(PageLayout, FitOptionLists)
{
    ImageLayoutValues layout;
    const PageSizePoints cell{195.84f, 253.44f};
    // Comparisons are exact, spaces included. Sizes print to one decimal (195.84 → 195.8), and the
    // defaults give position 50 50 and method meet.
    EXPECT_EQ(MakeFitOptionList(true, cell, layout), "boxsize {195.8 253.4} position {50 50}  fitmethod meet ");
    layout.horizontalIndex = 0;
    // horizontalIndex 0 with verticalIndex 2 gives position 0 0. scalingAutoIndex 1 and 2 pick
    // entire and slice. fitOption 1 moves to nofit, or to clip with withoutScalingIndex 1.
    layout.verticalIndex = 2;
    layout.scalingAutoIndex = 1;
    EXPECT_EQ(MakeFitOptionList(true, cell, layout), "boxsize {195.8 253.4} position {0 0}  fitmethod entire ");
    layout.scalingAutoIndex = 2;
    EXPECT_EQ(MakeFitOptionList(true, cell, layout), "boxsize {195.8 253.4} position {0 0}  fitmethod slice ");
    layout.fitOption = 1;
    EXPECT_EQ(MakeFitOptionList(true, cell, layout), "boxsize {195.8 253.4} position {0 0}  fitmethod nofit ");
    layout.withoutScalingIndex = 1;
    EXPECT_EQ(MakeFitOptionList(true, cell, layout), "boxsize {195.8 253.4} position {0 0}  fitmethod clip ");
    layout.fitOption = 2;
    layout.scalingFactor = 50;
    layout.dpiIndex = 8;
    // fitOption 2 writes an explicit scale, 50 → 0.50. dpiIndex 8 gives 300, while dpiIndex 14
    // takes customDpi; with false as the first argument, adjustpage replaces the box size and
    // position.
    EXPECT_EQ(MakeFitOptionList(true, cell, layout), "boxsize {195.8 253.4} position {0 0}  scale 0.50 dpi 300 ");
    layout.dpiIndex = 14;
    layout.customDpi = 123;
    EXPECT_EQ(MakeFitOptionList(false, cell, layout), " adjustpage  scale 0.50 dpi 123 ");
    layout.fitOption = 0;
    EXPECT_EQ(MakeFitOptionList(false, cell, layout), " adjustpage ");
}

TEST(PageLayout, NumbersStayInTheCLocaleWhateverTheProcessLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // The skip happens only when both setlocale calls failed, which leaves the locale unchanged,
    // so there is nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    ImageLayoutValues layout;
    // Even under a decimal-comma locale the numbers keep points, and 10.25 shows as 10.2.
    EXPECT_EQ(MakeFitOptionList(true, {10.25f, 20.5f}, layout), "boxsize {10.2 20.5} position {50 50}  fitmethod meet ");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(PageLayout, OrientationBySettingOrByItem)
{
    // With 1 first, the second argument picks the direction (0 none, 1 west, 2 south, 3 east) and
    // the text is ignored. With 0 first, the rotation text decides, and any text but 0, 90 or 180
    // gives east.
    EXPECT_EQ(GetOrientationOption(1, 0, "90"), "");
    EXPECT_EQ(GetOrientationOption(1, 1, "0"), " orientate west ");
    EXPECT_EQ(GetOrientationOption(1, 2, "0"), " orientate south ");
    EXPECT_EQ(GetOrientationOption(1, 3, "0"), " orientate east ");
    EXPECT_EQ(GetOrientationOption(0, 3, "0"), "");
    EXPECT_EQ(GetOrientationOption(0, 0, "90"), " orientate west ");
    EXPECT_EQ(GetOrientationOption(0, 0, "180"), " orientate south ");
    EXPECT_EQ(GetOrientationOption(0, 0, "270"), " orientate east ");
    EXPECT_EQ(GetOrientationOption(0, 0, "junk"), " orientate east ");
}

TEST(PageLayout, TransitionsDurationsAndLayouts)
{
    EXPECT_STREQ(ChooseTransition(0, 0), "Blinds");
    EXPECT_STREQ(ChooseTransition(11, 0), "Wipe");
    for (int count = 0; count < 50; ++count)
        EXPECT_STRNE(ChooseTransition(kRandomTransition, count), "Random");
    // Below PDF 1.5 Random keeps to the transitions that version has.
    std::set<std::string> chosen;
    for (int count = 0; count < 200; ++count)
        chosen.insert(ChooseTransition(kRandomTransition, count, false));
    for (const char* newer : {"Cover", "Fade", "Fly", "Push", "Uncover", "Random"})
        EXPECT_EQ(chosen.count(newer), 0u) << newer;
    EXPECT_GT(chosen.size(), 1u);
    EXPECT_EQ(GetTransitionDurationSeconds(0, 9), 1);
    EXPECT_EQ(GetTransitionDurationSeconds(7, 9), 30);
    // Index 8 returns the second argument as the duration; indices 0 and 7 give fixed seconds.
    EXPECT_EQ(GetTransitionDurationSeconds(8, 9), 9);
    EXPECT_EQ(GetPageLayoutOption(0), " pagelayout=default ");
    EXPECT_EQ(GetPageLayoutOption(4), " pagelayout=twocolumnright ");
    EXPECT_EQ(GetPageLayoutOption(6), " pagelayout=twopageright ");
    EXPECT_EQ(GetPageLayoutOption(99), " pagelayout=twopageright ");
}

}  // namespace
}  // namespace velmora
