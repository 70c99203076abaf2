// A build as a file manager's action starts it: the launcher with awkward names, the
// real program on this display, PDF files beside their sources at the end.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "NormalUser.h"
#include "ProgramRun.h"
#include "app/ui/CVelmoraApp.h"
#include "fixtures/Fixtures.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;

// Waits until the launcher, and the program it started, has ended: once every PDF of
// `made` exists, Enter takes whatever default button the end of the build shows, as a
// person would. Expects a clean end and each PDF sound to qpdf.
void ExpectEndedHavingMade(pid_t launcher, const std::vector<fs::path>& made)
{
    auto allMade = [&] { return std::all_of(made.begin(), made.end(), [](const fs::path& pdf) { return fs::exists(pdf); }); };
    velmora::test::UserInput in;
    int status = -1;
    const bool ended = velmora::test::WaitForExit(launcher, &status, 90000, [&] {
        if (allMade()) in.Key(WXK_RETURN);
    });
    ASSERT_TRUE(ended) << "the launcher or the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const fs::path& pdf : made) {
        int checked = -1;
        velmora::test::RunCommand("qpdf --check " + velmora::test::ShellQuote(pdf.string()) + " >/dev/null", &checked);
        EXPECT_EQ(checked, 0) << pdf;
    }
}

// The launcher with these chosen files, started in `working`; the program keeps its
// settings in the test's own folders under `home`.
pid_t SpawnLauncher(const fs::path& home, const std::vector<std::string>& chosen, const fs::path& working)
{
    std::vector<std::string> arguments = {"one-to-one", "--"};
    arguments.insert(arguments.end(), chosen.begin(), chosen.end());
    return velmora::test::SpawnInHome(VELMORA_FILE_ACTION, arguments, home, working);
}

// A page rendered to RGB pixels, row 0 at the top.
struct Rendered {
    int width = 0, height = 0;
    std::string rgb;
    // The colour at a fraction of the width and height from the top left.
    velmora::test::Rgb At(double fx, double fy) const
    {
        const size_t x = static_cast<size_t>(fx * width), y = static_cast<size_t>(fy * height);
        const size_t at = (y * static_cast<size_t>(width) + x) * 3;
        return {static_cast<uint8_t>(rgb[at]), static_cast<uint8_t>(rgb[at + 1]), static_cast<uint8_t>(rgb[at + 2])};
    }
};

// Reads a binary PPM ("P6", maximum 255) as both renderers write it.
Rendered ReadPpm(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Rendered page;
    in >> magic >> page.width >> page.height >> maximum;
    in.get();
    if (magic != "P6" || maximum != 255 || page.width <= 0 || page.height <= 0) return {};
    page.rgb.resize(static_cast<size_t>(page.width) * page.height * 3);
    in.read(page.rgb.data(), static_cast<std::streamsize>(page.rgb.size()));
    return in ? page : Rendered{};
}

bool Near(velmora::test::Rgb a, velmora::test::Rgb b)
{
    return std::abs(a.r - b.r) < 60 && std::abs(a.g - b.g) < 60 && std::abs(a.b - b.b) < 60;
}

