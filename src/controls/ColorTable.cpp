/*
 * Holds the 40-colour table and the pure arithmetic behind the colour popup. The popup's cells are
 * the colour indices 0..39 plus the negative box codes. Places number those cells in reading order
 * for accessibility, and the arrow keys walk the grid and wrap through the boxes. Every function
 * takes whether the "Automatic" and custom boxes exist, so one table serves popups with either box
 * or neither.
 */
#include "controls/ColorTable.h"

namespace velmora {

// Several colours differ from the usual colour of their name; the names are the
// popup's tips as users know them.
const NamedColor kColorTable[kColorCount] = {
    {Rgb(0, 0, 0), "Black"},
    {Rgb(165, 42, 0), "Brown"},
    {Rgb(0, 64, 64), "Dark Olive Green"},
    {Rgb(0, 85, 0), "Dark Green"},
    {Rgb(0, 0, 94), "Dark Teal"},
    {Rgb(0, 0, 139), "Dark blue"},
    {Rgb(75, 0, 130), "Indigo"},
    {Rgb(40, 40, 40), "Dark grey"},
    {Rgb(139, 0, 0), "Dark red"},
    {Rgb(255, 104, 32), "Orange"},
    {Rgb(139, 139, 0), "Dark yellow"},
    {Rgb(0, 147, 0), "Green"},
    {Rgb(56, 142, 142), "Teal"},
    {Rgb(0, 0, 255), "Blue"},
    {Rgb(123, 123, 192), "Blue-grey"},
    {Rgb(102, 102, 102), "Grey - 40"},
    {Rgb(255, 0, 0), "Red"},
    {Rgb(255, 173, 91), "Light orange"},
    {Rgb(50, 205, 50), "Lime"},
    {Rgb(60, 179, 113), "Sea green"},
    {Rgb(127, 255, 212), "Aqua"},
    {Rgb(125, 158, 192), "Light blue"},
    {Rgb(128, 0, 128), "Violet"},
    {Rgb(127, 127, 127), "Grey - 50"},
    {Rgb(255, 192, 203), "Pink"},
    {Rgb(255, 215, 0), "Gold"},
    {Rgb(255, 255, 0), "Yellow"},
    {Rgb(0, 255, 0), "Bright green"},
    {Rgb(64, 224, 208), "Turquoise"},
    {Rgb(192, 255, 255), "Skyblue"},
    {Rgb(72, 0, 72), "Plum"},
    {Rgb(192, 192, 192), "Light grey"},
    {Rgb(255, 228, 225), "Rose"},
    {Rgb(210, 180, 140), "Tan"},
    {Rgb(255, 255, 224), "Light yellow"},
    {Rgb(152, 251, 152), "Pale green "},
    {Rgb(175, 238, 238), "Pale turquoise"},
    {Rgb(104, 131, 139), "Pale blue"},
    {Rgb(230, 230, 250), "Lavender"},
    {Rgb(255, 255, 255), "White"},
};

// Automatic wins only when the popup has that box. Otherwise kColorDefault matches no table entry,
// because Rgb masks each channel to a byte, and falls through to the custom box or to none.
// Rgb(255, 0, 0) returns 16.
int ChosenCellFor(ColorRef color, bool hasAutomatic, bool hasCustom)
{
    if (color == kColorDefault && hasAutomatic)
        return kCellAutomatic;
    for (int i = 0; i < kColorCount; ++i)
        if (kColorTable[i].color == color)
            return i;
    return hasCustom ? kCellCustom : kCellNone;
}

int CellPlaces(bool hasAutomatic, bool hasCustom)
{
    return kColorCount + (hasAutomatic ? 1 : 0) + (hasCustom ? 1 : 0);
}

// With both boxes there are 42 places: place 0 is automatic, places 1..40 are cells 0..39 and
// place 41 is custom. Without automatic, place 0 is cell 0.
int CellAtPlace(int place, bool hasAutomatic, bool hasCustom)
{
    const int first = hasAutomatic ? 1 : 0;
    if (place < 0 || place >= CellPlaces(hasAutomatic, hasCustom))
        return kCellNone;
    if (place < first)
        return kCellAutomatic;
    if (place - first < kColorCount)
        return place - first;
    return kCellCustom;
}

// This is the inverse of CellAtPlace, so a box the popup lacks gets -1. With automatic, cell 0 is
// place 1 and custom is place 41.
int PlaceOfCell(int cell, bool hasAutomatic, bool hasCustom)
{
    const int first = hasAutomatic ? 1 : 0;
    if (cell == kCellAutomatic)
        return hasAutomatic ? 0 : -1;
    if (cell == kCellCustom)
        return hasCustom ? first + kColorCount : -1;
    return cell >= 0 && cell < kColorCount ? first + cell : -1;
}

namespace {
constexpr int kLastCell = kColorCount - 1;

// Row-major over 10 columns, so the 4 rows hold cells 0..39. Row 4 gives index 40 or more and so
// none.
int CellAt(int row, int column)
{
    if (row < 0 || column < 0 || column >= kColorColumns)
        return kCellNone;
    int index = row * kColorColumns + column;
    return index < kColorCount ? index : kCellNone;
}

// The chains of the boxes: "custom, else automatic, else cell 0" and so on.
int Forward(bool hasAutomatic, bool hasCustom)
{
    return hasCustom ? kCellCustom : hasAutomatic ? kCellAutomatic : 0;
}
int Backward(bool hasAutomatic, bool hasCustom)
{
    return hasAutomatic ? kCellAutomatic : hasCustom ? kCellCustom : kLastCell;
}
}  // namespace

// Right and Down run forward and Left and Up run backward. The cycle is automatic, then cells
// 0..39, then custom, then back to automatic, with missing boxes skipped.
int NextPopupCell(int hot, PopupKey key, bool hasAutomatic, bool hasCustom)
{
    const bool down = key == PopupKey::Down || key == PopupKey::Right;
    // From automatic, a forward key goes to cell 0, and a backward key goes to custom or else to
    // cell 39.
    if (hot == kCellAutomatic)
        return down ? 0 : (hasCustom ? kCellCustom : kLastCell);
    if (hot == kCellCustom)
        return down ? (hasAutomatic ? kCellAutomatic : 0) : kLastCell;

    // A colour cell, or nothing highlighted (row and column both -1).
    int row = hot >= 0 ? hot / kColorColumns : -1;
    int column = hot >= 0 ? hot % kColorColumns : -1;
    switch (key) {
    // Down from cell 35 gives row 4, which is off the grid, so the move goes to the box chain.
    case PopupKey::Down: ++row; break;
    case PopupKey::Up: --row; break;
    case PopupKey::Right:
        // Right from cell 9 wraps to column 0 of row 1, which is cell 10.
        if (++column == kColorColumns) {
            column = 0;
            ++row;
        }
        break;
    case PopupKey::Left:
        // Left from cell 0 gives row -1, which leaves the grid and goes backward to automatic,
        // custom or cell 39.
        if (--column < 0) {
            column = kColorColumns - 1;
            --row;
        }
        break;
    }
    int cell = CellAt(row, column);
    if (cell != kCellNone)
        return cell;
    // Leaving the grid at either end hands over to the boxes, and to the far end of the grid when
    // a box is missing.
    return down ? Forward(hasAutomatic, hasCustom) : Backward(hasAutomatic, hasCustom);
}

}  // namespace velmora
