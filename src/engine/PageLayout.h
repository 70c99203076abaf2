// Page sizes, the grid of several pages per sheet and the order its cells are filled
// in, the placement options and the page transitions: plain functions of the settings.
#pragma once
#include <string>

#include <wx/string.h>

#include "engine/SettingsPagesValues.h"

namespace velmora {

struct PageSizePoints {
    float width;
    float height;
};

// The page size in points: custom size in its unit, or the standard size; the
// automatic size (standard index 0) begins every page at 595 x 842.
PageSizePoints GetPageSizeInPoints(const PageOptionsValues& page);
struct PageGrid {
    int columns;
    int rows;
};
PageGrid GetPageGrid(int pagesPerSheet);

// Where cell n of a sheet goes: its column from the left and its row from the bottom.
struct CellPlace {
    int column;
    int rowFromBottom;
};
CellPlace GetCellPlace(int pagesPerSheet, int order, int cell);

struct Margins {
    float top = 0, left = 0, right = 0, bottom = 0;
};

// The page's margins in points.
Margins GetMarginsInPoints(const PageOptionsValues& page);

// The size of one grid cell on a page; may come out negative when the margins are
// larger than the page (see CellsFitOnPage).
PageSizePoints GetCellSize(PageSizePoints page, const Margins& margins, PageGrid grid);
bool CellsFitOnPage(PageSizePoints cell);

// Lower-left corner of a cell.
struct Point {
    float x;
    float y;
};
Point GetCellOrigin(PageSizePoints page, PageSizePoints cell, const Margins& margins, int pagesPerSheet,
                    int order, int cell_);

// The option list that fits each source page into its cell.
std::string MakeFitOptionList(bool fixedPageSize, PageSizePoints cell, const ImageLayoutValues& layout);
// " orientate west " and so on, by the setting or by the item's own rotation text.
std::string GetOrientationOption(int rotationMode, int angleIndex, const wxString& itemRotation);

// Transitions: the viewer page's 13 names, the last "Random".
constexpr int kRandomTransition = 12;
// The name to set for a page: the chosen one, or for Random one of the first twelve.
// Below PDF 1.5 five of them (Cover, Fade, Fly, Push, Uncover) do not exist, and the
// library refuses them: there Random chooses among the other seven, so that a build
// at a low security level does not fail by chance.
const char* ChooseTransition(int index, int convertedCount, bool pdf15TransitionsAllowed = true);
int GetTransitionDurationSeconds(int durationIndex, int customSeconds);

// Page layout option of the begin-document option list.
std::string GetPageLayoutOption(int layoutIndex);

}  // namespace velmora
