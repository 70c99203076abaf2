// What the caller asks of a loader.
#pragma once
#include <string>

namespace velmora::pdf {

struct ImageRequest {
    std::string path;
    int page = 1;               // TIFF page, from 1
    bool honourIccProfile = true;
    int compatibility = 16;     // the output's PDF version (13 = 1.3)
    // Images with more pixels than this are refused before they are decoded (0: any
    // size). The fuzzer keeps its inputs cheap with it.
    unsigned long long maxPixels = 0;
};

// Throws PdfLibError kImageUnsupported naming the file when the image is larger than
// the request allows.
void CheckPixelLimit(const ImageRequest& request, long long width, long long height);

// Images decoded whole (interlaced, RLE, ...) may not need more memory than this.
constexpr size_t kMaxBufferedImageBytes = size_t(256) << 20;

}  // namespace velmora::pdf
