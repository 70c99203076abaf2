// Existing destinations, questions during a run, pause and cancel, and the end of a run.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "BuildRunFixture.h"
#include "browser/CBuildingDlg.h"
#include "engine/RunTexts.h"
#include "fixtures/Fixtures.h"
#include "resources/ids.h"
#include "support/DiskSyncProbe.h"

namespace velmora {
namespace {

using namespace test;

void Garbage(const fs::path& path) { std::ofstream(path, std::ios::binary) << std::string(300, 'z'); }

class BuildPolicy : public BuildRun {
protected:
    void ExistingPolicy(int option)
    {
        Change(pages.GetGeneralPage(), [&](GeneralValues& v) { v.existingFileOption = option; });
    }
    void Existing(const std::string& name, const std::string& content = "old")
    {
        std::ofstream(dir / name) << content;
    }
};

TEST_F(BuildPolicy, AutoRenameCountsFromTheNameAsFirstGiven)
{
    Image("x.png");
    Existing("x.pdf");
    Existing("x (1).pdf");
    ExistingPolicy(0);
    ASSERT_TRUE(Run());
    EXPECT_EQ(PdfPageCount(dir / "x (2).pdf"), 1);
    EXPECT_EQ(ReadAll(dir / "x.pdf"), "old");
    EXPECT_EQ(ReadAll(dir / "x (1).pdf"), "old");
}

TEST_F(BuildPolicy, OverwriteReplacesAndSkipLeavesExistingFiles)
{
    Image("x.png");
    Image("y.png");
    Existing("x.pdf");
    ExistingPolicy(1);
    ASSERT_TRUE(Run());
    EXPECT_EQ(PdfPageCount(dir / "x.pdf"), 1);

    Existing("x.pdf");
    fs::remove(dir / "y.pdf");
    ExistingPolicy(2);
    build.view.Reset();
    ASSERT_TRUE(Run());
    EXPECT_EQ(ReadAll(dir / "x.pdf"), "old");
    EXPECT_EQ(PdfPageCount(dir / "y.pdf"), 1);
    EXPECT_EQ(LastMessage(), texts::kBuildComplete);
}

TEST_F(BuildPolicy, AllToOneSkippingAnExistingDestinationBuildsNothing)
{
    AllToOne();
    Image("a.png");
    Image("b.png");
    Existing("book.pdf");
    ExistingPolicy(2);
    ASSERT_TRUE(Run());
    EXPECT_EQ(ReadAll(dir / "book.pdf"), "old");
    EXPECT_EQ(LastMessage(), wxString(texts::kDestinationSkipped) + "\n" + texts::kNoFilesConverted);
}

TEST_F(BuildPolicy, AskingOnceAnswersTheRestOfTheRun)
{
    Image("a.png");
    Image("b.png");
    Image("c.png");
    Existing("a.pdf");
    Existing("b.pdf");
    Existing("c.pdf");
    ExistingPolicy(3);
    // a new name for a, then "skip" for b, which answers c as well
    build.view.newNameAnswers = {NewNameAnswer{true, kAskNewName, "renamed"}, NewNameAnswer{true, kSkip, ""}};
    ASSERT_TRUE(Run());
    EXPECT_EQ(PdfPageCount(dir / "renamed.pdf"), 1);
    EXPECT_EQ(ReadAll(dir / "b.pdf"), "old");
    EXPECT_EQ(ReadAll(dir / "c.pdf"), "old");
    ASSERT_EQ(build.view.nameRequests.size(), 2u);
    EXPECT_EQ(build.view.nameRequests[0].shownText, "a.pdf");
    EXPECT_TRUE(build.view.nameRequests[0].overwriteUnavailable);  // the list accepts PDF
    EXPECT_EQ(build.view.nameRequests[1].newName, "renamed");     // the dialog keeps its last values
}

// The question for a new name cancelled for one of the outputs: the others are built,
// and the end says that one was not written, not that the build was a success.
TEST_F(BuildPolicy, ACancelledNewNameQuestionEndsWithoutSuccess)
{
    Image("a.png");
    Image("b.png");
    Existing("a.pdf");
    ExistingPolicy(3);
    build.view.newNameAnswers = {NewNameAnswer{}};
    ASSERT_TRUE(Run());
    EXPECT_EQ(ReadAll(dir / "a.pdf"), "old");
    EXPECT_EQ(PdfPageCount(dir / "b.pdf"), 1);
    EXPECT_EQ(LastMessage(), wxString::Format(texts::kBuildNamesNotGiven, 1, 2, 1));
}

// Another file takes the output's name after the choice was made (the name was free
// then) and before the output is placed: the choice is applied again, and only
// "overwrite" replaces that file.
TEST_F(BuildPolicy, ANameTakenWhileTheOutputIsWrittenIsReplacedOnlyByOverwrite)
{
    struct Case {
        int policy;
        std::vector<NewNameAnswer> answers;
        const char* placedAs;  // where the built PDF lands
        bool success;
    };
    const Case cases[] = {
        {kAutoRename, {}, "x (1).pdf", true},
        {kOverwrite, {}, "x.pdf", true},
        {kSkip, {}, nullptr, false},
        {kAskNewName, {NewNameAnswer{true, kAskNewName, "mine"}}, "mine.pdf", true},
        {kAskNewName, {}, nullptr, false},  // the question cancelled: a skip
    };
    const std::string other = "another program's file\n";
    Image("x.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        for (const char* name : {"x.pdf", "x (1).pdf", "mine.pdf"})
            fs::remove(dir / name);
        build.view.Reset();
        build.view.newNameAnswers.assign(c.answers.begin(), c.answers.end());
        ExistingPolicy(c.policy);
        DiskSyncProbe probe;
        bool taken = false;
        probe.OnFileSync([&] {
            if (!std::exchange(taken, true))
                Existing("x.pdf", other);
        });
        ASSERT_TRUE(Run());
        ASSERT_TRUE(taken);
        std::set<std::string> pdfs;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().extension() == ".pdf" || entry.path().filename().string().find(".velmora") == 0)
                pdfs.insert(entry.path().filename().string());
        std::set<std::string> expected{"x.pdf"};
        if (c.placedAs)
            expected.insert(c.placedAs);
        EXPECT_EQ(pdfs, expected);
        if (c.policy == kOverwrite)
            EXPECT_EQ(PdfPageCount(dir / "x.pdf"), 1);
        else
            EXPECT_EQ(ReadAll(dir / "x.pdf"), other);
        if (c.placedAs)
            EXPECT_EQ(PdfPageCount(dir / c.placedAs), 1) << Messages();
        if (c.policy == kAskNewName) {
            ASSERT_EQ(build.view.nameRequests.size(), 1u);
            EXPECT_EQ(build.view.nameRequests[0].shownText, "x.pdf");
        }
        if (c.success) {
            EXPECT_EQ(LastMessage(), texts::kBuildComplete) << Messages();
        } else {
            ASSERT_EQ(build.view.messages.size(), 2u) << Messages();
            EXPECT_EQ(build.view.messages[0].text, texts::kDestinationSkipped);
            EXPECT_EQ(LastMessage(), wxString::Format(texts::kBuildNotComplete, 0, 1));
        }
    }
}

// A destination folder that is not there (a set folder removed since, or a name with
// folders that were never made) is named as the cause, and nothing is written anywhere.
TEST_F(BuildPolicy, ADestinationInAMissingFolderSaysTheFolderDoesNotExist)
{
    Image("a.png");
    fs::create_directory(dir / "gone");
    const struct {
        const char* what;
        int pathOption;
        wxString folder;
        wxString name;
        wxString destination;
    } cases[] = {
        {"a set folder removed since", 1, Wx(dir / "gone"), "book", Wx(dir / "gone" / "book.pdf")},
        {"folders in the name", 0, wxString(), "missing/sub/out", Wx(dir / "missing" / "sub" / "out.pdf")},
    };
    fs::remove(dir / "gone");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build.view.Reset();
        Change(pages.GetGeneralPage(), [&](GeneralValues& v) {
            v.buildMode = 1;
            v.pathOption = c.pathOption;
            v.path = c.folder;
            v.name = c.name;
        });
        ASSERT_TRUE(Run());
        ASSERT_FALSE(build.view.messages.empty());
        EXPECT_EQ(build.view.messages[0].text, wxString::Format(texts::kDestinationFolderMissing, c.destination));
        EXPECT_EQ(build.view.messages[0].caption, texts::kBeginFailedCaption);
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"a.png"});
    }
}

