/*
 * Tests the engine's checks before a build starts and how the tool pages hand their sources to a
 * run. `ChecksFixture` pairs a temporary folder with a fake build and its settings. `Check` makes
 * a new `CPDFBuildingDlg` on every call, so settings and fake state changed between calls are read
 * afresh. Tests that call `OnInitDialog` start a real run and wait on the fake view for its end
 * before reading ranges or messages. The last test drives the merger and remover preparations on
 * engines that are given only a view.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EngineFakes.h"
#include "ToolFakes.h"
#include "engine/RunTexts.h"
#include "platform/GioShell.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

using test::FakeBuild;
using test::TempDir;
using test::Wx;

// The build writes into a set folder.
void Change(SettingsPagesValues& settings, const wxString& folder)
{
    settings.general.pathOption = 1;
    settings.general.path = folder;
}

// Writes exactly `size` bytes, so the free-space test can compare the source's size with the free
// bytes to the byte.
void WriteBytes(const std::filesystem::path& path, std::size_t size)
{
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

struct ChecksFixture : ::testing::Test {
    TempDir dir;
    FakeBuild build;
    SettingsPagesValues settings;

    // Runs only `RunPreBuildChecks` on a fresh engine; no run is started and nothing is written.
    bool Check(int allItems = 1)
    {
        CPDFBuildingDlg engine(build.Services(), settings);
        engine.SetAllFiles(allItems);
        return engine.RunPreBuildChecks();
    }
    // Expects exactly one message, and returns a static empty one when there is none, so the
    // caller's field checks fail instead of reading from an empty vector.
    const test::ShownMessage& OnlyMessage()
    {
        EXPECT_EQ(build.view.messages.size(), 1u);
        static const test::ShownMessage none{};
        return build.view.messages.empty() ? none : build.view.messages.back();
    }
};

TEST_F(ChecksFixture, NothingToBuildSaysSoBySelection)
{
    WriteBytes(dir / "a.txt", 200);
    build.source.Add(dir / "a.txt", /*selected=*/true);
    // The single item is a text file, so the checks end with "no files converted" rather than
    // asking for sources.
    EXPECT_FALSE(Check(0));
    EXPECT_EQ(OnlyMessage().text, texts::kNoFilesConverted);  // one item offered, none taken

    // A build with no sources at all gets the select-sources warning instead, with the caption
    // "Building...".
    FakeBuild empty;
    CPDFBuildingDlg engine(empty.Services(), settings);
    engine.SetAllFiles(0);
    EXPECT_FALSE(engine.RunPreBuildChecks());
    EXPECT_EQ(empty.view.messages.at(0).text, texts::kSelectSources);
    EXPECT_EQ(empty.view.messages.at(0).icon, MessageIcon::Warning);
    EXPECT_EQ(empty.view.messages.at(0).caption, "Building...");
}

// Files of other types, and names without an extension, are no sources.
TEST_F(ChecksFixture, UnsupportedFilesAreNotSources)
{
    WriteBytes(dir / "notes.txt", 500);
    WriteBytes(dir / "noextension", 500);
    build.source.Add(dir / "notes.txt");
    build.source.Add(dir / "noextension");
    // Both files are refused before the run, and the message is information, not a warning.
    EXPECT_FALSE(Check());
    EXPECT_EQ(OnlyMessage().text, texts::kNoFilesConverted);
    EXPECT_EQ(OnlyMessage().icon, MessageIcon::Information);
}

TEST_F(ChecksFixture, AcceptedByTheListFilter)
{
    WriteBytes(dir / "a.JPG", 100);
    WriteBytes(dir / "b.png", 100);
    build.source.Add(dir / "a.JPG");
    build.source.Add(dir / "b.png");
    // The filter lists extensions separated by spaces. "a.JPG" passes it although its case differs
    // and "b.png" does not, so the file bar's range is 1.
    build.source.accepted = ".jpg .jpeg ";
    CPDFBuildingDlg engine(build.Services(), settings);
    ASSERT_TRUE(engine.OnInitDialog());
    EXPECT_TRUE(build.view.WaitForEnd());
    EXPECT_EQ(build.view.ranges.at(ids::build::kFileBar), 1);  // the run's file bar counts its sources
}

TEST_F(ChecksFixture, RequestsFromTheFileManagerKeepEveryTypeAndSize)
{
    WriteBytes(dir / "a.png", 500);
    WriteBytes(dir / "b.pdf", 500);
    // The filter allows only ".jpg", yet with `shell` set and a file-manager launch mode the PNG
    // and the PDF both count.
    build.source.Add(dir / "a.png", true, "0", 0);
    build.source.Add(dir / "b.pdf", true, "0", 0);
    build.source.accepted = ".jpg ";
    build.source.shell = true;
    build.mainWindow.launchMode = ids::launch::kExplorerAllToOne;
    CPDFBuildingDlg engine(build.Services(), settings);
    ASSERT_TRUE(engine.OnInitDialog());
    EXPECT_TRUE(build.view.WaitForEnd());
    EXPECT_EQ(build.view.ranges.at(ids::build::kFileBar), 2);
}

