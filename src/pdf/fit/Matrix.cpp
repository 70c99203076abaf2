/*
 * Builds and combines PDF transformation matrices. Rotation gives exact entries at the four right
 * angles, then() chains two matrices so the left one acts first, apply() maps a point, and
 * cmOperator() writes the six entries as a content-stream cm operator.
 */
#include "pdf/fit/Matrix.h"

#include <cmath>
#include <numbers>

#include "pdf/options/OptionList.h"

namespace velmora::pdf {

Matrix Matrix::Rotation(double degrees)
{
    // Exact values for the right angles, so that turned pages do not drift by 1e-16.
    double turns = std::fmod(degrees, 360.0);
    if (turns < 0) turns += 360.0;
    if (turns == 0) return {};
    if (turns == 90) return {0, 1, -1, 0, 0, 0};
    if (turns == 180) return {-1, 0, 0, -1, 0, 0};
    if (turns == 270) return {0, -1, 1, 0, 0, 0};
    double r = degrees * std::numbers::pi / 180.0;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

Matrix Matrix::then(const Matrix& m) const
{
    // Product of this matrix by m in PDF's row-vector order. For example, Scaling(2,
    // 2).then(Translation(5, 0)) gives {2, 0, 0, 2, 5, 0}, so a point is doubled and then moved 5
    // right.
    return {a * m.a + b * m.c,       a * m.b + b * m.d,       c * m.a + d * m.c,
            c * m.b + d * m.d,       e * m.a + f * m.c + m.e, e * m.b + f * m.d + m.f};
}

void Matrix::apply(double x, double y, double& outX, double& outY) const
{
    outX = a * x + c * y + e;
    outY = b * x + d * y + f;
}

std::string Matrix::cmOperator() const
{
    return FormatNumber(a) + " " + FormatNumber(b) + " " + FormatNumber(c) + " " + FormatNumber(d) +
           " " + FormatNumber(e) + " " + FormatNumber(f) + " cm\n";
}

}  // namespace velmora::pdf
