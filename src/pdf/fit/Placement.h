// Draws a fitted XObject (image or form) on the open page: clipping to the fit box and
// adjusting the page size as the fit options ask.
#pragma once
#include <string>

#include "pdf/document/PageBuilder.h"
#include "pdf/fit/Fitting.h"

namespace velmora::pdf {

// objectSpace maps the XObject's own space to the object's natural coordinates (for an
// image, the unit square scaled to its natural size).
void DrawFitted(PageBuilder& page, const std::string& resourceName, const Matrix& objectSpace,
                const FitResult& fit, bool adjustPage);

}  // namespace velmora::pdf
