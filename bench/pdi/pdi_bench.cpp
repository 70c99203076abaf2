// Benchmark driver for imported PDF pages and document queries.
//   bench_pdi generate <folder> <count> <min pages> <max pages>
//       writes PDF files of min..max pages (count varies from file to file), each with
//       a title
//   bench_pdi merge <output.pdf> <pdf>...
//       puts every page of every file on a page of its own size in one PDF, as the
//       merger does
//   bench_pdi floor <output.pdf> <pdf>...
//       the least any merge on qpdf does, without the layer: parse every file and its
//       page tree, copy the pages as they are (qpdf's own page copy), write, free;
//       prints the time of each step
//   bench_pdi info <pdf>...
//       reads page count and title of every file, one PDF object and scratch document
//       per file, as the file lists' information reader does
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "import/FixturePdf.h"
#include "pdf/pdf.h"

namespace {

int Generate(const std::string& folder, int count, int minPages, int maxPages)
{
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/source%05d.pdf", i);
        const int pages = minPages + (i * 7919) % (maxPages - minPages + 1);
        velmora::test::WriteSimplePdf(folder + name, pages, "Source " + std::to_string(i));
    }
    return 0;
}

int Fail(PDF* p, const PdfLibError* e)
{
    std::fprintf(stderr, "error %d: %s\n", e ? e->number() : PDF_get_errnum(p), e ? e->what() : PDF_get_errmsg(p));
    PDF_delete(p);
    return 1;
}

int Merge(const char* output, int count, char** files)
{
    PDF* p = PDF_new();
    try {
        if (PDF_begin_document(p, output, 0, "") != 1) return Fail(p, nullptr);
        for (int i = 0; i < count; ++i) {
            const int doc = PDF_open_pdi_document(p, files[i], 0, "");
            if (doc < 0) return Fail(p, nullptr);
            const int pages = static_cast<int>(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0));
            for (int n = 1; n <= pages; ++n) {
                const int page = PDF_open_pdi_page(p, doc, n, "");
                if (page < 0) return Fail(p, nullptr);
                PDF_begin_page(p, 595, 842);
                PDF_fit_pdi_page(p, page, 0, 0, " adjustpage ");
                PDF_close_pdi_page(p, page);
                PDF_end_page(p);
            }
            PDF_close_pdi(p, doc);
        }
        PDF_close(p);
    } catch (const PdfLibError& e) {
        return Fail(p, &e);
    }
    PDF_delete(p);
    std::printf("%lld bytes read\n", PDF_get_pdi_read_bytes());
    return 0;
}

double SecondsSince(std::chrono::steady_clock::time_point& start)
{
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - start).count();
    start = now;
    return seconds;
}

int Floor(const char* output, int count, char** files)
{
    auto start = std::chrono::steady_clock::now();
    auto first = start;
    std::vector<std::unique_ptr<QPDF>> sources;
    size_t pages = 0;
    for (int i = 0; i < count; ++i) {
        auto source = std::make_unique<QPDF>();
        source->processFile(files[i]);
        pages += source->getAllPages().size();
        sources.push_back(std::move(source));
    }
    const double parse = SecondsSince(start);
    auto target = std::make_unique<QPDF>();
    target->emptyPDF();
    for (auto& source : sources) {
        for (const QPDFObjectHandle& page : source->getAllPages())
            target->addPage(target->copyForeignObject(page), false);
    }
    const double copy = SecondsSince(start);
    {
        QPDFWriter writer(*target, output);
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.write();
    }
    const double write = SecondsSince(start);
    target.reset();
    sources.clear();
    const double release = SecondsSince(start);
    std::printf("%zu pages: parse %.3f s, copy %.3f s, write %.3f s, free %.3f s, all %.3f s\n", pages, parse, copy,
                write, release, SecondsSince(first));
    return 0;
}

int Info(int count, char** files)
{
    long long pages = 0;
    size_t titleBytes = 0;
    for (int i = 0; i < count; ++i) {
        PDF* p = PDF_new();
        try {
            PDF_set_parameter(p, "pdiwarning", "false");
            PDF_begin_document(p, "", 0, "");
            PDF_begin_page(p, 595, 842);
            const int doc = PDF_open_pdi_document(p, files[i], 0, "infomode=true");
            if (doc < 0) return Fail(p, nullptr);
            PDF_get_pdi_value(p, "ownerrights", doc, -1, 0);
            pages += static_cast<long long>(PDF_get_pdi_value(p, "/Root/Pages/Count", doc, -1, 0));
            int len = 0;
            PDF_get_pdi_parameter(p, "/Info/Title", doc, -1, 0, &len);
            titleBytes += static_cast<size_t>(len);
            PDF_end_page(p);
            PDF_close(p);
        } catch (const PdfLibError& e) {
            return Fail(p, &e);
        }
        PDF_delete(p);
    }
    std::printf("%d files, %lld pages, %zu title bytes, %lld bytes read\n", count, pages, titleBytes,
                PDF_get_pdi_read_bytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    PDF_boot();
    if (argc >= 6 && std::strcmp(argv[1], "generate") == 0)
        return Generate(argv[2], std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]));
    if (argc >= 4 && std::strcmp(argv[1], "merge") == 0) return Merge(argv[2], argc - 3, argv + 3);
    if (argc >= 4 && std::strcmp(argv[1], "floor") == 0) return Floor(argv[2], argc - 3, argv + 3);
    if (argc >= 3 && std::strcmp(argv[1], "info") == 0) return Info(argc - 2, argv + 2);
    std::fprintf(stderr,
                 "usage: %s generate <folder> <count> <min pages> <max pages> | merge <out.pdf> <pdf>... | floor <out.pdf> "
                 "<pdf>... | info <pdf>...\n",
                 argv[0]);
    return 2;
}
