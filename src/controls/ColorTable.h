// The colours the colour picker's popup offers, and how its keyboard moves between
// the "Automatic" box, the grid of colours and the custom-colour box.
#pragma once
#include <cstdint>

namespace velmora {

// A colour as one value with red in the low byte, green in the next, blue in the third.
using ColorRef = std::uint32_t;
// The automatic colour: "whatever the default is".
constexpr ColorRef kColorDefault = 0xFF000000u;

constexpr ColorRef Rgb(int r, int g, int b)
{
    return static_cast<ColorRef>(r & 0xFF) | static_cast<ColorRef>(g & 0xFF) << 8 |
           static_cast<ColorRef>(b & 0xFF) << 16;
}

struct NamedColor {
    ColorRef color;
    const char* name;  // shown as the cell's tip
};

constexpr int kColorCount = 40;
constexpr int kColorColumns = 10;
constexpr int kColorRows = kColorCount / kColorColumns + (kColorCount % kColorColumns ? 1 : 0);
extern const NamedColor kColorTable[kColorCount];

// Cells of the popup: 0..39 a colour, or one of these.
enum PopupCell : int {
    kCellNone = -1,
    kCellCustom = -2,
    kCellAutomatic = -3,
};

// The cell the popup shows as chosen when it opens on `color`.
int ChosenCellFor(ColorRef color, bool hasAutomatic, bool hasCustom);

// The cells in reading order: "Automatic", the colours row by row, the custom box (each
// box where the popup has it). The number of places, the cell at a place and the place
// of a cell (-1 for none).
int CellPlaces(bool hasAutomatic, bool hasCustom);
int CellAtPlace(int place, bool hasAutomatic, bool hasCustom);
int PlaceOfCell(int cell, bool hasAutomatic, bool hasCustom);

enum class PopupKey { Up, Down, Left, Right };

// The cell an arrow key moves to from `hot` (a colour cell, a box, or none).
int NextPopupCell(int hot, PopupKey key, bool hasAutomatic, bool hasCustom);

}  // namespace velmora
