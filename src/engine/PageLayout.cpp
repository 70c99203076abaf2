/*
 * Works out build page geometry in points and the option text for placing sources. This covers
 * page and margin sizes, N-up cell size and origin, the fit option list, orientation, transitions,
 * and the viewer's page layout. The grid is walked in the chosen order and positions that hold no
 * cell are dropped. The list index picks a cell, and its row is turned to count from the bottom,
 * which GetCellOrigin scales by cell size plus gap.
 */
#include "engine/PageLayout.h"

#include "engine/NumberText.h"
#include "settings/PageSizes.h"
#include "settings/ViewerOptionsSettings.h"

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace velmora {

namespace {

// Whether a grid position (row counted from the top) holds a cell.
bool IsCellInUse(int pagesPerSheet, int column, int rowFromTop)
{
    // With columns and rows 0 to 2, the corners (0,0), (2,0), (0,2) and (2,2) pass, as does (1,1).
    // Edge middles such as (1,0) fail.
    if (pagesPerSheet == 5)  // the four corners and the centre
        return (column != 1 && rowFromTop != 1) || (column == 1 && rowFromTop == 1);
    if (pagesPerSheet == 7)  // the top row, the centre, the bottom row
        return rowFromTop != 1 || column == 1;
    return true;
}

struct GridPosition {
    int column;
    int rowFromTop;
};

// Grid positions in the walk of an order.
std::vector<GridPosition> WalkGrid(PageGrid grid, int order)
{
    std::vector<GridPosition> walk;
    // Orders 0 to 3 run along the rows, one row after another. Orders 4 to 7 run along the columns
    // instead.
    const bool across = order >= 0 && order <= 3;
    const int outer = across ? grid.rows : grid.columns;
    const int inner = across ? grid.columns : grid.rows;
    for (int a = 0; a < outer; ++a) {
        for (int b = 0; b < inner; ++b) {
            int column = 0;
            int rowFromTop = 0;
            switch (order) {
            // For example, on a 2x2 grid order 1 yields (1,0), (0,0), (1,1) and (0,1).
            case 1: rowFromTop = a; column = inner - 1 - b; break;              // across from top right
            case 2: rowFromTop = outer - 1 - a; column = b; break;              // across from bottom left
            case 3: rowFromTop = outer - 1 - a; column = inner - 1 - b; break;  // across from bottom right
            case 4: column = a; rowFromTop = inner - 1 - b; break;              // up from left
            case 5: column = outer - 1 - a; rowFromTop = inner - 1 - b; break;  // up from right
            case 6: column = a; rowFromTop = b; break;                          // down from left
            case 7: column = outer - 1 - a; rowFromTop = b; break;              // down from right
            default: rowFromTop = a; column = b; break;                         // across from top left
            }
            walk.push_back({column, rowFromTop});
        }
    }
    return walk;
}

}  // namespace

PageSizePoints GetPageSizeInPoints(const PageOptionsValues& page)
{
    // Custom sizes are converted from the page's chosen unit.
    if (page.sizeOption == PageOptionsSettings::kCustomSize)
        return {ToPoints(page.customWidth, page.unitIndex),
                ToPoints(page.customHeight, page.unitIndex)};
    if (page.standardIndex == kAutoPageSize)
        return {595, 842};  // every automatic page begins at this size
    // Any other standard index is looked up in the standard size table.
    const StandardPageSize& size = GetStandardPageSizeEntry(page.standardIndex);
    return {size.width, size.height};
}

PageGrid GetPageGrid(int pagesPerSheet)
{
    return {GetSheetColumns(pagesPerSheet), GetSheetRows(pagesPerSheet)};
}

CellPlace GetCellPlace(int pagesPerSheet, int order, int cell)
{
    const PageGrid grid = GetPageGrid(pagesPerSheet);
    std::vector<GridPosition> inUse;
    for (const GridPosition& position : WalkGrid(grid, order))
        if (IsCellInUse(pagesPerSheet, position.column, position.rowFromTop))
            inUse.push_back(position);
    // A negative cell counts as 0, and larger numbers wrap. With 4 cells in use, cell 5 gives the
    // second position.
    const GridPosition& position = inUse[static_cast<std::size_t>(cell < 0 ? 0 : cell) % inUse.size()];
    // For example, with 3 rows, rowFromTop 0 becomes rowFromBottom 2.
    return {position.column, grid.rows - 1 - position.rowFromTop};
}

Margins GetMarginsInPoints(const PageOptionsValues& page)
{
    const int unit = page.unitIndex;
    return {ToPoints(page.marginTop, unit), ToPoints(page.marginLeft, unit),
            ToPoints(page.marginRight, unit), ToPoints(page.marginBottom, unit)};
}

PageSizePoints GetCellSize(PageSizePoints page, const Margins& margins, PageGrid grid)
{
    // Each gap between columns is 2% of the page width. For example, a 600-point width with
    // 36-point side margins and 2 columns gives (600 - 72 - 12) / 2 = 258.
    const float width = (page.width - margins.left - margins.right -
                         static_cast<float>(grid.columns - 1) * 0.02f * page.width) /
                        static_cast<float>(grid.columns);
    const float height = (page.height - margins.top - margins.bottom -
                          static_cast<float>(grid.rows - 1) * 0.02f * page.height) /
                         static_cast<float>(grid.rows);
    return {width, height};
}

// A cell of zero or less in either direction means the margins and gaps leave no room.
bool CellsFitOnPage(PageSizePoints cell) { return cell.width > 0 && cell.height > 0; }

Point GetCellOrigin(PageSizePoints page, PageSizePoints cell, const Margins& margins, int pagesPerSheet,
                    int order, int cell_)
{
    const CellPlace place = GetCellPlace(pagesPerSheet, order, cell_);
    // The gap here is truncated to whole points. For example, 0.02 × 600 = 12, so column 1 with a
    // 36-point margin and 258-point cells starts at 36 + 270 = 306.
    const float gapX = std::trunc(0.02f * page.width);
    const float gapY = std::trunc(0.02f * page.height);
    return {margins.left + static_cast<float>(place.column) * (cell.width + gapX),
            margins.bottom + static_cast<float>(place.rowFromBottom) * (cell.height + gapY)};
}

namespace {

int ResolutionFor(const ImageLayoutValues& layout)
{
    static const int kResolutions[] = {72, 96, 100, 144, 150, 200, 288, 300, 400, 600, 1200, 2400, 2540};
    const int index = layout.dpiIndex;
    // Index 0 gives 0, indices 1 to 13 come from the table, and anything else uses the custom
    // value.
    if (index == 0)
        return 0;
    if (index >= 1 && index <= 13)
        return kResolutions[index - 1];
    return layout.customDpi;
}

std::string ScaleOptions(const ImageLayoutValues& layout)
{
    // The scaling factor is a percentage, so 150 gives a scale of 1.5.
    return " scale " + FixedText(layout.scalingFactor / 100.0, 2) + " dpi " +
           std::to_string(ResolutionFor(layout)) + " ";
}

}  // namespace

std::string MakeFitOptionList(bool fixedPageSize, PageSizePoints cell, const ImageLayoutValues& layout)
{
    // An automatic page size always adds adjustpage. Scale and dpi are added only when fitting by
    // scaling factor.
    if (!fixedPageSize)
        return layout.fitOption == ImageLayoutSettings::kFitByScalingFactor ? " adjustpage " + ScaleOptions(layout)
                                                                            : " adjustpage ";

    // The horizontal indices 0, 1 and 2 map to 0, 50 and 100. The vertical table runs the other
    // way, so vertical index 0 gives 100. An index out of range falls back to 50.
    static const int kX[] = {0, 50, 100};
    static const int kY[] = {100, 50, 0};
    const int h = layout.horizontalIndex;
    const int v = layout.verticalIndex;
    std::string options = "boxsize {" + FixedText(cell.width, 1) + " " + FixedText(cell.height, 1) + "} ";
    options += "position {" + std::to_string(h >= 0 && h <= 2 ? kX[h] : 50) + " " +
               std::to_string(v >= 0 && v <= 2 ? kY[v] : 50) + "} ";
    switch (layout.fitOption) {
    case ImageLayoutSettings::kFitAutomatically: {
        const int automatic = layout.scalingAutoIndex;
        // Index 0 gives meet, index 1 gives entire, and any other index gives slice.
        return options + (automatic == 0 ? " fitmethod meet " : automatic == 1 ? " fitmethod entire " : " fitmethod slice ");
    }
    case ImageLayoutSettings::kFitWithoutScaling:
        return options
               + (layout.withoutScalingIndex == ImageLayoutSettings::kPositionOnly ? " fitmethod nofit "
                                                                                   : " fitmethod clip ");
    // Fitting by scaling factor, and any unknown fit option, use the scale and dpi options.
    default:
        return options + ScaleOptions(layout);
    }
}

std::string GetOrientationOption(int rotationMode, int angleIndex, const wxString& itemRotation)
{
    int quarterTurns = 0;
    // In mode 1, an angle index outside 0 to 2 becomes 3. Otherwise the item's rotation text
    // decides, and any text other than "0", "90" or "180", such as "270", gives 3 quarter turns,
    // which is east.
    if (rotationMode == 1)
        quarterTurns = angleIndex >= 0 && angleIndex <= 2 ? angleIndex : 3;
    else
        quarterTurns = itemRotation == "0" ? 0 : itemRotation == "90" ? 1 : itemRotation == "180" ? 2 : 3;
    static const char* const kOptions[] = {"", " orientate west ", " orientate south ", " orientate east "};
    return kOptions[quarterTurns];
}

const char* ChooseTransition(int index, int convertedCount, bool pdf15TransitionsAllowed)
{
    if (index >= 0 && index < kRandomTransition)
        return ViewerOptionsSettings::GetTransitionEffectNames()[index];
    // Random: seeded from the clock and the count of sources converted so far.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // The source count is added to the seed and again to the draw, so two sources converted in the
    // same millisecond still differ.
    const unsigned seed = static_cast<unsigned>(milliseconds) + static_cast<unsigned>(convertedCount);
    std::mt19937 generator(seed);
    const auto draw = generator() + static_cast<unsigned>(convertedCount);
    if (!pdf15TransitionsAllowed) {
        // Blinds, Box, Dissolve, Glitter, Replace, Split, Wipe.
        static const int kPdf13Transitions[] = {0, 1, 3, 6, 8, 9, 11};
        // The seven listed indices are picked by draw % 7.
        return ViewerOptionsSettings::GetTransitionEffectNames()[kPdf13Transitions[draw % 7]];
    }
    // The modulo keeps the index below kRandomTransition, so the random entry itself is never
    // chosen.
    return ViewerOptionsSettings::GetTransitionEffectNames()[draw % kRandomTransition];
}

int GetTransitionDurationSeconds(int durationIndex, int customSeconds)
{
    static const int kSeconds[] = {1, 2, 3, 4, 5, 10, 15, 30};
    // Indices 0 to 7 come from the table. Any other index uses the custom seconds.
    if (durationIndex >= 0 && durationIndex <= 7)
        return kSeconds[durationIndex];
    return customSeconds;
}

std::string GetPageLayoutOption(int layoutIndex)
{
    static const char* const kLayouts[] = {" pagelayout=default ",      " pagelayout=singlepage ",
                                           " pagelayout=onecolumn ",    " pagelayout=twocolumnleft ",
                                           " pagelayout=twocolumnright ", " pagelayout=twopageleft "};
    // Any index outside 0 to 5, including a negative one, gives twopageright.
    if (layoutIndex >= 0 && layoutIndex <= 5)
        return kLayouts[layoutIndex];
    return " pagelayout=twopageright ";
}

}  // namespace velmora