TEST_F(BuildPolicy, OverwriteNeverReplacesASourcePdf)
{
    WritePdf((dir / "doc.pdf").string());
    build.source.Add(dir / "doc.pdf");
    const std::string before = ReadAll(dir / "doc.pdf");
    ExistingPolicy(1);
    ASSERT_TRUE(Run());  // the name dialog is cancelled
    ASSERT_EQ(build.view.nameRequests.size(), 1u);
    EXPECT_EQ(build.view.nameRequests[0].shownText, "doc.pdf");
    EXPECT_TRUE(build.view.nameRequests[0].overwriteUnavailable);
    EXPECT_EQ(ReadAll(dir / "doc.pdf"), before);
}

TEST_F(BuildPolicy, CancellingTheNameDialogSkipsThatDestination)
{
    Image("a.png");
    Image("b.png");
    Existing("a.pdf");
    ExistingPolicy(3);
    ASSERT_TRUE(Run());  // no scripted answer: cancelled
    EXPECT_EQ(ReadAll(dir / "a.pdf"), "old");
    EXPECT_EQ(PdfPageCount(dir / "b.pdf"), 1);
}

TEST_F(BuildPolicy, NamesAfterTheSetNameInTheSetFolder)
{
    fs::create_directory(dir / "out");
    Image("a.png");
    Change(pages.GetGeneralPage(), [&](GeneralValues& v) {
        v.nameOption = 1;
        v.name = "set";
        v.pathOption = 1;
        v.path = Wx(dir / "out");
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(PdfPageCount(dir / "out" / "set_a.pdf"), 1);
    EXPECT_EQ(build.source.refreshes, 0);  // the list shows another folder
}

TEST_F(BuildPolicy, UnreadableFilesAskAndTheCheckBoxAnswersTheRest)
{
    AllToOne();
    Garbage(dir / "bad1.jpg");
    build.source.Add(dir / "bad1.jpg");
    Image("good.png");
    Garbage(dir / "bad2.png");
    build.source.Add(dir / "bad2.png");
    Garbage(dir / "bad3.gif");
    build.source.Add(dir / "bad3.gif");
    build.view.checkBoxAnswers = {CheckBoxAnswer{true, false}, CheckBoxAnswer{true, true}};
    ASSERT_TRUE(Run());
    ASSERT_EQ(build.view.questions.size(), 2u);
    EXPECT_EQ(build.view.questions[0], MakeRunPromptText(RunPrompt::BuildFile, "bad1.jpg"));
    EXPECT_EQ(build.view.questions[1], MakeRunPromptText(RunPrompt::BuildFile, "bad2.png"));
    EXPECT_EQ(PdfPageCount(dir / "book.pdf"), 1);
    EXPECT_EQ(build.view.texts[ids::build::kFileCount], "1/4");  // converted over accepted
    // The files the person let go are no success: the end says how many were left out.
    EXPECT_EQ(LastMessage(), wxString::Format(texts::kBuildLeftOut, 1, 4, 3));
}

TEST_F(BuildPolicy, AnsweringNoCancelsTheRun)
{
    Garbage(dir / "bad.jpg");
    build.source.Add(dir / "bad.jpg");
    Image("good.png");
    build.view.checkBoxAnswers = {CheckBoxAnswer{false, false}};
    ASSERT_TRUE(Run());
    EXPECT_FALSE(fs::exists(dir / "bad.pdf"));
    EXPECT_FALSE(fs::exists(dir / "good.pdf"));
    EXPECT_EQ(LastMessage(), texts::kBuildCancelled);
}

TEST_F(BuildPolicy, AnOutputWithoutPagesLeavesAnExistingDestinationAsItWas)
{
    AllToOne();
    Garbage(dir / "bad.jpg");
    build.source.Add(dir / "bad.jpg");
    Existing("book.pdf", "precious");
    ExistingPolicy(1);
    Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.skipUnsupportedFile = 1; });
    ASSERT_TRUE(Run());
    EXPECT_TRUE(build.view.questions.empty());
    EXPECT_EQ(ReadAll(dir / "book.pdf"), "precious");
    EXPECT_EQ(LastMessage(), texts::kNoFilesConverted);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".velmora"), std::string::npos) << entry.path();
}

