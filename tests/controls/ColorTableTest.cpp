// The colour popup's table and its keyboard moves between the boxes and the grid.
#include <gtest/gtest.h>

#include "controls/ColorTable.h"

using namespace velmora;

TEST(ColorTable, ChosenCellOfTheOpeningColour)
{
    // Two entries are checked directly; the trailing space in the name belongs to the string,
    // since STREQ compares it exactly.
    EXPECT_EQ(kColorTable[2].color, Rgb(0, 64, 64));
    EXPECT_STREQ(kColorTable[35].name, "Pale green ");
    // The two flags tell whether the automatic and the custom box are offered. The default colour
    // picks the automatic box, or the custom box when there is no automatic one. A colour in no
    // cell picks the custom box, or no cell at all when the custom box is missing.
    EXPECT_EQ(ChosenCellFor(kColorDefault, true, true), kCellAutomatic);
    EXPECT_EQ(ChosenCellFor(kColorDefault, false, true), kCellCustom);
    EXPECT_EQ(ChosenCellFor(Rgb(255, 255, 255), true, true), 39);
    EXPECT_EQ(ChosenCellFor(Rgb(1, 2, 3), true, true), kCellCustom);
    EXPECT_EQ(ChosenCellFor(Rgb(1, 2, 3), true, false), kCellNone);
}

TEST(ColorTable, ArrowKeysFollowTheBoxChains)
{
    struct Case {
        int hot;
        PopupKey key;
        bool automatic;
        bool custom;
        int expected;
    };
    using K = PopupKey;
    // The cases describe forty cells in rows of ten: Down adds ten, and Left and Right step by
    // one. Leaving the grid runs through a ring, bottom row to custom box to automatic box to top
    // row, skipping any missing box. With no boxes, 39 and 0 meet directly.
    const Case cases[] = {
        // Nothing highlighted: Down and Right land on the custom box, Up and Left on automatic.
        {kCellNone, K::Down, true, true, kCellCustom},
        {kCellNone, K::Right, true, true, kCellCustom},
        {kCellNone, K::Up, true, true, kCellAutomatic},
        {kCellNone, K::Left, true, true, kCellAutomatic},
        {kCellNone, K::Down, false, false, 0},
        {kCellNone, K::Up, false, false, 39},
        // The boxes.
        {kCellAutomatic, K::Down, true, true, 0},
        {kCellAutomatic, K::Right, true, true, 0},
        {kCellAutomatic, K::Up, true, true, kCellCustom},
        {kCellAutomatic, K::Left, true, false, 39},
        {kCellCustom, K::Down, true, true, kCellAutomatic},
        {kCellCustom, K::Right, false, true, 0},
        {kCellCustom, K::Up, true, true, 39},
        {kCellCustom, K::Left, true, true, 39},
        // Within the grid and off its ends.
        {3, K::Down, true, true, 13},
        {33, K::Down, true, true, kCellCustom},
        {33, K::Down, true, false, kCellAutomatic},
        {3, K::Up, true, true, kCellAutomatic},
        {3, K::Up, false, true, kCellCustom},
        {9, K::Right, true, true, 10},
        {39, K::Right, false, false, 0},
        {10, K::Left, true, true, 9},
        {0, K::Left, false, false, 39},
    };
    // The message names the start cell and the key, so a failing case stands out among the rest.
    for (const Case& c : cases)
        EXPECT_EQ(NextPopupCell(c.hot, c.key, c.automatic, c.custom), c.expected)
            << "from " << c.hot << " key " << static_cast<int>(c.key);
}
