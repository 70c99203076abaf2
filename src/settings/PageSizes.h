// Standard page sizes, the page units and their conversions, and the N-up grid: shared
// by the Page Options page, its checks and the engine's page placement.
#pragma once
#include <wx/string.h>

namespace velmora {

struct StandardPageSize {
    const char* listText;     // as the size list shows it
    const char* previewName;  // as the preview text names it
    float width;              // points
    float height;
};

constexpr int kStandardPageSizeCount = 17;  // index 0 is Auto Size
constexpr int kAutoPageSize = 0;
// The sizes by index; an index outside the table is taken as the last (Envelope #10).
const StandardPageSize& GetStandardPageSizeEntry(int index);

enum PageUnit { kUnitMillimeters = 0, kUnitPoints = 1, kUnitInches = 2 };
constexpr int kPageUnitCount = 3;
extern const char* const kPageUnitTexts[kPageUnitCount];

// The factor that turns a length in `from` into `to` (32-bit, as the page computes).
float UnitConversionFactor(int from, int to);
// A length in the unit to points.
float ToPoints(float value, int unit);
// A number written for the unit: one decimal for millimetres and points, three for inches.
wxString FormatLength(float value, int unit);

// The size of a standard page in `unit`, and the preview text: index 0 gives 0 x 0 and
// "Adjust to image size automatically".
void GetStandardPageSize(int index, int unit, float* width, float* height, wxString* previewText);
// The preview of a custom size, in the unit it was typed in.
wxString CustomPageSizePreview(float width, float height, int unit);

// Pages per sheet: list index 0..9 gives 1..10, 10 gives 16, anything higher 32.
int PagesPerSheetFromIndex(int index);
int GetSheetColumns(int pagesPerSheet);
int GetSheetRows(int pagesPerSheet);

}  // namespace velmora
