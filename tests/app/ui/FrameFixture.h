// What the main window's tests share: an application that answers the window's
// questions, the doubles a window is made with, and a hook that answers the dialogs
// other windows show.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "../../settings/FakeSecretBox.h"
#include "app/ui/AppAccess.h"
#include "app/ui/CMainFrame.h"
#include "platform/Profile.h"
#include "resources/ids.h"
#include "support/FakePower.h"
#include "support/FakeShell.h"

namespace velmora::test {

// Points the user's data and config folders at the test's own for its lifetime: the
// window reads there whether the file manager actions are installed.
class XdgHomes {
public:
    explicit XdgHomes(const std::filesystem::path& root)
    {
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    ~XdgHomes()
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
};

class FakeApp : public AppAccess {
public:
    int GetLaunchMode() const override { return launchMode; }
    bool IsFirstShowFolders() const override { return shown == 0; }
    void SetFoldersShown(int value) override { shown = value; }
    void ShowAbout(wxWindow*) override { ++abouts; }
    void NoteFailedBuild() override { ++failedBuilds; }
    int launchMode = ids::launch::kNormal;
    int failedBuilds = 0;
    int shown = 0;
    int abouts = 0;
};

// The doubles a test's main window is made with, and its services made of them.
class FrameDoubles {
protected:
    MainFrameServices Services()
    {
        MainFrameServices services;
        services.profile = &profile;
        services.secrets = &secrets;
        services.shell = &shell;
        services.power = &power;
        services.app = &app;
        return services;
    }

    velmora::MemoryProfile profile;
    FakeSecretBox secrets;
    velmora::FakeShell shell;
    velmora::FakePower power;
    FakeApp app;
};

// Message boxes are answered with their default button and remembered; the build
// window runs; any other dialog is cancelled at once and counted.
class DialogAnswers : public wxModalDialogHook {
public:
    DialogAnswers() { Register(); }
    ~DialogAnswers() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            return wxID_OK;
        }
        if (dialog->GetId() == ids::kBuildDialog)
            return wxID_NONE;
        ++cancelled;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> messages;
    int cancelled = 0;
};

}  // namespace velmora::test
