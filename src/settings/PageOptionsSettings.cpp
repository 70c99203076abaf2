/*
 * Checks and edits the Page Options dialog values. CheckDialogValues tests, in order, the custom
 * size range for the unit, the unit itself, margins and crop against the page size in the dialog
 * unit, and the N-up fit in points. It stops at the first failure, which becomes an exclamation
 * message under one caption. ChangeDialogUnit rescales every length when the unit changes, so the
 * values keep the same physical size.
 */
#include "settings/PageOptionsSettings.h"

#include <climits>

namespace velmora {
namespace {
constexpr const char* kPageOptionsCaption = "PDF Page Options";

// Every refusal from this page shares the caption and the exclamation icon.
ValidationFailure PageOptionsRefusal(const wxString& message)
{
    return ValidationFailure{message, kPageOptionsCaption, MessageIcon::Exclamation, 0};
}

struct SizeRange {
    float min;
    float max;
    const char* message;
};

// Any unit other than millimetres or points gets the inch range, including a unit index that the
// later unit check refuses.
const SizeRange& RangeForUnit(int unit)
{
    static const SizeRange kMillimeters{2.0f, 5080.0f, "Page size must between 2mm and 5080mm"};
    static const SizeRange kPoints{5.7f, 14400.0f, "Page size must between 5.7 points and 14400.0 points"};
    static const SizeRange kInches{0.079f, 200.0f, "Page size must between 0.079 inches and 200 inches"};
    return unit == kUnitMillimeters ? kMillimeters : unit == kUnitPoints ? kPoints : kInches;
}

// Auto Size is the standard option at index 0: it has no fixed page, so the margin and crop checks
// are skipped for it.
bool IsAutoSize(const PageOptionsValues& v)
{
    return v.sizeOption == PageOptionsSettings::kStandardSize && v.standardIndex == kAutoPageSize;
}

// A custom size is returned as typed; a standard size is converted from its points into the dialog
// unit.
void PageSizeInUnit(const PageOptionsValues& v, float* width, float* height)
{
    if (v.sizeOption == PageOptionsSettings::kCustomSize) {
        *width = v.customWidth;
        *height = v.customHeight;
        return;
    }
    wxString ignored;
    GetStandardPageSize(v.standardIndex, v.unitIndex, width, height, &ignored);
}

bool PairFits(float first, float second, float extent)
{
    // The sum must be strictly below the extent: on an 8.5 inch wide page, left 4 and right 4.5 is
    // refused. A NaN fails the comparisons and is refused too.
    return first >= 0 && second >= 0 && first + second < extent;
}
}  // namespace

const std::vector<Field<PageOptionsValues>>& PageOptionsSettings::Fields() const
{
    using V = PageOptionsValues;
    using M = MissingFloat;
    // A static table, built once and shared by every call.
    static const std::vector<Field<V>> fields = {
        IntField<V>{"PageSizeOptions", &V::sizeOption, 0, 0, 1},
        IntField<V>{"PageSizeStandard_ComboIndex", &V::standardIndex, 9, 0, kStandardPageSizeCount - 1},
        FloatField<V>{"PageSizeCustomWidth", &V::customWidth, M::KeepCurrent},
        FloatField<V>{"PageSizeCustomHeight", &V::customHeight, M::KeepCurrent},
        IntField<V>{"PageSizeUnits_ComboIndex", &V::unitIndex, kUnitInches, 0, kPageUnitCount - 1},
        IntField<V>{"PageCropMode", &V::cropMode, 0, INT_MIN, INT_MAX},
        FloatField<V>{"PageCropBoxTop", &V::cropTop, M::Zero},
        FloatField<V>{"PageCropBoxLeft", &V::cropLeft, M::Zero},
        FloatField<V>{"PageCropBoxBottom", &V::cropBottom, M::Zero},
        FloatField<V>{"PageCropBoxRight", &V::cropRight, M::Zero},
        FloatField<V>{"PageSizeMarginTop", &V::marginTop, M::Zero},
        FloatField<V>{"PageSizeMarginLeft", &V::marginLeft, M::Zero},
        FloatField<V>{"PageSizeMarginBottom", &V::marginBottom, M::Zero},
        FloatField<V>{"PageSizeMarginRight", &V::marginRight, M::Zero},
        IntField<V>{"ImagesPerPageImages_ComboIndex", &V::pagesPerSheetIndex, 0, 0, kPagesPerSheetChoices - 1},
        IntField<V>{"ImagesPerPageOrders_ComboIndex", &V::ordersIndex, 0, 0, kOrderChoices - 1},
    };
    return fields;
}

std::vector<float PageOptionsValues::*> PageOptionsSettings::Lengths()
{
    using V = PageOptionsValues;
    return {&V::customWidth, &V::customHeight, &V::marginTop, &V::marginLeft, &V::marginBottom,
            &V::marginRight, &V::cropTop, &V::cropLeft, &V::cropBottom, &V::cropRight};
}

// unitIndex is stored before the early return. On a real change every length is scaled by one
// factor: inches to millimetres is 25.4001, so 2.0 becomes 50.8002.
void PageOptionsSettings::ChangeDialogUnit(int newUnit)
{
    const int previous = edited_.unitIndex;
    edited_.unitIndex = newUnit;
    if (previous == newUnit)
        return;
    const float factor = UnitConversionFactor(previous, newUnit);
    for (float PageOptionsValues::*length : Lengths())
        edited_.*length *= factor;
}

// Everything is compared in points. A standard size uses its table entry directly, and the gap
// between neighbouring cells is 2% of the page extent.
bool PageOptionsSettings::CheckPagesPerSheet(const PageOptionsValues& v)
{
    if (IsAutoSize(v))
        return true;
    const int pages = PagesPerSheetFromIndex(v.pagesPerSheetIndex);
    float width = 0, height = 0;
    if (v.sizeOption == PageOptionsSettings::kStandardSize) {
        const StandardPageSize& size = GetStandardPageSizeEntry(v.standardIndex);
        width = size.width;
        height = size.height;
    } else {
        width = ToPoints(v.customWidth, v.unitIndex);
        height = ToPoints(v.customHeight, v.unitIndex);
    }
    const float left = ToPoints(v.marginLeft, v.unitIndex), right = ToPoints(v.marginRight, v.unitIndex);
    const float top = ToPoints(v.marginTop, v.unitIndex), bottom = ToPoints(v.marginBottom, v.unitIndex);
    const int columns = GetSheetColumns(pages), rows = GetSheetRows(pages);
    // Letter, no margins, 4 pages on a 2 x 2 grid: (612 - 0 - 0.02 * 612) / 2 = 299.88 points per
    // cell.
    const float cellWidth = (width - (left + right) - (columns - 1) * 0.02f * width) / columns;
    const float cellHeight = (height - (top + bottom) - (rows - 1) * 0.02f * height) / rows;
    return cellWidth >= 5.6f && cellHeight >= 5.6f;
}

CheckResult PageOptionsSettings::CheckDialogValues()
{
    const PageOptionsValues& v = edited_;
    const SizeRange& range = RangeForUnit(v.unitIndex);
    // The custom width and height are range-checked even when a standard size is chosen. The
    // negated form also refuses NaN.
    for (float size : {v.customWidth, v.customHeight})
        if (!(size >= range.min && size <= range.max))
            return PageOptionsRefusal(range.message);
    if (v.unitIndex < 0 || v.unitIndex >= kPageUnitCount)
        return PageOptionsRefusal("Page size unit is invalid");
    if (!IsAutoSize(v)) {
        float width = 0, height = 0;
        PageSizeInUnit(v, &width, &height);
        if (!PairFits(v.marginLeft, v.marginRight, width))
            return PageOptionsRefusal("Left or right page margin is invalid, please enter again!");
        if (!PairFits(v.marginTop, v.marginBottom, height))
            return PageOptionsRefusal("Top or bottom page margin is invalid, please enter again!");
        if (!PairFits(v.cropLeft, v.cropRight, width))
            return PageOptionsRefusal("Left or right page cropping size is invalid, please enter again!");
        if (!PairFits(v.cropTop, v.cropBottom, height))
            return PageOptionsRefusal("Top or bottom page cropping size is invalid, please enter again!");
    }
    if (!CheckPagesPerSheet(v))
        return PageOptionsRefusal("Current page size and page margin settings is not suitable\n"
                       "for your \"Images per Page\" setting, you can:\n"
                       "(1) Increase current page size, or decrease page margins.\n"
                       "(2) Decrease quantities of image you want to place on one PDF page.");
    // No failure: the dialog values may be committed.
    return std::nullopt;
}

}  // namespace velmora