TEST_F(BuildPolicy, PauseHoldsTheRunUntilContinue)
{
    Image("a.png");
    CPDFBuildingDlg engine(build.Services(), CopySettingsPages(pages));
    engine.OnPause();
    ASSERT_TRUE(engine.OnInitDialog());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(dir / "a.pdf"));
    EXPECT_EQ(build.view.endRuns, 0);
    engine.OnContinue();
    ASSERT_TRUE(build.view.WaitForEnd());
    EXPECT_EQ(PdfPageCount(dir / "a.pdf"), 1);
}

TEST_F(BuildPolicy, ASuspendPausesTheRunAndLetsTheSystemGoUntilContinue)
{
    Image("a.png");
    CPDFBuildingDlg engine(build.Services(), CopySettingsPages(pages));
    engine.OnPause();  // the worker waits at its first poll
    ASSERT_TRUE(engine.OnInitDialog());
    EXPECT_EQ(build.power.delaysHeld, 1);
    engine.OnSuspendNotice();
    EXPECT_TRUE(engine.GetRunControl().IsPaused());
    EXPECT_EQ(build.power.delaysHeld, 0);
    engine.OnContinue();
    EXPECT_EQ(build.power.delaysHeld, 1);
    ASSERT_TRUE(build.view.WaitForEnd());
    EXPECT_EQ(PdfPageCount(dir / "a.pdf"), 1);
    EXPECT_EQ(build.power.delaysHeld, 0);
}

