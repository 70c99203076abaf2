#include "pdf/image/ShownOrientation.h"

namespace velmora::pdf {

int ValidOrientation(int orientation)
{
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

bool ShowsSideways(int orientation)
{
    return ValidOrientation(orientation) >= 5;
}

Matrix ShownImageSpace(int orientation, double w, double h)
{
    // In the unit square u runs along a stored row, v up from the last row to row 0.
    switch (ValidOrientation(orientation)) {
    case 2:  // row 0 at the top, column 0 at the right
        return {-w, 0, 0, h, w, 0};
    case 3:  // row 0 at the bottom, column 0 at the right
        return {-w, 0, 0, -h, w, h};
    case 4:  // row 0 at the bottom, column 0 at the left
        return {w, 0, 0, -h, 0, h};
    case 5:  // row 0 at the left, column 0 at the top
        return {0, -h, -w, 0, w, h};
    case 6:  // row 0 at the right, column 0 at the top
        return {0, -h, w, 0, 0, h};
    case 7:  // row 0 at the right, column 0 at the bottom
        return {0, h, w, 0, 0, 0};
    case 8:  // row 0 at the left, column 0 at the bottom
        return {0, h, -w, 0, w, 0};
    default:
        return Matrix::Scaling(w, h);
    }
}

}  // namespace velmora::pdf
