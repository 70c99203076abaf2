/*
 * Holds the standard sizes in points, the unit conversion factors and the N-up grids, and answers
 * lookups on them. Bad indexes fall back rather than fail: a size index goes to the last entry, a
 * unit pair gives factor 1, and an unknown page count gets the 1 x 1 grid. Standard sizes are
 * converted from points into the chosen unit for the preview text.
 */
#include "settings/PageSizes.h"

namespace velmora {
namespace {
// Widths and heights are in points; Auto Size has 0 x 0 and an empty preview name.
const StandardPageSize kSizes[kStandardPageSizeCount] = {
    {"Auto Size", "", 0, 0},
    {"A0", "A0", 2380, 3368},
    {"A1", "A1", 1684, 2380},
    {"A2", "A2", 1190, 1684},
    {"A3", "A3", 842, 1190},
    {"A4", "A4", 595, 842},
    {"A5", "A5", 421, 595},
    {"A6", "A6", 297, 421},
    {"B5", "B5", 501, 709},
    {"Letter", "Letter", 612, 792},
    {"US Legal", "US Legal", 612, 1008},
    {"Ledger", "Ledger", 1224, 792},
    {"11''x17''", "11\"x17\"", 792, 1224},
    {"Folio", "Folio", 611, 934},
    {"Excutive", "Executive", 521, 755},
    {"Envelope #9", "Envelope #9", 637, 278},
    {"Envelope #10", "Envelope #10", 683, 296},
};

// Factors from unit (row) to unit (column): millimetres, points, inches.
const float kFactors[kPageUnitCount][kPageUnitCount] = {
    {1.0f, 2.8346457f, 0.03937008f},
    {0.35277778f, 1.0f, 0.013888889f},
    {25.4001f, 72.0f, 1.0f},
};

struct Grid {
    int pages;
    int columns;
    int rows;
};
const Grid kGrids[] = {
    {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 2}, {5, 3, 3},  {6, 2, 3},
    {7, 3, 3}, {8, 2, 4}, {9, 3, 3}, {10, 2, 5}, {16, 4, 4}, {32, 4, 8},
};

// A page count missing from the table, such as 11, gets the first grid, 1 x 1. Five pages get 3 x
// 3.
const Grid& GridFor(int pages)
{
    for (const Grid& grid : kGrids)
        if (grid.pages == pages)
            return grid;
    return kGrids[0];
}

wxString FormatPreview(const wxString& name, float width, float height, int unit)
{
    return wxString::Format("%s: %s x %s", name, FormatLength(width, unit), FormatLength(height, unit));
}
}  // namespace

const char* const kPageUnitTexts[kPageUnitCount] = {"Millimeters", "Points", "Inches"};

const StandardPageSize& GetStandardPageSizeEntry(int index)
{
    if (index < 0 || index >= kStandardPageSizeCount)
        index = kStandardPageSizeCount - 1;
    return kSizes[index];
}

// Either unit out of range gives factor 1, so the lengths are left unchanged.
float UnitConversionFactor(int from, int to)
{
    if (from < 0 || from >= kPageUnitCount || to < 0 || to >= kPageUnitCount)
        return 1.0f;
    return kFactors[from][to];
}

float ToPoints(float value, int unit)
{
    switch (unit) {
    case kUnitMillimeters: return value * (72.0f / 25.4f);
    case kUnitPoints: return value;
    // Any unit other than millimetres or points is taken as inches.
    default: return value * 72.0f;
    }
}

wxString FormatLength(float value, int unit)
{
    // FromCDouble writes a point as the decimal separator, whatever the locale.
    return wxString::FromCDouble(value, unit == kUnitInches ? 3 : 1);
}

void GetStandardPageSize(int index, int unit, float* width, float* height, wxString* previewText)
{
    if (index == kAutoPageSize) {
        *width = *height = 0;
        *previewText = "Adjust to image size automatically";
        return;
    }
    const StandardPageSize& size = GetStandardPageSizeEntry(index);
    switch (unit) {
    // A4 at 595 x 842 points becomes about 209.9 x 297.0 millimetres.
    case kUnitMillimeters:
        *width = size.width * 0.35277778f;
        *height = size.height * 0.35277778f;
        break;
    case kUnitPoints:
        *width = size.width;
        *height = size.height;
        break;
    default:
        *width = size.width / 72.0f;
        *height = size.height / 72.0f;
        break;
    }
    *previewText = FormatPreview(size.previewName, *width, *height, unit);
}

wxString CustomPageSizePreview(float width, float height, int unit)
{
    return FormatPreview("Custom Size", width, height, unit);
}

int PagesPerSheetFromIndex(int index)
{
    if (index >= 0 && index <= 9)
        return index + 1;
    // A negative index also gives 32, not only indexes above 10.
    return index == 10 ? 16 : 32;
}

int GetSheetColumns(int pagesPerSheet)
{
    return GridFor(pagesPerSheet).columns;
}

int GetSheetRows(int pagesPerSheet)
{
    return GridFor(pagesPerSheet).rows;
}

}  // namespace velmora
