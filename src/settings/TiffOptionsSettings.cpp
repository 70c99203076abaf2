/*
 * Describes the TIFF page-range settings as a field table and keeps a parsed form of the
 * page-number list in table_. Loading parses the committed list after the table read. Checking
 * parses the edited list only when the page-list option is chosen, and rejects it when parsing
 * yields zero.
 */
#include "settings/TiffOptionsSettings.h"

namespace velmora {

const std::vector<Field<TiffOptionsValues>>& TiffOptionsSettings::Fields() const
{
    using V = TiffOptionsValues;
    // The two numbers at the end of each IntField are its bounds. The preset index ends at
    // kPresetCount - 1, so it stays inside the five presets.
    static const std::vector<Field<V>> fields = {
        IntField<V>{"TIFFConvertRangeOptions", &V::rangeOption, 1, 0, 2},
        IntField<V>{"TIFFImageConvert_PageFrom_StartPage", &V::fromPage, 1, kMinPage, kMaxPage},
        IntField<V>{"TIFFImageConvert_PageFrom_EndPage", &V::toPage, 1, kMinPage, kMaxPage},
        IntField<V>{"TIFFImageConvert_PageRange_ComboIndex", &V::presetIndex, 1, 0, kPresetCount - 1},
        TextField<V>{"TIFFImageConvert_PageNumber", &V::pageNumberList},
        IntField<V>{"TIFFConvertModeOptions", &V::convertMode, 1, 0, 1},
    };
    return fields;
}

void TiffOptionsSettings::ReadValues(const Profile& profile)
{
    TablePage::ReadValues(profile);
    // The list is parsed again after every load so that table_ matches the committed text.
    ParsePageNumberList(committed_.pageNumberList, &table_);
}

CheckResult TiffOptionsSettings::CheckDialogValues()
{
    if (edited_.rangeOption != kPageListOption)
        return std::nullopt;
    ParsedPageTable parsed;
    if (ParsePageNumberList(edited_.pageNumberList, &parsed) == 0)
        return ValidationFailure{"Tiff page numbers you want to convert is invalid, please enter again.",
                                 "TIFF Image Options", MessageIcon::Exclamation, 0};
    // table_ is replaced only after a non-zero parse, so a rejected list keeps the previous table.
    table_ = parsed;
    return std::nullopt;
}

}  // namespace velmora
