/*
 * Draws a fitted XObject on the open page by chaining objectSpace with the fit's object-to-page
 * matrix. A clip rectangle is wrapped in save and restore so the clip ends with this draw. When
 * asked, the page is then resized to the fit's extent.
 */
#include "pdf/fit/Placement.h"

#include <cmath>

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

void DrawFitted(PageBuilder& page, const std::string& resourceName, const Matrix& objectSpace,
                const FitResult& fit, bool adjustPage)
{
    ContentWriter& content = page.content();
    Matrix m = objectSpace.then(fit.objectToPage);
    if (fit.clipRect) {
        const std::vector<double>& r = *fit.clipRect;
        content.save();
        content.clipRectangle(r[0], r[1], r[2], r[3]);
        content.drawXObject(resourceName, m);
        content.restore();
    } else {
        content.drawXObject(resourceName, m);
    }
    if (adjustPage) {
        // Sizes are rounded to thousandths of a point, so 595.27999 becomes 595.28. The negated
        // range test also rejects a NaN extent.
        double width = std::round(fit.extentRight * 1000) / 1000;
        double height = std::round(fit.extentTop * 1000) / 1000;
        if (!(width >= 1 && height >= 1 && width <= 14400 && height <= 14400))
            throw PdfLibError(kBadParameter, "adjustpage would make the page " + std::to_string(width) + " x " +
                                                 std::to_string(height) + " points (allowed: 1 to 14400)");
        page.setSize(width, height);
    }
}

}  // namespace velmora::pdf
