// The destination a request file names for All to One: a bare name is written beside
// the chosen files, a path with folders under the request's current folder, an absolute
// one where it says; neither the request file's folder nor the working folder plays a
// part. An empty name is refused with a message instead of writing a hidden ".pdf".
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "ProgramRun.h"
#include "app/ui/CVelmoraApp.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;

TEST(RequestDestinationTest, ADestinationLiesUnderTheCurrentFolderWhateverTheRequestsOrWorkingFolderAndAnEmptyNameIsRefused)
{
    struct Case {
        const char* destination;  // one starting with "/" lies in the test's folder
        const char* written;      // relative to the test's folder; null: nothing at all
    };
    const Case cases[] = {
        {"book", "files/book.pdf"},
        {"out/book.pdf", "files/out/book.pdf"},
        {"/elsewhere/book.pdf", "elsewhere/book.pdf"},
        {".pdf", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        velmora::test::TempDir dir;
        const fs::path files = dir / "files", requests = dir / "requests", elsewhere = dir / "elsewhere";
        for (const fs::path& folder : {files / "out", requests / "out", elsewhere}) fs::create_directories(folder);
        const std::string destination =
            c.destination[0] == '/' ? dir.path().string() + c.destination : std::string(c.destination);
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);
        ASSERT_TRUE(image.SaveFile((files / "a.png").string(), wxBITMAP_TYPE_PNG));
        const fs::path request = requests / "request.txt";
        std::ofstream(request, std::ios::binary)
            << velmora::test::RequestText("AllToOne", files, destination, {"a.png"});
        const pid_t program = velmora::test::StartProgram(
            dir.path(), {"VelmoraExt_ShlInvoke_FileList_AllToOne", request.string()}, elsewhere);
        ASSERT_GT(program, 0);

        // The refusal takes Enter, as a person would answer it (during a build Enter
        // would press the progress window's Pause).
        velmora::test::UserInput in;
        int ticks = 0;
        const bool ended = velmora::test::WaitForExit(program, nullptr, 90000, [&] {
            if (!c.written && ++ticks % 20 == 0) in.Key(WXK_RETURN);
        });
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_EQ(velmora::test::PdfsUnder(dir.path()),
                  c.written ? std::vector<std::string>{c.written} : std::vector<std::string>{});
    }
}

// All to One with "Overwrite" and a destination named as one of the source PDFs: the
// check refuses the build before its window is shown, so only the refusal is on the
// screen, and the source stays as it was.
TEST(RequestDestinationTest, ABuildRefusedByItsChecksShowsOnlyItsMessage)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    fs::create_directories(files);
    for (const char* pdf : {"a.pdf", "b.pdf"}) {
        int made = -1;
        velmora::test::RunCommand("qpdf --empty " + velmora::test::ShellQuote((files / pdf).string()), &made);
        ASSERT_EQ(made, 0);
    }
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);
    ASSERT_TRUE(image.SaveFile((files / "c.jpg").string(), wxBITMAP_TYPE_JPEG));
    std::ifstream in(files / "a.pdf", std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    const fs::path profileFolder = dir / "config" / CVelmoraApp::kRegistryKey;
    fs::create_directories(profileFolder);
    std::ofstream(profileFolder / (std::string(CVelmoraApp::kProfileName) + ".conf"))
        << "[Settings/GeneralSettings]\nGeneralSettings_WhenDestinationPDFFileExistedOptions=1\n";
    const fs::path request = dir / "request.txt";
    std::ofstream(request, std::ios::binary)
        << velmora::test::RequestText("AllToOne", files, "a", {"a.pdf", "b.pdf", "c.jpg"});
    const pid_t program = velmora::test::StartProgram(
        dir.path(), {"VelmoraExt_ShlInvoke_FileList_AllToOne", request.string()}, dir.path());
    ASSERT_GT(program, 0);

    velmora::test::UserInput keys;
    bool refusalShown = false, buildWindowShown = false;
    int ticks = 0;
    const bool ended = velmora::test::WaitForExit(program, nullptr, 90000, [&] {
        buildWindowShown = buildWindowShown || velmora::test::WindowShown("Creating Destination PDF File");
        if (velmora::test::WindowShown("Building...")) {
            refusalShown = true;
            if (++ticks % 20 == 0) keys.Key(WXK_RETURN);  // once the window manager has given it the focus
        }
    });
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_TRUE(refusalShown);
    EXPECT_FALSE(buildWindowShown);
    std::ifstream after(files / "a.pdf", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);
    EXPECT_EQ(velmora::test::PdfsUnder(dir.path()), (std::vector<std::string>{"files/a.pdf", "files/b.pdf"}));
}

}  // namespace
