// The fitting calculator: where and how large an object with a natural width and height
// (an image, an imported page, a text line) is drawn for a reference point and the
// options boxsize, position, fitmethod, scale, orientate and adjustpage.
#pragma once
#include <optional>
#include <vector>

#include "pdf/fit/Matrix.h"
#include "pdf/options/OptionList.h"

namespace velmora::pdf {

enum class FitMethod { NoFit, Clip, Meet, Slice, Entire };

struct FitOptions {
    double boxWidth = 0, boxHeight = 0;   // no box when either is 0
    double positionX = 0, positionY = 0;  // percent: 0 left/bottom, 50 centre, 100 right/top
    FitMethod method = FitMethod::NoFit;
    double scaleX = 1, scaleY = 1;        // for nofit and clip
    int orientation = 0;                  // 0, 90, 180, 270 degrees counter-clockwise
    bool adjustPage = false;

    // Reads the fitting keys of an option list; throws kBadOptionList for bad values.
    static FitOptions From(const OptionList& options);
};

// The option keys every fitting call accepts; callers append their own (dpi, ...).
std::vector<OptionSpec> FitOptionSpecs();

struct FitResult {
    // Maps the object's natural coordinates (0..width, 0..height) onto the page.
    Matrix objectToPage;
    // Set when the object is clipped to the fit box (x, y, width, height).
    std::optional<std::vector<double>> clipRect;
    // The page size adjustpage asks for: the right and top edge of what is visible.
    double extentRight = 0, extentTop = 0;
};

// Throws kBadOptionList when the natural size is not positive.
FitResult ComputeFit(double naturalWidth, double naturalHeight, double x, double y,
                     const FitOptions& options);

}  // namespace velmora::pdf
