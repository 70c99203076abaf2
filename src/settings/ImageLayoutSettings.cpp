/*
 * Maps each stored setting name of the image layout page to its ImageLayoutValues member, with
 * three numbers per entry; the first of them equals the member's initial value in the struct.
 */
#include "settings/ImageLayoutSettings.h"

namespace velmora {

const std::vector<Field<ImageLayoutValues>>& ImageLayoutSettings::Fields() const
{
    using V = ImageLayoutValues;
    // Built once on the first call and shared by every instance. A function-local static is
    // initialized thread-safely, and the returned reference stays valid for the rest of the
    // program.
    static const std::vector<Field<V>> fields = {
        IntField<V>{"ImageRotationOptions", &V::rotationOption, 0, 0, 1},
        IntField<V>{"RotationDegreeForAllImage_ComboIndex", &V::angleIndex, 0, 0, 3},
        IntField<V>{"ImagePositionHorizontal_ComboIndex", &V::horizontalIndex, 1, 0, 2},
        IntField<V>{"ImagePositionVertical_ComboIndex", &V::verticalIndex, 1, 0, 2},
        IntField<V>{"ImageFitIntoPDFPageOptions", &V::fitOption, 0, 0, 2},
        IntField<V>{"ImageFitIntoPDFPage_ScalingAuto_ComboIndex", &V::scalingAutoIndex, 0, 0, 2},
        IntField<V>{"ImageFitIntoPDFPage_WithoutScaling_ComboIndex", &V::withoutScalingIndex, 0, 0, 1},
        IntField<V>{"ImageFitIntoPDFPage_DPISettings_ComboIndex", &V::dpiIndex, 0, 0, kCustomDpiIndex},
        IntField<V>{"ImageFitIntoPDFPage_DPISettings_Custom", &V::customDpi, 72, kMinCustomDpi, kMaxCustomDpi},
        IntField<V>{"ImageFitIntoPDFPage_ScalingFactors", &V::scalingFactor, 100, kMinScaling, kMaxScaling},
    };
    return fields;
}

}  // namespace velmora
