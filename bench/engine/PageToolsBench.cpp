// The splitter, the page extractor and the page remover as the program runs them: the
// engine's tool drivers over the PDF layer, with stand-ins for the tool pages, their
// progress dialogs and options (the same entries the tools sheet calls).
//
//   bench_page_tools generate <file.pdf> <pages>
//       writes a PDF file of that many pages, each with its own label in one shared font
//   bench_page_tools generate-annotated <file.pdf>
//       writes the tests' annotated source: a filled form, markup and a stamp, links
//   bench_page_tools split <folder> <pages per part> <pdf>...
//       splits every file into parts of that many pages, all pages
//   bench_page_tools extract-pages <folder> <from> <to> <pdf>...
//       extracts pages from..to of every file, one file per page ("1 PDF page = 1 PDF
//       File"); a page number above a file's count stands for its last page
//   bench_page_tools extract <folder> <from> <to> <pdf>...
//       the same pages of every file into one output per file
//   bench_page_tools remove <folder> <from> <to> <pdf>...
//       removes pages from..to of every file, one output per file
// Outputs go into the folder (which must exist and hold none of them), named as the
// tool names them; the run prints its time, and what went wrong on stderr (exit 1).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ToolFakes.h"  // tests/engine
#include "engine/CPDFBuildingDlg.h"
#include "engine/PageSelection.h"
#include "fixtures/AnnotatedPdf.h"
#include "fixtures/Fixtures.h"
#include "pdf/pdf.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

struct Job {
    fs::path folder;
    int first = 1, second = 1;  // pages per part, or from and to
    char** files = nullptr;
    int fileCount = 0;
};

template <class Page>
void AddSources(Page& page, const Job& job)
{
    page.location = wxString::FromUTF8(job.folder.string());
    for (int i = 0; i < job.fileCount; ++i)
        page.Add(fs::path(job.files[i]));
}

// A page number above the file's count stands for its last page: the selection's own
// clamp does that.
template <class Page>
void SelectFromTo(Page& page, const Job& job)
{
    page.rangeMode = kPageRangeFromTo;
    page.fromPage = job.first;
    page.toPage = job.second;
}

template <class Page, class Prepare, class Driver>
int RunTool(const char* what, Page& page, Prepare prepare, Driver driver)
{
    const auto start = std::chrono::steady_clock::now();
    CPDFBuildingDlg engine(BuildServices{}, SettingsPagesValues{});
    engine.SetAllFiles(1);
    page.PrepareOn(engine, prepare);
    (engine.*driver)();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const test::ShownMessage& message : page.View().messages)
        std::fprintf(stderr, "%s: %s\n", message.caption.utf8_string().c_str(), message.text.utf8_string().c_str());
    if (!page.View().messages.empty())
        return 1;
    std::printf("%s: %d files in %.3f s, %lld source openings, %lld bytes read\n", what, static_cast<int>(page.items.size()),
                seconds, PDF_get_pdi_open_count(), PDF_get_pdi_read_bytes());
    return 0;
}

int Split(const Job& job)
{
    test::FakeSplitterPage page;
    AddSources(page, job);
    page.n = std::max(1, job.first);
    return RunTool("split", page, &CPDFBuildingDlg::PrepareSplitterSources, &CPDFBuildingDlg::RunFileSplitter);
}

int Extract(const Job& job, bool filePerPage)
{
    test::FakeExtractorPage page;
    AddSources(page, job);
    SelectFromTo(page, job);
    page.extractMode = filePerPage ? 0 : 1;
    return RunTool(filePerPage ? "extract-pages" : "extract", page, &CPDFBuildingDlg::PrepareExtractorSources,
                   &CPDFBuildingDlg::RunPageExtractor);
}

int Remove(const Job& job)
{
    test::FakeRemoverPage page;
    AddSources(page, job);
    SelectFromTo(page, job);
    return RunTool("remove", page, &CPDFBuildingDlg::PrepareRemoverSources, &CPDFBuildingDlg::RunPageRemover);
}

int GenerateAnnotated(const char* path)
{
    test::WriteAnnotatedPdf(path);
    return 0;
}

int Generate(const char* path, int pages)
{
    test::PdfOptions options;
    options.pages = pages;
    options.labelPrefix = "Page ";
    test::WritePdf(path, options);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "generate" && argc == 4)
        return Generate(argv[2], std::stoi(argv[3]));
    if (command == "generate-annotated" && argc == 3)
        return GenerateAnnotated(argv[2]);
    const bool known = command == "split" || command == "extract-pages" || command == "extract" || command == "remove";
    const int fixed = command == "split" ? 4 : 5;
    if (!known || argc <= fixed) {
        std::fprintf(stderr,
                     "usage: %s generate <file.pdf> <pages> | generate-annotated <file.pdf> |\n"
                     "       split <folder> <pages per part> <pdf>... |\n"
                     "       {extract-pages|extract|remove} <folder> <from> <to> <pdf>...\n",
                     argv[0]);
        return 2;
    }
    Job job;
    job.folder = argv[2];
    job.first = std::stoi(argv[3]);
    job.second = command == "split" ? 0 : std::stoi(argv[4]);
    job.files = argv + fixed;
    job.fileCount = argc - fixed;
    PDF_boot();
    int result = 0;
    if (command == "split")
        result = Split(job);
    else if (command == "remove")
        result = Remove(job);
    else
        result = Extract(job, command == "extract-pages");
    PDF_shutdown();
    return result;
}
