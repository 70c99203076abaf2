// Image files of any kind through PDF_load_image (type "auto": by content) and into a
// written document, so the decoders and the image writer both see the input.
#include <cstdint>

#include "FuzzFile.h"
#include "pdf/pdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = velmora::fuzz::WriteInput("image", data, size);
    const std::string output = velmora::fuzz::WorkPath("image-out.pdf");
    PDF* p = PDF_new();
    try {
        PDF_set_parameter(p, "imagewarning", "false");
        PDF_begin_document(p, output.c_str(), 0, "");
        PDF_begin_page(p, 100, 100);
        // Page 2 reaches the multi-page TIFF paths; other types refuse it.
        for (const char* options : {"", "page=2"}) {
            const int image = PDF_load_image(p, "auto", input.c_str(), 0, options);
            if (image >= 0) {
                PDF_fit_image(p, image, 0, 0, "boxsize {100 100} fitmethod meet");
                PDF_close_image(p, image);
            }
        }
        PDF_end_page(p);
        PDF_close(p);
    } catch (const PdfLibError&) {
        // A clear error is the expected answer to a damaged file.
    }
    PDF_delete(p);
    return 0;
}
