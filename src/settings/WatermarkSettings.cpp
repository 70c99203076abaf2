/*
 * Describes the watermark settings as a field table that every load and save goes through. Dialog
 * values are rejected when an image watermark names a path that does not exist.
 */
#include "settings/WatermarkSettings.h"

#include <wx/filename.h>

namespace velmora {

const std::vector<Field<WatermarkValues>>& WatermarkSettings::Fields() const
{
    using V = WatermarkValues;
    // The text and the image fields sit in one table regardless of the type chosen. Both sets
    // therefore go through every read and write, and switching the type does not drop the other
    // kind's values.
    static const std::vector<Field<V>> fields = {
        IntField<V>{"WatermarkType", &V::type, 0, 0, 1},
        TextField<V>{"TextWatermarkContent", &V::textContent},
        TextField<V>{"ImageWatermarkContent", &V::imageContent},
        IntField<V>{"WatermarkHorizontalPosition", &V::horizontalPosition, 1, 0, 2},
        IntField<V>{"WatermarkVerticalPosition", &V::verticalPosition, 1, 0, 2},
        IntField<V>{"TextWatermarkEffect", &V::textEffect, 0, 0, 3},
        TextField<V>{"TextWatermarkWebLink", &V::textWebLink},
        IntField<V>{"TextWatermarkRotationDegree", &V::textRotation, 0, 0, kMaxRotation},
        ColourField<V>{"TextWatermarkColor", &V::textColour},
        IntField<V>{"TextWatermarkFontIndex", &V::fontIndex, 0, -1, 0xFFFF},
        TextField<V>{"TextWatermarkFontName", &V::fontName},
        IntField<V>{"TextWatermarkRenderMode", &V::renderMode, 0, 0, 3},
        IntField<V>{"ImageWatermarkFitOptions", &V::imageFitOption, 0, 0, 4},
        TextField<V>{"ImageWatermarkWebLink", &V::imageWebLink},
        IntField<V>{"ImageWatermarkRotationDegree", &V::imageRotation, 0, 0, kMaxRotation},
    };
    return fields;
}

CheckResult WatermarkSettings::CheckDialogValues()
{
    // Only the image type is checked here; a text watermark passes whatever its content.
    if (edited_.type == 1 && !wxFileName::Exists(edited_.imageContent))
        return ValidationFailure{"Destination image file for watermark does not exist.", "Watermarks",
                                 MessageIcon::Exclamation, 0};
    return std::nullopt;
}

}  // namespace velmora
