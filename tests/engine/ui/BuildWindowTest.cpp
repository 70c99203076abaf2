// The build window runs a real build: the worker's progress reaches the window, its
// questions are asked on the UI thread, and the window closes only when the run ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <atomic>

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/textctrl.h>
#include <wx/msgdlg.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include "engine/FakeBuildSource.h"
#include "engine/RunTexts.h"
#include "engine/SourceTypes.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "platform/Power.h"
#include "engine/ui/BuildWindow.h"
#include "engine/ui/CGetNewPDFFileNameDlg.h"
#include "resources/ids.h"
#include "fixtures/Fixtures.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Answers every message box with its default button and remembers its text; other
// modal dialogs (the build window itself) are shown normally.
class MessageRecorder : public wxModalDialogHook {
public:
    // Registered for the recorder's whole life, so every modal dialog opened during a test passes
    // through Enter.
    MessageRecorder() { Register(); }
    ~MessageRecorder() override { Unregister(); }
    // A result other than wxID_NONE makes ShowModal return that result without showing the dialog;
    // wxID_NONE lets the dialog show as usual.
    int Enter(wxDialog* dialog) override
    {
        // Only message boxes are caught; the build window and the name dialog fall through and run
        // their own modal loops.
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            return wxID_OK;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> messages;
};

class LaunchedMainWindow : public MainWindowAccess {
public:
    int GetLaunchMode() const override { return launchMode; }
    bool IsRecursiveBuild() const override { return false; }
    void RestoreFromTray() override {}
    int launchMode = ids::launch::kNormal;
};

// A file manager's list whose reading waits, after its first progress, until the test
// lets it go (20 seconds at most).
class HeldSequence : public SourceSequence {
public:
    // Reports 0 of the listed count first and stops at once if that report is refused; then waits
    // in 10 ms steps, 2000 at most, until letGo, keeps the items whose extension key is accepted
    // and reports all of them done.
    bool Read(const wxString& acceptedExtensions, const Progress& progress) override
    {
        if (!progress(0, listed.size(), 0))
            return false;
        // Set after the first progress call, so a watcher that sees it knows the 0 report was
        // already made.
        reading = true;
        for (int i = 0; i < 2000 && !letGo; ++i)
            wxMilliSleep(10);
        // The test's notes.txt is dropped here, so Count can be less than ListedCount.
        for (const SourceItem& item : listed)
            if (ExtensionListHas(acceptedExtensions, GetExtensionKey(item.fileName)))
                kept.push_back(item);
        return progress(listed.size(), listed.size(), listed.size());
    }
    std::size_t ListedCount() const override { return listed.size(); }
    std::size_t Count() const override { return kept.size(); }
    SourceItem ItemAt(std::size_t i) const override { return kept.at(i); }

    std::vector<SourceItem> listed;
    std::vector<SourceItem> kept;
    // Atomic because the test's timer reads reading and sets letGo while Read loops.
    std::atomic<bool> reading{false};
    std::atomic<bool> letGo{false};
};


struct BuildWindowTest : ::testing::Test {
    TempDir dir;
    test::FakeBuildSource source;
    LaunchedMainWindow mainWindow;
    FakeShell shell;
    FakePower power;
    SettingsPagesValues settings;
    MessageRecorder recorder;

    // 1 << 40 bytes of free space, far more than two 30x20 images need.
    BuildWindowTest() { shell.freeBytes = std::uint64_t(1) << 40; }

    // A .png name gets a PNG, every other name a JPEG, both 30x20, and the path is then added to
    // the fake source.
    void AddImage(const std::string& name)
    {
        const fs::path path = dir / name;
        if (path.extension() == ".png")
            test::WritePng(path.string(), 30, 20);
        else
            test::WriteJpeg(path.string(), 30, 20);
        source.Add(path);
    }
    BuildServices Services() { return BuildServices{nullptr, &source, &mainWindow, &shell, &power}; }
};

TEST_F(BuildWindowTest, ABuildRunsThroughTheWindowAndEndsIt)
{
    AddImage("a.png");
    AddImage("b.jpg");
    // With these settings both images go into the one file book.pdf, as the checks below expect.
    settings.general.buildMode = 1;
    settings.general.name = "book";
    BuildWindow window(nullptr, Services(), settings, 1);
    EXPECT_EQ(window.RunBuild(), wxID_OK);
    EXPECT_TRUE(fs::exists(dir / "book.pdf"));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], texts::kBuildComplete);
    // The labels keep their last values after RunBuild returns: both files counted and 100% shown.
    EXPECT_EQ(window.FindWindow(ids::build::kFileCount)->GetLabel(), "2/2");
    EXPECT_EQ(window.FindWindow(ids::build::kFilePercent)->GetLabel(), "100%");
}

