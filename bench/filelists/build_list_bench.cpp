// Benchmark driver for the drag-and-drop build list's store: adding a large folder with
// the PDF facts of its PDF files, and sorting it by every column.
//
//   bench_build_list generate <folder> <files> <pdf files>
//       writes <files> files directly in the folder, <pdf files> of them PDF files of 1
//       to 20 pages with title, author, subject and keywords (a few of them secured with
//       an owner password, a few with a user password, a few damaged); the others are
//       small files of other types
//   bench_build_list run <folder>
//       adds the folder to the store as the build list does (rows at once, the PDF facts
//       read by the facts worker on its own thread and stored as they arrive), then
//       sorts by each of the twelve columns, ascending and descending, and prints the
//       times; then adds one more file (a copy of the last row's file beside the
//       folder) and prints that time; the type names come from the desktop (GIO), as
//       in the program
//   bench_build_list facts <pdf>...
//       reads the PDF facts of the files one after the other, as the worker does, and
//       prints how many pages and protected files it found
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <wx/init.h>

#include "engine/EnginePdfInfoSource.h"
#include "filelists/BuildListColumns.h"
#include "filelists/FileItemStore.h"
#include "filelists/PathsToAdd.h"
#include "filelists/PdfFactsWorker.h"
#include "import/FixturePdf.h"  // tests/pdf
#include "pdf/pdf.h"
#include "platform/GioShell.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The process's peak resident memory so far, in MB.
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Other file types a build folder holds, with the sizes they are written at.
struct OtherType {
    const char* extension;
    int bytes;
};
constexpr OtherType kOtherTypes[] = {{"jpg", 2048}, {"png", 900}, {"tif", 4096}, {"txt", 120},
                                     {"bmp", 3000}, {"gif", 500}, {"doc", 1500}};

void WritePdf(const fs::path& path, int index)
{
    const int pages = 1 + (index * 7919) % 20;
    if (index % 100 == 7) {  // needs a password to open at all
        test::WriteEncryptedPdf(path, pages, test::FixtureEncryption::R4Aes, "user", "owner");
        return;
    }
    if (index % 100 == 13) {  // not a PDF file after all
        std::ofstream(path) << "%PDF-1.4\nthis file was cut short\n";
        return;
    }
    test::FixturePdf pdf;
    pdf.pages.assign(static_cast<size_t>(pages), test::FixturePage{});
    const std::string n = std::to_string(index);
    pdf.info["/Title"] = "Report " + std::to_string((index * 37) % 1000);
    pdf.info["/Author"] = "Author " + std::to_string(index % 97);
    pdf.info["/Subject"] = "Subject " + std::to_string(index % 31);
    pdf.info["/Keywords"] = "alpha beta " + std::to_string(index % 53);
    if (index % 100 == 21) {  // opens with its owner password only
        pdf.encryption = test::FixtureEncryption::R3;
        pdf.ownerPassword = "owner";
    }
    pdf.write(path);
}

int Generate(const fs::path& folder, int files, int pdfs)
{
    fs::create_directories(folder);
    // PDF files spread evenly among the others, so that sorting by name mixes them.
    const int step = pdfs > 0 ? files / pdfs : files + 1;
    int pdfIndex = 0;
    for (int i = 0; i < files; ++i) {
        char stem[64];
        std::snprintf(stem, sizeof stem, "file %05d %c", (i * 7307) % files, 'a' + i % 26);
        if (pdfIndex < pdfs && i % step == 0) {
            WritePdf(folder / (std::string(stem) + ".pdf"), pdfIndex++);
            continue;
        }
        const OtherType& type = kOtherTypes[i % std::size(kOtherTypes)];
        std::ofstream out(folder / (std::string(stem) + "." + type.extension), std::ios::binary);
        out << std::string(static_cast<size_t>(type.bytes + i % 1000), 'x');
    }
    return 0;
}

// The facts worker delivers on its thread; the list stores them on its own. Here the
// main thread waits for each delivery and stores it, as the window's thread would.
class FactsCollector {
public:
    // One store and one generation here, so the generation needs no check.
    void Deliver(std::vector<PdfFactsResult> results)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (PdfFactsResult& r : results)
                arrived_.push_back(std::move(r));
        }
        wake_.notify_one();
    }

    // Stores deliveries into the store until `expected` facts have arrived.
    void StoreAll(FileItemStore& store, size_t expected)
    {
        size_t stored = 0;
        while (stored < expected) {
            std::vector<PdfFactsResult> batch;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return !arrived_.empty(); });
                batch.swap(arrived_);
            }
            for (const PdfFactsResult& r : batch)
                store.SetPdfFacts(r.arrayIndex, r.info);
            stored += batch.size();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<PdfFactsResult> arrived_;
};

