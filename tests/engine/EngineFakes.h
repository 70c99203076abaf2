// Stand-ins for the windows and lists a build talks to: a source list of real files,
// a run view that records what it was shown and answers questions from a script.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/FakeBuildSource.h"
#include "engine/CPDFBuildingDlg.h"
#include "engine/MainWindowAccess.h"
#include "platform/Power.h"
#include "platform/Shell.h"
#include "engine/RunView.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"
#include "platform/Power.h"

namespace velmora::test {


struct ShownMessage {
    wxString text;
    wxString caption;
    MessageIcon icon;
};

class FakeRunView : public RunView {
public:
    void SetProgressRange(int id, int maximum) override;
    void SetProgressPos(int id, int position) override;
    void SetText(int id, const wxString& text) override;
    void SetPathText(int id, const wxString& text) override { SetText(id, text); }
    void ShowMessage(const wxString& text, const wxString& caption, MessageIcon icon) override;
    CheckBoxAnswer AskWithCheckBox(const wxString& text, const wxString& caption,
                                   const wxString& checkBoxText) override;
    NewNameAnswer AskNewName(const NewNameRequest& request) override;
    OwnerPasswordAnswer AskOwnerPassword(const OwnerPasswordRequest& request) override;
    void SetTrayTip(const wxString& tip) override;
    void RestoreFromBackground() override {}
    void EndRun() override;

    // Scripted answers, taken in order; when none is left questions get Yes and
    // the name dialog is cancelled.
    std::deque<CheckBoxAnswer> checkBoxAnswers;
    std::deque<NewNameAnswer> newNameAnswers;
    // Password dialog answers; when none is left the dialog is cancelled.
    std::deque<OwnerPasswordAnswer> passwordAnswers;
    // Called with each question before it is answered, and with each file
    // progress position (e.g. to press buttons).
    std::function<void(const wxString&)> onQuestion;
    std::function<void(int)> onFileProgress;
    // Called with every text shown in a control.
    std::function<void(int, const wxString&)> onText;
    // Called with every range a bar is given (a tool's page bar: once a source's pages
    // are counted, before they are imported).
    std::function<void(int, int)> onRange;

    std::vector<ShownMessage> messages;
    std::vector<wxString> questions;
    std::vector<NewNameRequest> nameRequests;
    std::vector<wxString> passwordRequests;  // the file of each password dialog
    std::map<int, wxString> texts;
    std::map<int, int> positions;
    std::map<int, int> ranges;
    std::vector<wxString> trayTips;
    int endRuns = 0;

    // Forgets everything of an earlier run.
    void Reset();
    // Waits until the worker has ended the run: bounded, but long enough for the largest
    // run of the tests on a busy machine, and below the test's own time limit, so a run
    // that never ends fails the test with its message.
    bool WaitForEnd(int seconds = 240);

private:
    std::mutex mutex_;
    std::condition_variable ended_;
};

class FakeMainWindow : public MainWindowAccess {
public:
    int GetLaunchMode() const override { return launchMode; }
    bool IsRecursiveBuild() const override { return recursive; }
    void RestoreFromTray() override { ++restores; }
    int launchMode = 1424;
    bool recursive = false;
    int restores = 0;
};


// One build with its fakes, run to its end on the build thread.
struct FakeBuild {
    FakeBuildSource source;
    FakeRunView view;
    FakeMainWindow mainWindow;
    FakeShell shell;
    FakePower power;
    FakeBuild() { shell.freeBytes = std::uint64_t(1) << 40; }
    BuildServices Services() { return BuildServices{&view, &source, &mainWindow, &shell, &power}; }
};


}  // namespace velmora::test
