// PDF files through the import calls: queried in info mode, then opened, a few pages
// placed into a written document that carries their links, and closed.
#include <algorithm>
#include <cstdint>

#include "FuzzFile.h"
#include "pdf/pdf.h"

namespace {

// The seeds' encrypted files use this owner password.
constexpr const char* kOpenOptions = "password {owner}";

void Query(PDF* p, const char* input)
{
    const int doc = PDF_open_pdi_document(p, input, 0, "infomode=true password {user}");
    if (doc < 0)
        return;
    PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0);
    for (const char* key : {"/Info/Title", "/Info/Author", "/Info/Subject", "/Info/Keywords"}) {
        int length = 0;
        PDF_get_pdi_parameter(p, key, doc, -1, 0, &length);
    }
    PDF_close_pdi(p, doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = velmora::fuzz::WriteInput("source.pdf", data, size);
    const std::string output = velmora::fuzz::WorkPath("import-out.pdf");
    PDF* p = PDF_new();
    try {
        PDF_begin_document(p, output.c_str(), 0, "");
        // The links and their named destinations are read, and written at the close.
        PDF_set_parameter(p, "importlinks", "true");
        Query(p, input.c_str());
        const int doc = PDF_open_pdi_document(p, input.c_str(), 0, kOpenOptions);
        bool placed = false;
        if (doc >= 0) {
            const int pages = static_cast<int>(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0));
            for (int n = 1; n <= std::min(pages, 3); ++n) {
                const int page = PDF_open_pdi_page(p, doc, n, "");
                if (page < 0)
                    continue;
                PDF_begin_page(p, 200, 200);
                PDF_fit_pdi_page(p, page, 0, 0, "boxsize {200 200} fitmethod meet");
                PDF_end_page(p);
                PDF_close_pdi_page(p, page);
                placed = true;
            }
            PDF_close_pdi(p, doc);
        }
        if (placed)
            PDF_close(p);
    } catch (const PdfLibError&) {
        // A clear error is the expected answer to a damaged file.
    }
    PDF_delete(p);
    return 0;
}