// Photos as phones store them: a 64 x 32 picture of four coloured quadrants with an Exif
// orientation, each value once, and an untagged landscape and portrait picture. Built
// from the file manager, each page shows the picture upright, read back by poppler and
// by MuPDF, in a page of the upright picture's size (the fit-to-picture page size); the JPEG data in the PDF is the
// file's own, byte for byte. A PNG's eXIf chunk counts the same way.
TEST(FileManagerBuildTest, PhotosComeOutUprightWithTheirJpegDataUnchanged)
{
    velmora::test::TempDir dir;
    const fs::path photos = dir / "phone photos";
    fs::create_directories(photos);
    const struct {
        const char* name;
        int tag;  // 0: none
        bool portrait;
        int topLeft, topRight, bottomLeft, bottomRight;  // the quadrant seen in each corner
    } cases[] = {
        {"tag1.jpg", 1, false, 0, 1, 2, 3}, {"tag2.jpg", 2, false, 1, 0, 3, 2}, {"tag3.jpg", 3, false, 3, 2, 1, 0},
        {"tag4.jpg", 4, false, 2, 3, 0, 1}, {"tag5.jpg", 5, false, 0, 2, 1, 3}, {"tag6.jpg", 6, false, 2, 0, 3, 1},
        {"tag7.jpg", 7, false, 3, 1, 2, 0}, {"tag8.jpg", 8, false, 1, 3, 0, 2}, {"landscape.jpg", 0, false, 0, 1, 2, 3},
        {"portrait.jpg", 0, true, 0, 1, 2, 3}, {"exif6.png", 6, false, 2, 0, 3, 1},
    };
    std::vector<std::string> chosen;
    std::vector<fs::path> made;
    for (const auto& c : cases) {
        const fs::path file = photos / c.name;
        const int w = c.portrait ? 32 : 64, h = c.portrait ? 64 : 32;
        if (file.extension() == ".png")
            velmora::test::WritePng(file.string(), w, h, {.exifOrientation = c.tag});
        else
            velmora::test::WriteJpeg(file.string(), w, h, {.exifOrientation = c.tag, .exifBigEndian = c.tag % 2 == 1});
        chosen.push_back(file.string());
        made.push_back(fs::path(file).replace_extension(".pdf"));
    }
    // Pages take the size of the picture placed on them (standard size "automatic").
    const fs::path profileFolder = dir / "config" / CVelmoraApp::kRegistryKey;
    fs::create_directories(profileFolder);
    std::ofstream(profileFolder / (std::string(CVelmoraApp::kProfileName) + ".conf"))
        << "[Settings/PDFPageOptions]\nPDFPageOptions_PageSizeOptions=0\nPDFPageOptions_PageSizeStandard_ComboIndex=0\n";
    const pid_t launcher = SpawnLauncher(dir.path(), chosen, dir.path());
    ASSERT_GT(launcher, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectEndedHavingMade(launcher, made));

    const fs::path renders = dir / "renders";
    fs::create_directories(renders);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string pdf = velmora::test::ShellQuote(made[i].string());
        const bool upright = c.portrait || c.tag >= 5;
        const std::string size = upright ? " 32 x 64 pts" : " 64 x 32 pts";
        const std::string info = velmora::test::RunCommand("pdfinfo " + pdf);
        EXPECT_NE(info.find(size), std::string::npos) << info;

        const std::string stem = (renders / std::to_string(i)).string();
        velmora::test::RunCommand("pdftoppm -r 144 -singlefile " + pdf + " " + velmora::test::ShellQuote(stem + "-poppler") +
                                  " && mutool draw -q -r 144 -o " + velmora::test::ShellQuote(stem + "-mupdf.ppm") + " " +
                                  pdf + " 1 2>/dev/null");
        for (const char* reader : {"poppler", "mupdf"}) {
            const fs::path file = reader == std::string("poppler") ? fs::path(stem + "-poppler.ppm")
                                                                    : fs::path(stem + "-mupdf.ppm");
            const Rendered page = ReadPpm(file);
            ASSERT_GT(page.width, 0) << reader << " rendered nothing";
            EXPECT_EQ(page.width < page.height, upright) << reader;
            const struct {
                double x, y;
                int quadrant;
            } corners[] = {{0.25, 0.25, c.topLeft}, {0.75, 0.25, c.topRight}, {0.25, 0.75, c.bottomLeft},
                           {0.75, 0.75, c.bottomRight}};
            for (const auto& corner : corners)
                EXPECT_TRUE(Near(page.At(corner.x, corner.y), velmora::test::QuadrantColour(corner.quadrant)))
                    << reader << " at " << corner.x << ", " << corner.y << " expected quadrant " << corner.quadrant;
        }
        if (fs::path(c.name).extension() == ".jpg") {
            // The image stream's own bytes, as pdfimages writes a DCT stream out.
            velmora::test::RunCommand("pdfimages -j " + pdf + " " + velmora::test::ShellQuote(stem + "-image"));
            EXPECT_EQ(velmora::test::ReadFileBytes(stem + "-image-000.jpg"),
                      velmora::test::ReadFileBytes((photos / c.name).string()));
        }
    }
}

