// A One to One build of PDF files as the program runs it: the engine's build driver over
// the PDF layer, with stand-ins for the main window, the shell and the run's window, the
// default settings but the page size taken from each source page.
//
//   bench_build <folder> <pdf>...
//       builds every file into the folder (which must hold none of the outputs) and
//       prints the time and the bytes of the sources read
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/CPDFBuildingDlg.h"
#include "engine/EngineFakes.h"  // tests/engine
#include "pdf/pdf.h"
#include "platform/Profile.h"
#include "settings/FakeSecretBox.h"  // tests/settings
#include "settings/SettingsPages.h"

using namespace velmora;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <pdf>...\n", argv[0]);
        return 2;
    }
    PDF_boot();
    test::FakeBuild build;
    build.shell.freeBytes = std::uint64_t(1) << 50;
    for (int i = 2; i < argc; ++i)
        build.source.Add(std::filesystem::path(argv[i]));
    MemoryProfile profile;
    test::FakeSecretBox secrets;
    SettingsPages pages(profile, secrets);
    pages.LoadAllSettings();
    GeneralValues& general = pages.GetGeneralPage()->Edited();
    general.buildMode = 0;
    general.pathOption = 1;
    general.path = wxString::FromUTF8(argv[1]);
    general.skipUnsupportedFile = 0;
    pages.GetGeneralPage()->CommitDialogValues();
    pages.GetPageOptionsPage()->Edited().standardIndex = 0;
    pages.GetPageOptionsPage()->CommitDialogValues();

    const auto start = std::chrono::steady_clock::now();
    CPDFBuildingDlg building(build.Services(), CopySettingsPages(pages));
    building.SetAllFiles(1);
    if (!building.OnInitDialog()) {
        const wxString shown = build.view.messages.empty() ? wxString() : build.view.messages.back().text;
        std::fprintf(stderr, "the build did not start: %s\n", shown.utf8_string().c_str());
        return 1;
    }
    build.view.WaitForEnd();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PDF_shutdown();
    for (const test::ShownMessage& message : build.view.messages)
        std::fprintf(stderr, "%s\n", message.text.utf8_string().c_str());
    std::printf("built %d files in %.3f s, %lld bytes read\n", argc - 2, seconds, PDF_get_pdi_read_bytes());
    return 0;
}
