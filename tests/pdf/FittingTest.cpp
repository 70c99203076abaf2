/*
 * Checks ComputeFit, which takes an object's natural size, a reference point and fit options, and
 * returns an object-to-page transform, an optional clip rectangle and page extents. The options
 * are parsed from option-list text against FitOptionSpecs before fitting. The tests map the
 * object's corners through the transform to see where it lands.
 */
#include "pdf/fit/Fitting.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "pdf/pdf.h"

namespace velmora::pdf {
namespace {

// x and y are the lower left corner.
struct Box {
    double x, y, w, h;
};

// Where the object's natural rectangle lands on the page (its bounding box).
Box Placed(const FitResult& r, double w0, double h0)
{
    // All four corners are mapped because after a turn any corner can be the lowest or leftmost.
    double xs[4], ys[4];
    r.objectToPage.apply(0, 0, xs[0], ys[0]);
    r.objectToPage.apply(w0, 0, xs[1], ys[1]);
    r.objectToPage.apply(0, h0, xs[2], ys[2]);
    r.objectToPage.apply(w0, h0, xs[3], ys[3]);
    double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    return {minX, minY, maxX - minX, maxY - minY};
}

// Parsing checks the values, so a bad option throws here, before ComputeFit runs.
FitOptions Options(const char* list)
{
    std::vector<OptionSpec> keys = FitOptionSpecs();
    return FitOptions::From(OptionList(list, keys));
}

// meet scales by min(100/200, 100/100) = 0.5, giving 100 x 50. Position {50 50} then puts y at 20
// + (100 - 50) * 0.5 = 45. slice scales by the larger ratio, 1, and centres x at 10 + (100 - 200)
// * 0.5 = -40, with a clip. Turned east inside 300 x 100, the object is 100 x 200 and meet scales
// it by 0.5 to 50 x 100, so x = 10 + (300 - 50) * 0.5 = 135.
TEST(FittingTest, MethodsInABox)
{
    // A 200 x 100 object in a 100 x 100 box at (10, 20).
    const struct {
        const char* options;
        Box expected;
        bool clipped;
    } cases[] = {
        {"boxsize {100 100} fitmethod meet", {10, 20, 100, 50}, false},
        {"boxsize {100 100} fitmethod meet position {50 50}", {10, 45, 100, 50}, false},
        {"boxsize {100 100} fitmethod meet position {0 100}", {10, 70, 100, 50}, false},
        {"boxsize {100 100} fitmethod slice position 50", {-40, 20, 200, 100}, true},
        {"boxsize {100 100} fitmethod entire", {10, 20, 100, 100}, false},
        {"boxsize {100 100} fitmethod nofit", {10, 20, 200, 100}, false},
        {"boxsize {100 100} fitmethod nofit scale 0.5 position {100 0}", {10, 20, 100, 50}, false},
        {"boxsize {100 100} fitmethod clip position {100 100}", {-90, 20, 200, 100}, true},
        {"fitmethod meet", {10, 20, 200, 100}, false},  // no box: natural size
        {"scale 2", {10, 20, 400, 200}, false},
        {"scale {2 3}", {10, 20, 400, 300}, false},
        {"position {50 50}", {-90, -30, 200, 100}, false},  // without a box the point is the object's centre
        {"boxsize {100 100} fitmethod meet orientate west", {10, 20, 50, 100}, false},
        {"boxsize {300 100} fitmethod meet orientate east position {50 0}", {135, 20, 50, 100}, false},
    };
    for (const auto& c : cases) {
        FitResult r = ComputeFit(200, 100, 10, 20, Options(c.options));
        Box b = Placed(r, 200, 100);
        EXPECT_NEAR(b.x, c.expected.x, 1e-9) << c.options;
        EXPECT_NEAR(b.y, c.expected.y, 1e-9) << c.options;
        EXPECT_NEAR(b.w, c.expected.w, 1e-9) << c.options;
        EXPECT_NEAR(b.h, c.expected.h, 1e-9) << c.options;
        EXPECT_EQ(r.clipRect.has_value(), c.clipped) << c.options;
    }
}

// Each turn puts the turned object's lower left at the point. Turned west, the 200 x 100 object is
// 100 wide, so its own corner moves to (100, 0).
TEST(FittingTest, OrientationTurnsCounterClockwise)
{
    // Where the object's own lower left corner goes, for a 200 x 100 object at (0, 0).
    const struct {
        const char* orientation;
        double x, y;
    } cases[] = {{"north", 0, 0}, {"west", 100, 0}, {"south", 200, 100}, {"east", 0, 200}};
    for (const auto& c : cases) {
        FitResult r = ComputeFit(200, 100, 0, 0, Options((std::string("orientate ") + c.orientation).c_str()));
        double x, y;
        r.objectToPage.apply(0, 0, x, y);
        EXPECT_NEAR(x, c.x, 1e-9) << c.orientation;
        EXPECT_NEAR(y, c.y, 1e-9) << c.orientation;
    }
}

TEST(FittingTest, AdjustPageTakesTheObjectSizePlusThePoint)
{
    // Scale 0.5 gives 100 x 50, and the west turn makes it 50 x 100, so the extents are 5 + 50 =
    // 55 and 7 + 100 = 107.
    FitResult r = ComputeFit(200, 100, 5, 7, Options("adjustpage scale 0.5 orientate west"));
    EXPECT_DOUBLE_EQ(r.extentRight, 55);
    EXPECT_DOUBLE_EQ(r.extentTop, 107);
    // With slice the object overflows its box, and the extents follow the 50 x 60 box instead.
    FitResult clipped = ComputeFit(200, 100, 0, 0, Options("boxsize {50 60} fitmethod slice adjustpage"));
    EXPECT_DOUBLE_EQ(clipped.extentRight, 50);
    EXPECT_DOUBLE_EQ(clipped.extentTop, 60);
}

TEST(FittingTest, BadValuesAreErrors)
{
    for (const char* bad : {"fitmethod squeeze", "orientate up", "scale 0", "boxsize {-1 5}", "position {1 2 3}"})
        EXPECT_THROW(Options(bad), PdfLibError) << bad;
    // A zero object width is rejected by ComputeFit itself, since default options pass no parsing.
    EXPECT_THROW(ComputeFit(0, 10, 0, 0, FitOptions{}), PdfLibError);
}

}  // namespace
}  // namespace velmora::pdf
