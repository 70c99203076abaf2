// Image files of any kind straight through the format loaders (type "auto": by content),
// which decode every row they will hand to the writer, with a small size limit so that
// each input costs little: no document is made or written.
#include <cstdint>

#include "FuzzFile.h"
#include "pdf/image/ImageFormat.h"
#include "pdf/pdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = velmora::fuzz::WriteInput("image", data, size);
    // Page 2 reaches the multi-page TIFF paths; other types refuse it.
    for (int page : {1, 2}) {
        velmora::pdf::ImageRequest request;
        request.path = input;
        request.page = page;
        request.maxPixels = 1 << 16;
        try {
            velmora::pdf::LoadImageFile("auto", request);
        } catch (const PdfLibError&) {
            // A clear error is the expected answer to a damaged file.
        }
    }
    return 0;
}
