// The merger tool as the program runs it: the engine's merger driver over the PDF
// layer, with stand-ins for the tool page, its progress dialog and its options.
//
//   bench_tool_merge <output.pdf> <pdf>...
//       merges the files in the order given and prints the time; an existing output
//       is removed first (the driver would ask what to do with it)
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "ToolFakes.h"  // tests/engine
#include "engine/CPDFBuildingDlg.h"
#include "pdf/pdf.h"

using namespace velmora;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output.pdf> <pdf>...\n", argv[0]);
        return 2;
    }
    std::filesystem::remove(argv[1]);
    PDF_boot();
    test::FakeMergerPage page;
    page.destination = wxString::FromUTF8(argv[1]);
    for (int i = 2; i < argc; ++i)
        page.Add(std::filesystem::path(argv[i]));

    const auto start = std::chrono::steady_clock::now();
    CPDFBuildingDlg engine(BuildServices{}, SettingsPagesValues{});
    engine.SetAllFiles(1);
    page.PrepareOn(engine, &CPDFBuildingDlg::PrepareMergerSources);
    engine.RunFileMerger();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PDF_shutdown();

    for (const test::ShownMessage& message : page.View().messages)
        std::fprintf(stderr, "%s: %s\n", message.caption.utf8_string().c_str(), message.text.utf8_string().c_str());
    if (!page.View().messages.empty() || !std::filesystem::exists(argv[1]))
        return 1;
    std::printf("merged %d files in %.3f s, %lld bytes read\n", argc - 2, seconds, PDF_get_pdi_read_bytes());
    return 0;
}
