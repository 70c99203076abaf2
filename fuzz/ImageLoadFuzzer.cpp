// Image files of any kind straight through the format loaders (type "auto": by content)
// and their data providers, as the writer would pull them, with a small size limit so
// that each input costs little: no document is made or written.
#include <cstdint>
#include <exception>

#include <qpdf/Pl_Discard.hh>

#include "FuzzFile.h"
#include "pdf/image/ImageFormat.h"
#include "pdf/pdf.h"

namespace {

void Pull(const velmora::pdf::ImageDescription& image)
{
    Pl_Discard discard;
    if (image.data) image.data->provideStreamData(QPDFObjGen(), &discard);
    if (image.softMask) Pull(*image.softMask);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = velmora::fuzz::WriteInput("image", data, size);
    // Page 2 reaches the multi-page TIFF paths; other types refuse it.
    for (int page : {1, 2}) {
        velmora::pdf::ImageRequest request;
        request.path = input;
        request.page = page;
        request.maxPixels = 1 << 20;
        try {
            Pull(velmora::pdf::LoadImageFile("auto", request));
        } catch (const PdfLibError&) {
            // A clear error is the expected answer to a damaged file.
        } catch (const std::exception&) {
            // What a provider throws at write time becomes the writer's error.
        }
    }
    return 0;
}
