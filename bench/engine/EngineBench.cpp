// Builds 200 JPEG photos All to One through the engine with the default settings and
// compares the time with the PDF layer alone (the same pages, placed directly) and with
// img2pdf. Fails when the engine's overhead over the layer is above 10%.
//
//   bench_engine [photo count]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/CPDFBuildingDlg.h"
#include "engine/EngineFakes.h"  // tests/engine
#include "pdf/pdf.h"
#include "support/FakeShell.h"
#include "platform/Power.h"
#include "platform/Profile.h"
#include "settings/FakeSecretBox.h"  // tests/settings
#include "settings/SettingsPages.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    // Wall-clock seconds elapsed since the given point.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The command's status from std::system; 0 only when the shell ran it and it exited with 0, which
// is all the callers test.
int RunShell(const std::string& command) { return std::system(command.c_str()); }

// The same pages the engine's defaults make (Letter, centred, fitted proportionally),
// placed with the PDF layer's calls only.
void BuildWithLayer(const std::vector<fs::path>& photos, const fs::path& out)
{
    PDF* pdf = PDF_new();
    // The document is written straight to the output path, with no engine settings involved.
    PDF_begin_document(pdf, out.c_str(), 0, " pagelayout=default ");
    for (const fs::path& photo : photos) {
        const int image = PDF_load_image(pdf, "jpeg", photo.c_str(), 0, "");
        // 612 by 792 points is Letter; each page holds one photo.
        PDF_begin_page(pdf, 612, 792);
        // Meet fits the photo whole, keeping its proportions, and position 50 50 centres it in the
        // page's box.
        PDF_fit_image(pdf, image, 0, 0, "boxsize {612.0 792.0} position {50 50}  fitmethod meet ");
        // Each image is closed once its page is placed, so at most one photo is held at a time.
        PDF_close_image(pdf, image);
        PDF_end_page(pdf);
    }
    PDF_close(pdf);
    PDF_delete(pdf);
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const fs::path dir = fs::temp_directory_path() / ("velmora-bench-engine-" + std::to_string(getpid()));
    fs::create_directories(dir / "photos");
    const fs::path first = dir / "photos" / "photo-000.jpg";
    // Only the first photo is drawn; the rest are copies, so every page decodes the same 2400 by
    // 1600 bytes and runs differ only in what builds them.
    if (RunShell("convert -size 2400x1600 plasma:fractal -quality 85 '" + first.string() + "'") != 0) {
        std::fprintf(stderr, "ImageMagick's convert is needed to make the photos\n");
        return 2;
    }
    std::vector<fs::path> photos{first};
    test::FakeBuild build;
    build.shell.freeBytes = std::uint64_t(1) << 50;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo-%03d.jpg", i);
        const fs::path photo = dir / "photos" / name;
        // Index 0 is the photo already made, so only the later indices are copied, while all count
        // paths go to the engine's source list.
        if (i > 0) {
            fs::copy_file(first, photo);
            photos.push_back(photo);
        }
        build.source.Add(photo);
    }

    PDF_boot();
    // Best of three runs each, so a cold cache or a busy moment does not decide.
    constexpr int kRuns = 3;
    // Starting far above any real time lets the first run's time become the minimum.
    double layer = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        BuildWithLayer(photos, dir / "layer.pdf");
        layer = std::min(layer, Seconds(start));
    }

    MemoryProfile profile;
    test::FakeSecretBox secrets;
    SettingsPages pages(profile, secrets);
    pages.LoadAllSettings();
    pages.GetGeneralPage()->Edited().buildMode = 1;
    pages.GetGeneralPage()->Edited().name = "engine";
    pages.GetGeneralPage()->CommitDialogValues();
    double engine = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        // Removing the earlier run's output and resetting the view's messages makes every run
        // write its file anew and report only its own messages.
        fs::remove(dir / "photos" / "engine.pdf");
        build.view.Reset();
        const auto start = std::chrono::steady_clock::now();
        CPDFBuildingDlg building(build.Services(), CopySettingsPages(pages));
        if (!building.OnInitDialog()) {
            const wxString shown = build.view.messages.empty() ? wxString() : build.view.messages.back().text;
            std::fprintf(stderr, "the build did not start: %s\n", shown.utf8_string().c_str());
            return 2;
        }
        build.view.WaitForEnd();
        engine = std::min(engine, Seconds(start));
    }

    std::string list;
    for (const fs::path& photo : photos)
        list += " '" + photo.string() + "'";
    const auto start = std::chrono::steady_clock::now();
    // img2pdf runs once, not best of three, and if it is absent or fails its line is left out
    // rather than failing the benchmark.
    const bool haveImg2pdf = RunShell("img2pdf -o '" + (dir / "img2pdf.pdf").string() + "'" + list) == 0;
    const double img2pdf = Seconds(start);
    PDF_shutdown();

    std::printf("%d JPEG photos, All to One\n", count);
    std::printf("  PDF layer alone  %7.3f s\n", layer);
    // For example, an engine time of 5.5 s over a layer time of 5.0 s prints +10.0%.
    std::printf("  engine           %7.3f s  (%+.1f%% over the layer)\n", engine, (engine / layer - 1) * 100);
    if (haveImg2pdf)
        std::printf("  img2pdf          %7.3f s\n", img2pdf);
    fs::remove_all(dir);
    // That example passes exactly at the 10% limit, while 5.6 s returns 1; setup failures above
    // return 2.
    return engine <= layer * 1.10 ? 0 : 1;
}