int Run(const fs::path& folder)
{
    EnginePdfInfoSource facts;
    GioShell shell;
    FileItemStore store;
    store.SetPdfInfoSource(&facts);
    store.SetDeferPdfFacts(true);
    store.SetShell(&shell, [](const wxString&) { return 0; });
    FactsCollector collector;
    PdfFactsWorker worker(facts, [](std::function<void()> work) { work(); }, [&](unsigned, std::vector<PdfFactsResult> results) {
        collector.Deliver(std::move(results));
    });

    RowStates states;
    const auto start = Clock::now();
    // What an add does: the folder's records read (beside the window), then the batch.
    std::vector<FileListItem> records = ReadPathsToAdd({{wxString::FromUTF8(folder.string()), PathGiven::kFolder}}, [] { return true; });
    const int added = static_cast<int>(records.size());
    store.BeginAddItems();
    for (FileListItem& record : records)
        store.AddItem(std::move(record));
    store.EndAddItems(&states);
    const double rows = Seconds(start);

    const auto factsStart = Clock::now();
    std::vector<PendingPdfRead> reads = store.TakePendingPdfReads();
    const size_t pdfCount = reads.size();
    worker.Enqueue(store.Generation(), std::move(reads));
    collector.StoreAll(store, pdfCount);
    const double factsTime = Seconds(factsStart);

    int protectedCount = 0, unreadable = 0;
    for (int row = 0; row < store.GetCount(); ++row) {
        const wxString& count = store.GetItem(row).Pdf().pageCountText;
        protectedCount += count == "*";
        unreadable += count == "-";
    }
    std::printf("add %d files (%zu PDF: %d password protected, %d unreadable)\n", added, pdfCount, protectedCount,
                unreadable);
    std::printf("  rows shown        %8.3f s\n", rows);
    std::printf("  PDF facts read    %8.3f s  (%.2f ms per PDF file, on the facts worker)\n", factsTime,
                pdfCount ? factsTime * 1000 / static_cast<double>(pdfCount) : 0.0);

    std::printf("sort %d rows by each column (ascending, then descending)\n", store.GetCount());
    double allSorts = 0;
    for (int column = 0; column < FileItemStore::kColumnCount; ++column) {
        double times[2];
        for (double& t : times) {
            const auto sortStart = Clock::now();
            store.SortByColumn(column);
            t = Seconds(sortStart);
            allSorts += t;
        }
        std::printf("  %-22s %8.3f s %8.3f s\n", kBuildListColumns[static_cast<size_t>(column)].heading, times[0],
                    times[1]);
    }
    std::printf("  all sorts              %8.3f s\n", allSorts);

    // One more file added to the sorted list, as a drop or the Add Files dialog adds it.
    const fs::path extra = folder.string() + " added later.pdf";
    std::filesystem::copy_file(store.GetItem(store.GetCount() - 1).FullPath().utf8_string(), extra,
                               fs::copy_options::overwrite_existing);
    const int before = store.GetCount();
    const auto oneStart = Clock::now();
    std::vector<FileListItem> extraRecords = ReadPathsToAdd({{wxString::FromUTF8(extra.string()), PathGiven::kFile}}, [] { return true; });
    store.BeginAddItems();
    for (FileListItem& record : extraRecords)
        store.AddItem(std::move(record));
    store.EndAddItems(&states);
    const double one = Seconds(oneStart);
    fs::remove(extra);
    std::printf("add 1 file to %d rows   %8.3f s  (%d rows after)\n", before, one, store.GetCount());
    std::printf("peak memory %.1f MB\n", PeakMegabytes());
    // For the script: the facts time on a line of its own.
    std::printf("facts-seconds %.6f\n", factsTime);
    return 0;
}

int Facts(int count, char** files)
{
    EnginePdfInfoSource facts;
    long long pages = 0;
    int protectedCount = 0;
    for (int i = 0; i < count; ++i) {
        const PdfInfoRecord record = facts.Read(wxString::FromUTF8(files[i]));
        if (record.pageCount > 0)
            pages += record.pageCount;
        protectedCount += record.isProtected;
    }
    std::printf("%d files, %lld pages, %d password protected\n", count, pages, protectedCount);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return 2;
    }
    PDF_boot();
    int result = 2;
    if (argc >= 5 && std::strcmp(argv[1], "generate") == 0)
        result = Generate(argv[2], std::stoi(argv[3]), std::stoi(argv[4]));
    else if (argc >= 3 && std::strcmp(argv[1], "run") == 0)
        result = Run(argv[2]);
    else if (argc >= 3 && std::strcmp(argv[1], "facts") == 0)
        result = Facts(argc - 2, argv + 2);
    else
        std::fprintf(stderr, "usage: %s generate <folder> <files> <pdf files> | run <folder> | facts <pdf>...\n",
                     argv[0]);
    PDF_shutdown();
    return result;
}