TEST_F(BuildPolicy, CancelWhilePausedEndsTheRunWithoutOutput)
{
    Image("a.png");
    Existing("a.pdf", "precious");
    ExistingPolicy(1);
    CPDFBuildingDlg engine(build.Services(), CopySettingsPages(pages));
    engine.OnPause();
    ASSERT_TRUE(engine.OnInitDialog());
    engine.OnCancel();
    ASSERT_TRUE(build.view.WaitForEnd());
    EXPECT_EQ(ReadAll(dir / "a.pdf"), "precious");
    EXPECT_EQ(LastMessage(), texts::kBuildCancelled);
}

TEST_F(BuildPolicy, CancelMidRunStopsAtTheNextFile)
{
    AllToOne();
    for (int i = 0; i < 4; ++i)
        Image("p" + std::to_string(i) + ".png");
    CPDFBuildingDlg* running = nullptr;
    build.view.onFileProgress = [&](int position) {
        if (position == 2 && running)
            running->OnCancel();
    };
    CPDFBuildingDlg engine(build.Services(), CopySettingsPages(pages));
    running = &engine;
    ASSERT_TRUE(engine.OnInitDialog());
    ASSERT_TRUE(build.view.WaitForEnd());
    // the two files placed before the cancel are kept, complete
    EXPECT_EQ(PdfPageCount(dir / "book.pdf"), 2);
    EXPECT_TRUE(QpdfCheckPasses(dir / "book.pdf"));
    EXPECT_EQ(LastMessage(), texts::kBuildCancelled);
}

