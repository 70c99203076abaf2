// Writes a long PDF file for the long-document series (bench/long-documents.sh):
//   bench_long_pdf <file.pdf> <pages> flat|balanced shared|per-page
// flat: one page tree node holds every page; balanced: nodes of at most 8 children.
// shared: every page draws the same content stream; per-page: each page its own. The
// file has a title and a plain cross-reference table (qpdf --object-streams=generate
// makes the other form).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "fixtures/Fixtures.h"

int main(int argc, char** argv)
{
    if (argc != 5 || (std::strcmp(argv[3], "flat") && std::strcmp(argv[3], "balanced")) ||
        (std::strcmp(argv[4], "shared") && std::strcmp(argv[4], "per-page"))) {
        std::fprintf(stderr, "usage: %s <file.pdf> <pages> flat|balanced shared|per-page\n", argv[0]);
        return 2;
    }
    velmora::test::LongPdfShape shape;
    shape.balanced = std::strcmp(argv[3], "balanced") == 0;
    shape.sharedContent = std::strcmp(argv[4], "shared") == 0;
    try {
        velmora::test::WriteLongPdf(argv[1], std::stoi(argv[2]), shape);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
