// A PDF transformation matrix [a b c d e f]: x' = a x + c y + e, y' = b x + d y + f.
#pragma once
#include <string>

namespace velmora::pdf {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Matrix Translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static Matrix Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise, in degrees.
    static Matrix Rotation(double degrees);

    // The matrix that applies this one first and then `after`.
    Matrix then(const Matrix& after) const;
    void apply(double x, double y, double& outX, double& outY) const;
    // "a b c d e f cm" for a content stream.
    std::string cmOperator() const;
};

}  // namespace velmora::pdf