// The session's task limit reached when the checks have passed: the build that gets no
// thread says so and writes nothing, and the program goes on. Tried in a child process
// of its own, whose user (nobody, when the test runs as root, whom no limit binds) may
// then have no more threads.
TEST_F(ChecksFixture, ABuildThatGetsNoThreadSaysSoAndWritesNothing)
{
    const std::filesystem::path out = dir / "out";
    std::filesystem::create_directory(out);
    WriteBytes(dir / "a.jpg", 200);
    build.source.Add(dir / "a.jpg");
    Change(settings, Wx(out));
    // The folders and the source are opened to everyone, so the child can still read and write
    // them after it drops to nobody.
    for (const std::filesystem::path& path : {dir.path(), out, dir / "a.jpg"})
        std::filesystem::permissions(path, std::filesystem::perms::all);
    // The thread limit is set in a child, because setting it in the test process would bind every
    // later test.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // Root is given up first, since no process limit binds root. The group goes before the
        // user, because `setgid` fails once root is gone.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
        // Soft and hard limits of one task leave the user no room for the engine's worker thread.
        const rlimit none{1, 1};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0)
            ::_exit(3);
        CPDFBuildingDlg engine(build.Services(), settings);
        engine.SetAllFiles(1);
        try {
            // Every outcome leaves through `_exit`, so the forked copy never returns into gtest or
            // runs its exit handlers.
            if (engine.OnInitDialog())
                ::_exit(1);
        } catch (const std::exception&) {
            ::_exit(4);  // the child never goes back into the test program
        }
        const bool told = build.view.messages.size() == 1 &&
                          build.view.messages[0].text.Contains("The build could not start: the system gives the "
                                                               "program no more threads") &&
                          build.view.messages[0].icon == MessageIcon::Stop;
        ::_exit(told ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that did not exit normally was killed by a signal, which `WTERMSIG` then names.
    ASSERT_TRUE(WIFEXITED(status)) << "the build ended the program (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it started, 2: no message said why not, 3: no limit could be set, "
                                       "4: the failure escaped the build";
    // Whatever the child's outcome, the set folder must stay empty.
    EXPECT_TRUE(std::filesystem::is_empty(out));
}

