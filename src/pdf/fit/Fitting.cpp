/*
 * Reads the fitting options of a placement from an option list and computes where the object lands
 * on the page, how large and how turned. FitOptions::From validates the options and fills
 * defaults. ComputeFit takes the object's own size and a reference point, picks the scale by fit
 * method, positions by percentage, builds the placement matrix for the orientation, and reports an
 * optional clip rectangle with the right and top edges of what is shown. Every rejected input
 * throws kBadOptionList.
 */
#include "pdf/fit/Fitting.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "pdf/ErrorNumbers.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    throw PdfLibError(kBadOptionList, message);
}

struct NamedMethod {
    const char* name;
    FitMethod method;
};
constexpr std::array kMethods{NamedMethod{"nofit", FitMethod::NoFit}, NamedMethod{"clip", FitMethod::Clip},
                              NamedMethod{"meet", FitMethod::Meet}, NamedMethod{"slice", FitMethod::Slice},
                              NamedMethod{"entire", FitMethod::Entire}};

struct NamedOrientation {
    const char* name;
    int degrees;
};
constexpr std::array kOrientations{NamedOrientation{"north", 0}, NamedOrientation{"west", 90},
                                   NamedOrientation{"south", 180}, NamedOrientation{"east", 270}};

// With no numbers the defaults stay. One number serves both axes, so "position 50" centres both
// ways; three or more fail.
void ReadPair(const OptionList& options, const char* key, double& first, double& second)
{
    std::vector<double> values = options.numbers(key);
    if (values.empty()) return;
    if (values.size() > 2) Fail(std::string("Option '") + key + "' takes one or two numbers");
    first = values[0];
    second = values.size() == 2 ? values[1] : values[0];
}

}  // namespace

std::vector<OptionSpec> FitOptionSpecs()
{
    return {{"boxsize", OptionKind::NumberList}, {"position", OptionKind::NumberList},
            {"fitmethod", OptionKind::Keyword},  {"scale", OptionKind::NumberList},
            {"orientate", OptionKind::Keyword},  {"adjustpage", OptionKind::Boolean}};
}

FitOptions FitOptions::From(const OptionList& options)
{
    FitOptions fit;
    ReadPair(options, "boxsize", fit.boxWidth, fit.boxHeight);
    // A zero box side is allowed and means no box.
    if (fit.boxWidth < 0 || fit.boxHeight < 0) Fail("Option 'boxsize' must not be negative");
    ReadPair(options, "position", fit.positionX, fit.positionY);
    ReadPair(options, "scale", fit.scaleX, fit.scaleY);
    // Zero would flatten the object; a negative scale is allowed and mirrors it.
    if (fit.scaleX == 0 || fit.scaleY == 0) Fail("Option 'scale' must not be 0");

    // Keywords must match exactly; the defaults are nofit and north.
    std::string method = options.keyword("fitmethod", "nofit");
    auto m = std::find_if(kMethods.begin(), kMethods.end(), [&](auto& n) { return method == n.name; });
    if (m == kMethods.end()) Fail("Unknown fitmethod '" + method + "'");
    fit.method = m->method;

    std::string orientation = options.keyword("orientate", "north");
    auto o = std::find_if(kOrientations.begin(), kOrientations.end(),
                          [&](auto& n) { return orientation == n.name; });
    if (o == kOrientations.end()) Fail("Unknown orientate value '" + orientation + "'");
    fit.orientation = o->degrees;
    fit.adjustPage = options.boolean("adjustpage", false);
    return fit;
}

FitResult ComputeFit(double w0, double h0, double x, double y, const FitOptions& o)
{
    if (!(w0 > 0) || !(h0 > 0)) Fail("An object without width or height cannot be placed");
    // At 90 and 270 degrees, width and height swap, so fitting uses the size as seen after
    // turning.
    bool turned = o.orientation == 90 || o.orientation == 270;
    double ow = turned ? h0 : w0;
    double oh = turned ? w0 : h0;
    bool hasBox = o.boxWidth > 0 && o.boxHeight > 0;
    // Without a box with both sides positive, the method is ignored and the scale option applies.
    FitMethod method = hasBox ? o.method : FitMethod::NoFit;

    double sx = o.scaleX, sy = o.scaleY;
    switch (method) {
    case FitMethod::NoFit:
    case FitMethod::Clip:
        break;
    case FitMethod::Meet:
        // Meet example: a 200 by 100 object in a 100 by 100 box takes min(0.5, 1) = 0.5 and
        // becomes 100 by 50. Slice takes 1 instead and overflows the box.
        sx = sy = std::min(o.boxWidth / ow, o.boxHeight / oh);
        break;
    case FitMethod::Slice:
        sx = sy = std::max(o.boxWidth / ow, o.boxHeight / oh);
        break;
    case FitMethod::Entire:
        // Entire scales each axis on its own, so the aspect ratio is not kept.
        sx = o.boxWidth / ow;
        sy = o.boxHeight / oh;
        break;
    }
    double W = ow * sx, H = oh * sy;
    double X, Y;
    if (hasBox) {
        // Position is a percentage of the space left in the box: box width 100, W 50 and position
        // 50 give X = x + 25.
        X = x + (o.boxWidth - W) * o.positionX / 100.0;
        Y = y + (o.boxHeight - H) * o.positionY / 100.0;
    } else {
        // Without a box, position moves the object by a percentage of its own size: position 100
        // 100 puts its top-right corner at x, y.
        X = x - W * o.positionX / 100.0;
        Y = y - H * o.positionY / 100.0;
    }

    FitResult result;
    switch (o.orientation) {
    case 90:
        // The matrix maps the object's w0 by h0 into the placed W by H area, turned
        // counterclockwise. Here (w0, 0) lands at (X+W, Y+H) and (0, h0) at (X, Y), so the object
        // fills X..X+W by Y..Y+H.
        result.objectToPage = {0, H / w0, -W / h0, 0, X + W, Y};
        break;
    case 180:
        result.objectToPage = {-W / w0, 0, 0, -H / h0, X + W, Y + H};
        break;
    case 270:
        result.objectToPage = {0, -H / w0, W / h0, 0, X, Y + H};
        break;
    default:
        result.objectToPage = {W / w0, 0, 0, H / h0, X, Y};
        break;
    }
    // A negative scale mirrors the object; its visible extent is then left of or below X, Y.
    double right = std::max(X, X + W), top = std::max(Y, Y + H);
    // Clip and Slice clip to the box, given as x, y, width, height, and the extent is then the
    // box's top-right corner even where the object reaches beyond it.
    if (hasBox && (method == FitMethod::Clip || method == FitMethod::Slice)) {
        result.clipRect = std::vector<double>{x, y, o.boxWidth, o.boxHeight};
        right = x + o.boxWidth;
        top = y + o.boxHeight;
    }
    result.extentRight = right;
    result.extentTop = top;
    return result;
}

}  // namespace velmora::pdf
