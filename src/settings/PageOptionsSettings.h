// The output page: standard or custom size in the page's unit, margins, a crop box and
// how many source pages go on one output page (All to One builds).
#pragma once
#include "settings/PageSizes.h"
#include "settings/TablePage.h"

namespace velmora {

struct PageOptionsValues {
    int sizeOption = 0;      // 0 standard, 1 custom
    int standardIndex = 9;   // Letter
    float customWidth = 2.0f;
    float customHeight = 2.0f;
    int unitIndex = kUnitInches;
    float marginTop = 0, marginLeft = 0, marginBottom = 0, marginRight = 0;
    int cropMode = 0;        // kept for the engine; no control shows it
    float cropTop = 0, cropLeft = 0, cropBottom = 0, cropRight = 0;
    int pagesPerSheetIndex = 0;
    int ordersIndex = 0;
    bool operator==(const PageOptionsValues&) const = default;
};

class PageOptionsSettings : public TablePage<PageOptionsValues> {
public:
    // sizeOption: a standard size or the custom width and height.
    static constexpr int kStandardSize = 0;
    static constexpr int kCustomSize = 1;
    static constexpr int kPagesPerSheetChoices = 12;
    static constexpr int kOrderChoices = 8;

    int GetPageSizeOptions() const { return committed_.sizeOption; }
    int GetPageSizeStandardIndex() const { return committed_.standardIndex; }
    float GetPageSizeCustomWidth() const { return committed_.customWidth; }
    float GetPageSizeCustomHeight() const { return committed_.customHeight; }
    int GetPageSizeUnitsIndex() const { return committed_.unitIndex; }
    float GetPageSizeMarginTop() const { return committed_.marginTop; }
    float GetPageSizeMarginLeft() const { return committed_.marginLeft; }
    float GetPageSizeMarginBottom() const { return committed_.marginBottom; }
    float GetPageSizeMarginRight() const { return committed_.marginRight; }
    float GetPageCropBoxTop() const { return committed_.cropTop; }
    float GetPageCropBoxLeft() const { return committed_.cropLeft; }
    float GetPageCropBoxBottom() const { return committed_.cropBottom; }
    float GetPageCropBoxRight() const { return committed_.cropRight; }
    int GetImagesPerPageImagesIndex() const { return committed_.pagesPerSheetIndex; }
    int GetImagesPerPageOrdersIndex() const { return committed_.ordersIndex; }

    // The ten lengths of the dialog values in the order the unit change converts them.
    static std::vector<float PageOptionsValues::*> Lengths();
    // A unit change: every length of the dialog values is converted to `newUnit`.
    void ChangeDialogUnit(int newUnit);

    // Whether the cells of the N-up grid stay at least 5.6 points wide and high.
    static bool CheckPagesPerSheet(const PageOptionsValues& values);

protected:
    const std::vector<Field<PageOptionsValues>>& Fields() const override;
    CheckResult CheckDialogValues() override;
};

}  // namespace velmora
