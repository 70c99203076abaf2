/*
 * Ties the stored key OptimizePDFForFastWebViewEnabled to fastWebView in a static table that is
 * built on the first call and shared by every later call.
 */
#include "settings/OptimizeSettings.h"

namespace velmora {

const std::vector<Field<OptimizeValues>>& OptimizeSettings::Fields() const
{
    using V = OptimizeValues;
    static const std::vector<Field<V>> fields = {
        IntField<V>{"OptimizePDFForFastWebViewEnabled", &V::fastWebView, 0, 0, 1},
    };
    return fields;
}

}  // namespace velmora
