// The image formats the layer reads, one loader each. Adding a format:
// docs/ARCHITECTURE.md, "Adding an image format".
#pragma once
#include "pdf/image/ImageFormat.h"

namespace velmora::pdf {

const ImageFormat& JpegFormat();
const ImageFormat& Jpeg2000Format();
const ImageFormat& PngFormat();
const ImageFormat& GifFormat();
const ImageFormat& BmpFormat();
const ImageFormat& TiffFormat();

}  // namespace velmora::pdf