TEST(FileManagerBuildTest, TheLauncherBuildsOnePdfPerChosenFile)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "scans from 'camera'";
    fs::create_directories(files);
    const std::vector<std::string> names = {"a b.png", "-dash.png"};
    for (const std::string& name : names) {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);
        ASSERT_TRUE(image.SaveFile((files / name).string(), wxBITMAP_TYPE_PNG));
    }

    std::vector<std::string> chosen;
    for (const std::string& name : names) chosen.push_back((files / name).string());
    const pid_t launcher = SpawnLauncher(dir.path(), chosen, dir.path());
    ASSERT_GT(launcher, 0);

    ASSERT_NO_FATAL_FAILURE(ExpectEndedHavingMade(launcher, {files / "a b.pdf", files / "-dash.pdf"}));
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("velmora-request"), std::string::npos);
}

// Both actions, each with a fresh profile's defaults, while the launcher's private
// folders and the working folder lie elsewhere: every PDF lands beside the person's
// files, named after each file or, for all in one, after their folder. After each
// action every file under the test's folder is listed: besides what the program keeps
// in its own settings folder, nothing lands, and nothing goes or changes, anywhere else.
TEST(FileManagerBuildTest, BothActionsWriteBesideThePersonsFilesAndNowhereElse)
{
    velmora::test::TempDir dir;
    const fs::path photos = dir / "photos", runtime = dir / "runtime", temporary = dir / "tmp", working = dir / "working";
    for (const fs::path& folder : {photos, runtime, temporary, working}) fs::create_directories(folder);
    std::vector<std::string> chosen, expected;
    for (const char* name : {"p0.png", "p1.png", "p2.png"}) {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 40, 160, 40);
        ASSERT_TRUE(image.SaveFile((photos / name).string(), wxBITMAP_TYPE_PNG));
        chosen.push_back((photos / name).string());
        expected.push_back(fs::relative(photos / name, dir.path()).string());
    }
    // The person's own hidden files, named like leftovers of a program: of another's
    // temporary or backup, and near misses of this program's own temporaries (its
    // prefix and exactly six letters or digits), which a build may sweep away when
    // abandoned. None is of that form, so all stay as they are.
    const std::vector<std::string> ownHidden = {".photos.pdf.Ab12Cd", ".p0.pdf.backup", ".velmora-tmp",
                                                ".velmora-tmp-Ab12C", ".velmora-tmp-Ab12Cd7"};
    auto ownText = [](const std::string& name) { return "mine: " + name; };
    for (const std::string& name : ownHidden) {
        std::ofstream(photos / name, std::ios::binary) << ownText(name);
        expected.push_back(fs::relative(photos / name, dir.path()).string());
    }
    struct Case {
        const char* action;
        std::vector<std::string> made;  // relative to `dir`
    };
    const Case cases[] = {
        {"one-to-one", {"photos/p0.pdf", "photos/p1.pdf", "photos/p2.pdf"}},
        {"all-to-one", {"photos/photos.pdf"}},
    };
    std::vector<fs::path> settingsFolders;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const fs::path home = dir / (std::string("home-") + c.action);
        fs::create_directories(home);
        // What the program keeps for itself: its settings.
        settingsFolders.push_back(home / "config" / CVelmoraApp::kRegistryKey);
        std::vector<std::string> arguments = {c.action, "--"};
        arguments.insert(arguments.end(), chosen.begin(), chosen.end());
        const pid_t launcher = velmora::test::SpawnInHome(
            VELMORA_FILE_ACTION, arguments, home, working,
            {"XDG_RUNTIME_DIR=" + runtime.string(), "TMPDIR=" + temporary.string()});
        ASSERT_GT(launcher, 0);
        std::vector<fs::path> made;
        for (const std::string& pdf : c.made) made.push_back(dir / pdf);
        ASSERT_NO_FATAL_FAILURE(ExpectEndedHavingMade(launcher, made));
        expected.insert(expected.end(), c.made.begin(), c.made.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(velmora::test::FilesUnder(dir.path(), settingsFolders), expected);
        for (const std::string& name : ownHidden) {
            std::ifstream in(photos / name, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ownText(name)) << name;
        }
        for (const fs::path& folder : {runtime, temporary, working}) EXPECT_TRUE(fs::is_empty(folder)) << folder;
    }
}