TEST_F(BuildPolicy, LogOffDuringARunCancelsItAndPowersOffAtTheEnd)
{
    Image("a.png");
    Image("b.png");
    CPDFBuildingDlg* running = nullptr;
    bool granted = true;
    int delaysWhileRunning = 0;
    build.view.onFileProgress = [&](int position) {
        if (position == 1 && running) {
            delaysWhileRunning = build.power.delaysHeld;  // the system waits for the run's end steps
            granted = running->OnQueryEndSession();
        }
    };
    CPDFBuildingDlg engine(build.Services(), CopySettingsPages(pages));
    running = &engine;
    ASSERT_TRUE(engine.OnInitDialog());
    ASSERT_TRUE(build.view.WaitForEnd());
    EXPECT_FALSE(granted);
    EXPECT_EQ(delaysWhileRunning, 1);
    EXPECT_EQ(build.power.delaysHeld, 0);
    EXPECT_EQ(build.power.powerOffCalls, 1);
    EXPECT_FALSE(fs::exists(dir / "b.pdf"));
    EXPECT_TRUE(engine.OnQueryEndSession());  // the run has ended
}

TEST_F(BuildPolicy, AfterTheRunTheResultOpensAndTheComputerSwitchesOff)
{
    AllToOne();
    Image("a.png");
    Change(pages.GetGeneralPage(), [](GeneralValues& v) {
        v.openPdfAutomatically = 1;
        v.turnPcOffAutomatically = 1;
    });
    ASSERT_TRUE(Run());
    ASSERT_EQ(build.shell.opened.size(), 1u);
    EXPECT_EQ(build.shell.opened[0], Wx(dir / "book.pdf"));
    EXPECT_EQ(build.power.powerOffCalls, 1);
    EXPECT_EQ(build.mainWindow.restores, 1);
}

TEST_F(BuildPolicy, TheResultOpenedIsTheLastDestinationAlsoWhenItExistedAndWasSkipped)
{
    Image("x.png");
    Image("y.png");
    Existing("y.pdf");
    ExistingPolicy(2);
    Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.openPdfAutomatically = 1; });
    ASSERT_TRUE(Run());
    ASSERT_EQ(build.shell.opened.size(), 1u);
    EXPECT_EQ(build.shell.opened[0], Wx(dir / "y.pdf"));
    EXPECT_EQ(ReadAll(dir / "y.pdf"), "old");
}

TEST_F(BuildPolicy, ARequestFromTheFileManagerShowsNoEndMessage)
{
    Image("a.png");
    build.source.shell = true;
    build.mainWindow.launchMode = ids::launch::kExplorerOneToOne;
    ASSERT_TRUE(Run());
    EXPECT_TRUE(build.view.messages.empty());
    EXPECT_EQ(build.mainWindow.restores, 0);
    EXPECT_EQ(build.source.refreshes, 0);
    EXPECT_EQ(PdfPageCount(dir / "a.pdf"), 1);
}

