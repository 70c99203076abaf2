// Benchmark driver.
//   bench_images_to_pdf generate <folder> <jpeg|png> <count> <width> <height>
//       writes photo-like test images into the folder
//   bench_images_to_pdf convert <output.pdf> <image>...
//       puts every image on a page of its own size in one PDF, as a One to One or All to
//       One build with automatic page size does
#include <cstdio>
#include <cstring>
#include <string>

#include "fixtures/Fixtures.h"
#include "pdf/pdf.h"

namespace {

int Generate(const std::string& folder, const std::string& type, int count, int width, int height)
{
    using namespace velmora::test;
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/photo%04d.%s", i, type == "png" ? "png" : "jpg");
        std::string path = folder + name;
        if (type == "png")
            WritePng(path, width, height, {.pattern = Pattern::Photo});
        else
            WriteJpeg(path, width, height, {.dpi = 300, .pattern = Pattern::Photo});
    }
    return 0;
}

int Convert(const char* output, int count, char** images)
{
    PDF* p = PDF_new();
    try {
        if (PDF_begin_document(p, output, 0, "") != 1) {
            std::fprintf(stderr, "%s\n", PDF_get_errmsg(p));
            PDF_delete(p);
            return 1;
        }
        for (int i = 0; i < count; ++i) {
            int image = PDF_load_image(p, "auto", images[i], 0, "");
            PDF_begin_page(p, 595, 842);
            PDF_fit_image(p, image, 0, 0, " adjustpage ");
            PDF_close_image(p, image);
            PDF_end_page(p);
        }
        PDF_close(p);
    } catch (const PdfLibError& e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        PDF_delete(p);
        return 1;
    }
    PDF_delete(p);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    PDF_boot();
    if (argc >= 7 && std::strcmp(argv[1], "generate") == 0)
        return Generate(argv[2], argv[3], std::stoi(argv[4]), std::stoi(argv[5]), std::stoi(argv[6]));
    if (argc >= 4 && std::strcmp(argv[1], "convert") == 0) return Convert(argv[2], argc - 3, argv + 3);
    std::fprintf(stderr, "usage: %s generate <folder> <jpeg|png> <count> <w> <h> | convert <out.pdf> <image>...\n",
                 argv[0]);
    return 2;
}