// Two builds into one folder under one name, the second started while the first still
// writes: each output takes a name no file has when it is placed, so both PDFs stay
// (the default choice for an existing file is an automatic new name).
TEST(FileManagerBuildTest, TwoBuildsIntoOneFolderKeepBothPdfs)
{
    velmora::test::TempDir dir;
    const fs::path photos = dir / "photos";
    fs::create_directories(photos);
    std::vector<std::string> chosen;
    wxImage image(700, 700);
    unsigned seed = 7;
    for (unsigned char* p = image.GetData(); p < image.GetData() + 700 * 700 * 3; ++p)
        *p = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16);
    for (int i = 0; i < 12; ++i) {
        const fs::path name = photos / std::string("p").append(std::to_string(i)).append(".png");
        ASSERT_TRUE(image.SaveFile(name.string(), wxBITMAP_TYPE_PNG));
        chosen.push_back(name.string());
    }
    auto start = [&](const std::string& home, const std::vector<std::string>& files) {
        fs::create_directories(dir / home);
        std::vector<std::string> arguments = {"all-to-one", "--"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        return velmora::test::SpawnInHome(VELMORA_FILE_ACTION, arguments, dir / home, dir.path());
    };
    const pid_t all = start("home-all", chosen);
    ASSERT_GT(all, 0);
    velmora::test::Settle(1000);
    const pid_t one = start("home-one", {chosen.front()});
    ASSERT_GT(one, 0);
    for (pid_t launcher : {one, all}) {
        int status = -1;
        ASSERT_TRUE(velmora::test::WaitForExit(launcher, &status, 120000)) << "a build did not end";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ASSERT_EQ(velmora::test::PdfsUnder(photos), (std::vector<std::string>{"photos (1).pdf", "photos.pdf"}));
    std::vector<int> pages;
    for (const char* pdf : {"photos.pdf", "photos (1).pdf"}) {
        int checked = -1;
        velmora::test::RunCommand("qpdf --check " + velmora::test::ShellQuote((photos / pdf).string()) + " >/dev/null",
                                  &checked);
        EXPECT_EQ(checked, 0) << pdf;
        pages.push_back(std::stoi(
            velmora::test::RunCommand("qpdf --show-npages " + velmora::test::ShellQuote((photos / pdf).string()))));
    }
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<int>{1, 12}));
}