TEST_F(BuildWindowTest, AFileManagersListIsReadWhileTheWindowShowsTheReading)
{
    for (const char* name : {"a.png", "b.jpg"})
        AddImage(name);
    HeldSequence list;
    for (int i = 0; i < 2; ++i)
        list.listed.push_back(source.GetBuildItem(i));
    // A third listed item that the filter drops, so two PDFs are made from three listed items.
    list.listed.push_back(SourceItem{test::Wx(dir / "notes.txt"), "notes.txt"});
    source.sequence = &list;
    source.shell = true;
    mainWindow.launchMode = ids::launch::kExplorerOneToOne;
    BuildWindow window(nullptr, Services(), settings, 1);
    bool shownWhileReading = false;
    wxTimer watch;
    // Fires every 20 ms; the hold on Read is released only once the window is shown during reading
    // with 0% in its percentage, so without that sight Read waits its full 20 seconds and
    // shownWhileReading stays false.
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (list.reading && window.IsShown() && window.FindWindow(ids::build::kFilePercent)->GetLabel() == "0%") {
            shownWhileReading = true;
            list.letGo = true;
        }
    });
    watch.Start(20);
    EXPECT_EQ(window.RunBuild(), wxID_OK);
    watch.Stop();
    EXPECT_TRUE(shownWhileReading);
    EXPECT_TRUE(fs::exists(dir / "a.pdf"));
    EXPECT_TRUE(fs::exists(dir / "b.pdf"));
    // In this launch mode the run ends without any message box.
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(window.FindWindow(ids::build::kFileCount)->GetLabel(), "2/2");
}

TEST_F(BuildWindowTest, TheCloseBoxCancelsAndTheWindowWaitsForTheRunsEnd)
{
    AddImage("a.png");
    BuildWindow window(nullptr, Services(), settings, 1);
    window.Pause();  // the worker waits at its first poll
    // Weak: when the run does not start, the window is gone before this runs.
    wxWeakRef<BuildWindow> shown(&window);
    // Posted before RunBuild, so it runs inside the window's modal loop, where Close is expected
    // to fail.
    wxTheApp->CallAfter([shown] {
        if (shown)
            EXPECT_FALSE(shown->Close());  // refused: it cancels instead
    });
    EXPECT_EQ(window.RunBuild(), wxID_OK);
    // The refused close cancelled the run: no PDF is written and the cancel note is the only
    // message.
    EXPECT_TRUE(window.Engine().GetRunControl().IsCancelled());
    EXPECT_FALSE(fs::exists(dir / "a.pdf"));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], texts::kBuildCancelled);
}

TEST_F(BuildWindowTest, AFailedCheckShowsItsMessageWithoutARun)
{
    // An empty folder and no added files: the check fails, RunBuild returns wxID_CANCEL and shows
    // only the no-files message.
    source.currentFolder = test::Wx(dir.path());
    BuildWindow window(nullptr, Services(), settings, 1);
    EXPECT_EQ(window.RunBuild(), wxID_CANCEL);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], texts::kNoFilesConverted);
}

TEST_F(BuildWindowTest, TheNameDialogStaysOpenUntilTheNameIsUsable)
{
    NewNameRequest request;
    request.shownText = "a.pdf";
    // overwriteUnavailable leaves the overwrite choice disabled.
    request.overwriteUnavailable = true;
    CGetNewPDFFileNameDlg dialog(nullptr, request);
    EXPECT_FALSE(dialog.FindWindow(ids::build::kNewNameOverwrite)->IsEnabled());
    auto* edit = wxDynamicCast(dialog.FindWindow(ids::build::kNewNameEdit), wxTextCtrl);
    // Sends the OK button's click event straight to its handler, so the dialog's checks run as on
    // a real click.
    auto pressOk = [&dialog] {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    };
    // Runs inside ShowModal: the two refused names each raise a message the recorder answers while
    // the dialog stays modal, and the third name ends it with wxID_OK.
    wxTheApp->CallAfter([&] {
        edit->SetValue("");
        pressOk();  // empty: refused
        edit->SetValue("a/b");
        pressOk();  // a slash: refused
        EXPECT_TRUE(dialog.IsModal());
        edit->SetValue("new:name");
        pressOk();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0], "Please enter PDF file name.");
    EXPECT_TRUE(recorder.messages[1].StartsWith("File name can't include following characters:"));
    EXPECT_EQ(dialog.GetChoice(), kAskNewName);
    // A colon is accepted where a slash is refused.
    EXPECT_EQ(dialog.GetNewName(), "new:name");
}

}  // namespace
}  // namespace velmora