TEST_F(BuildPolicy, ARequestFileChangedDuringTheBuildStopsItWithItsMessageAndNoSuccess)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        MakeImage(dir / name, 40, 30, "red");
    const fs::path request = dir / "request.txt";
    const std::string header = "<Current Folder>\r\n" + dir.path().string() + "\r\n<Current Selected Files>\r\n";
    struct Case {
        const char* what;
        int launchMode;
        std::function<void()> change;
    };
    const auto cut = [&] { fs::resize_file(request, header.size() + 7); };
    const auto writeOver = [&] {
        std::fstream(request, std::ios::binary | std::ios::in | std::ios::out) << header << "cc.png\r\nc.png\r\n";
    };
    const Case cases[] = {
        {"One to One, cut short", ids::launch::kExplorerOneToOne, cut},
        {"One to One, written over", ids::launch::kExplorerOneToOne, writeOver},
        {"All to One, cut short", ids::launch::kExplorerAllToOne, cut},
        {"All to One, written over", ids::launch::kExplorerAllToOne, writeOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* pdf : {"a.pdf", "b.pdf", "c.pdf", "book.pdf"})
            fs::remove(dir / pdf);
        build.view.Reset();
        std::ofstream(request, std::ios::binary | std::ios::trunc) << header << "a.png\r\nb.png\r\nc.png\r\n";
        if (c.launchMode == ids::launch::kExplorerAllToOne)
            AllToOne();
        CBuildingDlg reader;
        reader.SetRequestFilePath(Wx(request));
        ASSERT_EQ(reader.OpenRequest(), 1);
        build.source.sequence = &reader;
        build.source.shell = true;
        build.mainWindow.launchMode = c.launchMode;
        // Once the first file is built, the request changes under the build.
        bool changed = false;
        build.view.onFileProgress = [&](int position) {
            if (position == 1 && !changed) {
                changed = true;
                c.change();
            }
        };
        ASSERT_TRUE(Run());
        EXPECT_TRUE(changed);
        ASSERT_EQ(build.view.messages.size(), 1u) << Messages();
        EXPECT_EQ(build.view.messages[0].text, reader.Fault());
        EXPECT_NE(reader.Fault().Find("changed while it was built"), wxNOT_FOUND);
        EXPECT_EQ(build.view.messages[0].caption, texts::kBuildErrorCaption);
        EXPECT_EQ(build.view.messages[0].icon, MessageIcon::Stop);
        // What was built from the names as read stays; nothing is built from the new text.
        EXPECT_EQ(fs::exists(dir / "a.pdf"), c.launchMode == ids::launch::kExplorerOneToOne);
        for (const char* pdf : {"b.pdf", "c.pdf", "book.pdf"})
            EXPECT_FALSE(fs::exists(dir / pdf)) << pdf;
        build.view.onFileProgress = nullptr;
        build.source.sequence = nullptr;
    }
}