TEST_F(ChecksFixture, AMissingDestinationFolderIsMeasuredOnItsMountAndReportedByTheBegin)
{
    WriteBytes(dir / "a.jpg", 200);
    build.source.Add(dir / "a.jpg");
    // Two levels are missing. The real `GioShell` measures free space, so the checks pass and the
    // failure must come from the run's begin.
    Change(settings, Wx(dir / "missing" / "deeper"));
    GioShell shell;
    BuildServices services = build.Services();
    services.shell = &shell;
    CPDFBuildingDlg engine(services, settings);
    engine.SetAllFiles(1);
    ASSERT_TRUE(engine.OnInitDialog()) << build.view.messages.at(0).text;
    ASSERT_TRUE(build.view.WaitForEnd());
    ASSERT_FALSE(build.view.messages.empty());
    // The message names the cause: the folder, not a file in the way.
    EXPECT_TRUE(build.view.messages.front().text.Contains("Its folder does not exist."))
        << build.view.messages.front().text;
    // The run must not create the missing folders on its way.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(ChecksFixture, FreeSpaceMustExceedWhatTheSourcesTake)
{
    WriteBytes(dir / "a.jpg", 1536);
    build.source.Add(dir / "a.jpg");
    // A fake mount holds the destination, and its free bytes are set directly. The source takes
    // 1536 bytes and the free space must be strictly larger. At 1536 free the shortfall shows as 0
    // bytes, at 512 it is 1024 bytes, shown as "1.00 KB", and at 1537 the check passes.
    build.shell.mounts.push_back(MountInfo{"USB", "/media/usb", "Removable Disk", "", 0, 0});
    Change(settings, "/media/usb/out");
    build.shell.freeBytes = 1536;
    EXPECT_FALSE(Check());
    EXPECT_EQ(OnlyMessage().text, "Free space on disk /media/usb is not enough, please free at least 0 bytes on the disk.");

    build.view.messages.clear();
    build.shell.freeBytes = 512;
    EXPECT_FALSE(Check());
    EXPECT_EQ(OnlyMessage().text, "Free space on disk /media/usb is not enough, please free at least 1.00 KB on the disk.");
    EXPECT_EQ(OnlyMessage().icon, MessageIcon::Warning);

    build.view.messages.clear();
    build.shell.freeBytes = 1537;
    EXPECT_TRUE(Check());
}

TEST_F(ChecksFixture, AllToOneDestinationThatIsASourcePdf)
{
    WriteBytes(dir / "book.pdf", 500);
    WriteBytes(dir / "a.jpg", 500);
    build.source.Add(dir / "a.jpg");
    build.source.Add(dir / "book.pdf");
    settings.general.buildMode = 1;
    settings.general.name = "book";
    settings.general.pathOption = 1;
    // The path adds "." and a trailing separator, so the check must compare folders rather than
    // path texts.
    settings.general.path = Wx(dir.path() / "." / "");  // same folder, other text
    for (int option : {0, 1, 2, 3}) {
        build.view.messages.clear();
        settings.general.existingFileOption = option;
        // Options 1 and 3 are refused and 0 and 2 pass. In the policy tests these are overwrite
        // and ask, which could end up writing over `book.pdf`.
        const bool refused = option == 1 || option == 3;
        EXPECT_EQ(Check(), !refused) << option;
        if (refused)
            EXPECT_EQ(OnlyMessage().text, texts::kDestinationIsSource);
    }
    // a name that differs only by case is another file on Linux
    settings.general.name = "Book";
    settings.general.existingFileOption = 1;
    EXPECT_TRUE(Check());
}

TEST_F(ChecksFixture, ASourceGoneSinceItWasListedStopsTheBuild)
{
    WriteBytes(dir / "a.jpg", 500);
    WriteBytes(dir / "gone.jpg", 500);
    build.source.Add(dir / "a.jpg");
    build.source.Add(dir / "gone.jpg");
    // The source is removed after it was listed, so the message names the path that can no longer
    // be reached.
    std::filesystem::remove(dir / "gone.jpg");
    EXPECT_FALSE(Check());
    EXPECT_EQ(OnlyMessage().text, "Can't access source file \n\"" + Wx(dir / "gone.jpg") +
                                      "\",\nplease remove it from source file list.");
}

TEST_F(ChecksFixture, MarginsThatLeaveNoRoomAreRefusedBeforeTheRun)
{
    WriteBytes(dir / "a.jpg", 500);
    build.source.Add(dir / "a.jpg");
    settings.pageOptions.standardIndex = 5;  // A4
    settings.pageOptions.unitIndex = 1;
    // Left and right margins together wider than an A4 page leave no room for content.
    settings.pageOptions.marginLeft = 300;
    settings.pageOptions.marginRight = 300;
    EXPECT_FALSE(Check());
    EXPECT_EQ(OnlyMessage().text, texts::kMarginsTooLarge);

    // the automatic size has no cells to fit
    build.view.messages.clear();
    // With the automatic size the same margins pass, since there is no fixed page to fit.
    settings.pageOptions.standardIndex = 0;
    EXPECT_TRUE(Check());
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST(ToolSources, TakeTheListedOrSelectedPdfsWithoutFilters)
{
    test::FakeRunView buildView;
    // Only the view is given; the other four services are null, and the tool's messages go to the
    // page's own view.
    BuildServices services{&buildView, nullptr, nullptr, nullptr, nullptr};
    test::FakeMergerPage page;
    // A PDF and a text file with a nonzero size. Index 1, the text file, is the only selected
    // item.
    page.items = {SourceItem{"/a.pdf", "a.pdf", 0, "0"}, SourceItem{"/b.txt", "b.txt", 5, "0"}};
    page.selected = {1};
    test::FakeRunView& view = page.View();  // the tool's messages go to its progress dialog

    // The run's file bar counts the sources the driver got.
    CPDFBuildingDlg all(services, SettingsPagesValues());
    // With every item taken and no type filter, the merger gets both, so its file bar's range is
    // 2.
    EXPECT_EQ(page.PrepareOn(all, &CPDFBuildingDlg::PrepareMergerSources), 1);
    all.RunFileMerger();
    EXPECT_EQ(view.ranges.at(ids::toolprogress::kMerger.fileBar), 2);

    view.Reset();
    CPDFBuildingDlg selected(services, SettingsPagesValues());
    // `false` takes only the selection, so the bar counts one source.
    EXPECT_EQ(page.PrepareOn(selected, &CPDFBuildingDlg::PrepareMergerSources, false), 1);
    selected.RunFileMerger();
    EXPECT_EQ(view.ranges.at(ids::toolprogress::kMerger.fileBar), 1);
    view.Reset();

    // the merger says when nothing is selected; the other tools leave it to their drivers
    page.selected.clear();
    CPDFBuildingDlg none(services, SettingsPagesValues());
    // An empty selection makes the merger preparation return 0 with the select-sources message.
    // The remover returns 1 and adds no message.
    EXPECT_EQ(page.PrepareOn(none, &CPDFBuildingDlg::PrepareMergerSources, false), 0);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].text, texts::kSelectSources);
    EXPECT_EQ(page.PrepareOn(none, &CPDFBuildingDlg::PrepareRemoverSources, false), 1);
    EXPECT_EQ(view.messages.size(), 1u);
}

}  // namespace
}  // namespace velmora
