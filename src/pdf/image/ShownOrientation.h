// How an image's stored pixels are shown: the orientation of the TIFF tag, 1 (rows top
// to bottom, columns left to right) to 8. Scanners and cameras store pages turned or
// mirrored and name the turn here rather than turning the pixels.
#pragma once
#include "pdf/fit/Matrix.h"

namespace velmora::pdf {

// 1 for any value outside 1 to 8.
int ValidOrientation(int orientation);

// True when stored rows are shown as columns (5 to 8): the shown width is the stored
// height.
bool ShowsSideways(int orientation);

// Maps the image's unit square (its stored pixels, row 0 at the top) onto the shown
// image of width x height from the origin.
Matrix ShownImageSpace(int orientation, double width, double height);

}  // namespace velmora::pdf