TEST_F(BuildPolicy, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    Image("private.png");
    Image("shared.png");
    Image("new.png");
    Existing("private.pdf");
    Existing("shared.pdf");
    fs::permissions(dir / "private.pdf", fs::perms::owner_read | fs::perms::owner_write);
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::group_write | fs::perms::others_read;
    fs::permissions(dir / "shared.pdf", shared);
    ExistingPolicy(1);
    const mode_t before = umask(027);
    const bool ran = Run();
    umask(before);
    ASSERT_TRUE(ran);
    auto mode = [&](const char* name) { return fs::status(dir / name).permissions() & fs::perms::all; };
    EXPECT_EQ(PdfPageCount(dir / "private.pdf"), 1);
    EXPECT_EQ(mode("private.pdf"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode("shared.pdf"), shared);
    EXPECT_EQ(mode("new.pdf"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Names up to the file system's limit are written, also over an existing file; a name
// past it is refused with a message that names the file and says why.
TEST_F(BuildPolicy, NamesUpToTheLimitAreWrittenAndALongerOneIsReportedAsTooLong)
{
    const std::string latin(251, 'X');
    std::string japanese;
    for (int i = 0; i < 83; ++i)
        japanese += "\xe6\x96\x87";  // 249 bytes
    Image(latin + ".png");
    Image(japanese + ".png");
    Existing(japanese + ".pdf");
    ExistingPolicy(1);
    ASSERT_TRUE(Run());
    EXPECT_EQ(PdfPageCount(dir / (latin + ".pdf")), 1) << Messages();
    EXPECT_EQ(PdfPageCount(dir / (japanese + ".pdf")), 1) << Messages();
    EXPECT_EQ(LastMessage(), texts::kBuildComplete);

    // The same sources under a prefix: "out_" makes the first name 259 bytes.
    fs::create_directory(dir / "out");
    Change(pages.GetGeneralPage(), [&](GeneralValues& v) {
        v.nameOption = 1;
        v.name = "out";
        v.pathOption = 1;
        v.path = Wx(dir / "out");
    });
    build.view.Reset();
    ASSERT_TRUE(Run());
    const std::string tooLong = (dir / "out" / ("out_" + latin + ".pdf")).string();
    ASSERT_GE(build.view.messages.size(), 2u) << Messages();
    const wxString report = build.view.messages.front().text;
    EXPECT_NE(report.Find(wxString::FromUTF8(tooLong)), wxNOT_FOUND) << report;
    EXPECT_NE(report.Find("too long"), wxNOT_FOUND) << report;
    EXPECT_EQ(LastMessage(), wxString::Format(texts::kBuildNotComplete, 0, 2));
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

// An output that cannot be written is no converted file, and the run does not end as a
// success, however many files it wrote before.
TEST_F(BuildPolicy, AnOutputThatFailsIsNotCountedAndTheRunIsNoSuccess)
{
    struct Case {
        const char* what;
        int buildMode;
        // The output folder goes when the file bar is set to this position for the
        // nth time (it is set when a file starts and when it is done).
        int position, nth;
        int converted;  // in the end message, of 3
    };
    const Case cases[] = {
        {"One to One, the first output's close", 0, 1, 1, 0},
        {"One to One, the third output's begin", 0, 2, 2, 2},
        {"All to One, the close", 1, 3, 1, 0},
    };
    fs::create_directory(dir / "sources");
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        MakeImage(dir / "sources" / name, 40, 30, "red");
        build.source.Add(dir / "sources" / name);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory(dir / "out");
        Change(pages.GetGeneralPage(), [&](GeneralValues& v) {
            v.buildMode = c.buildMode;
            v.pathOption = 1;
            v.path = Wx(dir / "out");
        });
        build.view.Reset();
        int seen = 0;
        build.view.onFileProgress = [&](int position) {
            if (position == c.position && ++seen == c.nth)
                fs::remove_all(dir / "out");
        };
        ASSERT_TRUE(Run());
        EXPECT_EQ(LastMessage(), wxString::Format(texts::kBuildNotComplete, c.converted, 3)) << Messages();
        fs::remove_all(dir / "out");
    }
}

TEST_F(BuildPolicy, ADestinationFolderRemovedDuringTheRunIsReportedAsMissing)
{
    AllToOne();
    Change(pages.GetGeneralPage(), [&](GeneralValues& v) {
        v.pathOption = 1;
        v.path = Wx(dir / "out");
    });
    fs::create_directory(dir / "out");
    Image("a.png");
    Image("b.png");
    build.view.onFileProgress = [&](int position) {
        if (position == 2)
            fs::remove_all(dir / "out");
    };
    ASSERT_TRUE(Run());
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_NE(Messages().find("does not exist"), std::string::npos) << Messages();
    EXPECT_EQ(Messages().find("free disk space"), std::string::npos) << Messages();
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

using namespace test;

constexpr uid_t kNormalUser = 65534;  // nobody: root writes into any folder

// Runs `run` with the rights of a normal user (the test's own when it is one): real and
// effective user both, as access() goes by the real one; root stays the saved one.
template <class Run>
void AsNormalUser(Run run)
{
    const bool root = geteuid() == 0;
    if (root)
        ASSERT_EQ(setresuid(kNormalUser, kNormalUser, 0), 0);
    run();
    if (root)
        ASSERT_EQ(setresuid(0, 0, 0), 0);
}

// A destination that cannot be made is named with the real cause: a folder that takes
// no new file (mode 0555), and an existing file that may not be replaced (mode 0444,
// with "Overwrite"). Nothing appears and nothing changes.
TEST_F(BuildPolicy, ADestinationThatCannotBeMadeIsNamedWithItsCause)
{
    fs::permissions(dir.path(), fs::perms(0755));
    Image("a.png");
    fs::create_directory(dir / "closed");
    fs::create_directory(dir / "open");
    std::ofstream(dir / "open" / "a.pdf") << "mine";
    fs::permissions(dir / "closed", fs::perms(0555));
    fs::permissions(dir / "open", fs::perms(0777));
    fs::permissions(dir / "open" / "a.pdf", fs::perms(0444));
    const struct {
        const char* folder;
        int existingOption;
        wxString message;
    } cases[] = {
        {"closed", 0,
         wxString::Format(texts::kDestinationNotCreated, Wx(dir / "closed" / "a.pdf"), Wx(dir / "closed"),
                          "Permission denied")},
        {"open", 1, wxString::Format(texts::kDestinationNotReplaced, Wx(dir / "open" / "a.pdf"), "Permission denied")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        build.view.Reset();
        Change(pages.GetGeneralPage(), [&](GeneralValues& v) {
            v.pathOption = 1;
            v.path = Wx(dir / c.folder);
            v.existingFileOption = c.existingOption;
        });
        AsNormalUser([&] { ASSERT_TRUE(Run()); });
        ASSERT_EQ(build.view.messages.size(), 2u) << Messages();
        EXPECT_EQ(build.view.messages[0].text, c.message);
        EXPECT_EQ(build.view.messages[0].caption, texts::kBeginFailedCaption);
        EXPECT_EQ(LastMessage(), wxString::Format(texts::kBuildNotComplete, 0, 1));
    }
    EXPECT_TRUE(fs::is_empty(dir / "closed"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir / "open"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"a.pdf"});
    EXPECT_EQ(ReadAll(dir / "open" / "a.pdf"), "mine");
}

// Files that cannot be loaded are skipped without a question when the setting says so,
// but the end of the run says how many were left out.
TEST_F(BuildPolicy, SourcesSkippedSilentlyAreCountedAtTheEnd)
{
    Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.skipUnsupportedFile = 1; });
    Image("a.png");
    Image("b.png");
    fs::resize_file(dir / "b.png", fs::file_size(dir / "b.png") / 2);  // cut short
    Image("c.png");
    ASSERT_TRUE(Run());
    EXPECT_TRUE(build.view.questions.empty()) << Messages();
    ASSERT_EQ(build.view.messages.size(), 1u) << Messages();
    EXPECT_EQ(LastMessage(), wxString::Format(texts::kBuildLeftOut, 2, 3, 1));
    EXPECT_EQ(PdfPageCount(dir / "a.pdf"), 1);
    EXPECT_EQ(PdfPageCount(dir / "c.pdf"), 1);
    EXPECT_FALSE(fs::exists(dir / "b.pdf"));
}

// Short files of an image's type go the way of every image that cannot be loaded: asked
// about when the setting says to ask, counted as left out when it says to skip; none is
// dropped before the run unheard. A short image that loads is built.
TEST_F(BuildPolicy, ShortFilesThatCannotBeLoadedAreAskedAboutOrCountedAsLeftOut)
{
    Image("good.png");
    std::ofstream(dir / "text.png", std::ios::binary) << "not an image\n...";  // 16 bytes
    const std::string png = ReadAll(dir / "good.png");
    std::ofstream(dir / "cut.png", std::ios::binary) << png.substr(0, 45);  // signature, header, a few pixels
    std::ofstream(dir / "empty.jpg", std::ios::binary).flush();
    std::ofstream(dir / "short.pdf", std::ios::binary) << "%PDF-1.4\n%%EOF\n";
    for (const char* name : {"text.png", "cut.png", "empty.jpg", "short.pdf"})
        build.source.Add(dir / name);
    const fs::path dot = Image("dot.gif", 1, 1);
    ASSERT_LT(fs::file_size(dot), 100u);

    for (int skip : {0, 1}) {
        SCOPED_TRACE(skip ? "skipped without a question" : "asked about");
        Change(pages.GetGeneralPage(), [&](GeneralValues& v) { v.skipUnsupportedFile = skip; });
        build.view.Reset();
        for (const char* built : {"good.pdf", "dot.pdf"})
            fs::remove(dir / built);
        ASSERT_TRUE(Run()) << Messages();
        std::vector<wxString> expected;
        if (!skip)
            for (const char* name : {"text.png", "cut.png", "empty.jpg", "short.pdf"})
                expected.push_back(MakeRunPromptText(RunPrompt::BuildFile, name));
        EXPECT_EQ(build.view.questions, expected) << Messages();
        EXPECT_EQ(LastMessage(), wxString::Format(texts::kBuildLeftOut, 2, 6, 4)) << Messages();
        EXPECT_EQ(PdfPageCount(dir / "good.pdf"), 1);
        EXPECT_EQ(PdfPageCount(dir / "dot.pdf"), 1);
    }
}

}  // namespace
}  // namespace velmora