// Started from a file manager there is no terminal: what the launcher leaves out is
// said in a window on the person's display, which stays until they answer it.
TEST(FileManagerBuildTest, AFileLeftOutIsNamedInAWindowThePersonAnswers)
{
    velmora::test::TempDir dir;
    const pid_t launcher = SpawnLauncher(dir.path(), {"sftp://server/scan.png"}, dir.path());
    ASSERT_GT(launcher, 0);
    auto messageShown = [] { return velmora::test::WindowShown("Velmora PDF Manager"); };
    int status = -1;
    auto ended = [&] { return waitpid(launcher, &status, WNOHANG) == launcher; };
    bool shown = false;
    bool endedEarly = false;
    velmora::test::WaitUntil([&] {
        endedEarly = ended();
        shown = !endedEarly && messageShown();
        return shown || endedEarly;
    }, 30000);
    EXPECT_TRUE(shown) << (endedEarly ? "the launcher ended without a word" : "no message window");
    if (!endedEarly) {
        // Enter answers the message; the launcher then ends: there is nothing to build.
        velmora::test::Settle(300);
        velmora::test::UserInput in;
        const bool done = velmora::test::WaitForExit(launcher, &status, 20000, [&] {
            in.Key(WXK_RETURN);
            velmora::test::Settle(200);
        });
        ASSERT_TRUE(done) << "the message window did not go";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_FALSE(messageShown());
}

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits until the launcher has ended, answering with Enter each message captioned
// `caption` (once the window manager has given it the focus); never Enter elsewhere,
// which would press the progress window's Pause. Whether such a message was shown.
bool EndAnswering(pid_t launcher, const std::string& caption, int* status)
{
    velmora::test::UserInput in;
    bool shown = false;
    int ticks = 0;
    const bool ended = velmora::test::WaitForExit(launcher, status, 90000, [&] {
        if (!velmora::test::WindowShown(caption)) return;
        shown = true;
        if (++ticks % 20 == 0) in.Key(WXK_RETURN);
    });
    EXPECT_TRUE(ended) << "the launcher or the program did not end";
    return shown;
}

// A chosen file that cannot be loaded (cut short) is skipped without a question, as the
// default setting says; but the build's end says so and its exit status is a failure's,
// so the launcher reports no success. The other files are built; no file changes.
TEST(FileManagerBuildTest, AFileThatCannotBeLoadedIsToldAtTheEndAndTheBuildFails)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    fs::create_directories(files);
    std::vector<std::string> chosen, bytes;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 40, 40, 200);
        ASSERT_TRUE(image.SaveFile((files / name).string(), wxBITMAP_TYPE_PNG));
        chosen.push_back((files / name).string());
    }
    fs::resize_file(files / "b.png", fs::file_size(files / "b.png") / 2);
    for (const std::string& file : chosen) bytes.push_back(Bytes(file));

    const pid_t launcher = SpawnLauncher(dir.path(), chosen, dir.path());
    ASSERT_GT(launcher, 0);
    int status = -1;
    EXPECT_TRUE(EndAnswering(launcher, "Building...", &status)) << "no word at the end of the build";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(velmora::test::PdfsUnder(files), (std::vector<std::string>{"a.pdf", "c.pdf"}));
    for (const char* pdf : {"a.pdf", "c.pdf"}) {
        int checked = -1;
        velmora::test::RunCommand("qpdf --check " + velmora::test::ShellQuote((files / pdf).string()) + " >/dev/null",
                                  &checked);
        EXPECT_EQ(checked, 0) << pdf;
    }
    for (std::size_t i = 0; i < chosen.size(); ++i) EXPECT_EQ(Bytes(chosen[i]), bytes[i]) << chosen[i];
}

// Chosen files in a folder a normal user may not write into (mode 0555): the build
// stops with its message, nothing is written anywhere but the program's own settings,
// and the launcher reports a failure.
TEST(FileManagerBuildTest, AFolderThatTakesNoNewFileStopsTheBuildAndFails)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    fs::create_directories(files);
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), 200, 200, 40);
    ASSERT_TRUE(image.SaveFile((files / "a.png").string(), wxBITMAP_TYPE_PNG));
    const std::string picture = Bytes(files / "a.png");
    std::vector<std::string> program = {VELMORA_FILE_ACTION};
    velmora::test::TempDir copies;  // the programs, where the build folder is out of the user's reach
    if (geteuid() == 0) {
        const std::string id = std::to_string(velmora::test::kNormalUser);
        int owned = -1;
        velmora::test::RunCommand("chown -R " + id + ":" + id + " " + velmora::test::ShellQuote(dir.path().string()),
                                  &owned);
        ASSERT_EQ(owned, 0) << "the test's folder could not be given to uid " << id;
        std::string why;
        const std::vector<std::string> runnable =
            velmora::test::ProgramsForNormalUser({VELMORA_FILE_ACTION, VELMORA_PROGRAM}, copies.path(), why);
        ASSERT_FALSE(runnable.empty()) << why;
        program = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--", runnable.front()};
    }
    fs::permissions(files, fs::perms(0555));
    std::vector<std::string> arguments(program.begin() + 1, program.end());
    for (const char* argument : {"one-to-one", "--"}) arguments.push_back(argument);
    arguments.push_back((files / "a.png").string());
    const pid_t launcher = velmora::test::SpawnInHome(program.front(), arguments, dir.path(), dir.path());
    ASSERT_GT(launcher, 0);
    int status = -1;
    EXPECT_TRUE(EndAnswering(launcher, "Building ", &status)) << "no message that the PDF file cannot be made";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    fs::permissions(files, fs::perms(0755));
    EXPECT_EQ(velmora::test::FilesUnder(dir.path(), {dir / "config" / CVelmoraApp::kRegistryKey}),
              std::vector<std::string>{"files/a.png"});
    EXPECT_EQ(Bytes(files / "a.png"), picture);
}

}  // namespace
