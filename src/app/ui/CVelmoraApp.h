// The application object: decides the launch mode, names the profile, builds the main
// frame and starts by mode: a normal start restores and shows the window; the file
// manager's verbs open the settings sheet or run a build and end without it.
#pragma once
#include <memory>

#include <wx/app.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "app/ui/AppAccess.h"
#include "platform/ui/TerminationDialogs.h"

class CMainFrame;

namespace velmora {
class EnginePdfInfoSource;
class EngineToolDriver;
class FileProfile;
class LogindPower;
class GioShell;
class Profile;
class SecretBox;
class SodiumSecretBox;
}  // namespace velmora

class CVelmoraApp : public wxApp, public AppAccess {
public:
    // The profile's registry key and application name; the profile lives in the
    // config folder under these names (~/.config/<key>/<name>.conf, its key for
    // stored passwords beside it as <name>.key).
    static constexpr const char* kRegistryKey = "Brenholt Software";
    static constexpr const char* kProfileName = "Velmora PDF Manager (Standard Edition)";

    CVelmoraApp();
    ~CVelmoraApp() override;

    // GTK starts here, without OpenGL (NoOpenGlAtStart), once the system gives the
    // threads it needs at start; else false (the program ends with status 255), with
    // the reason on the standard error.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    // The exit status: 128 + the signal after a termination signal, 1 after a failed
    // build the file manager asked for, else the loop's own.
    int OnRun() override;
    int OnExit() override;
    // Builds that keep wx's own checks (the sanitizer builds) print a failed check and
    // go on, as the toolkit's dialog for it would wait for an answer no one gives when
    // the program runs unattended (started by the file manager or by a test).
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;

    // The user's profile, loaded at start and saved at exit.
    velmora::Profile& GetProfile();

    // AppAccess
    int GetLaunchMode() const override { return launchMode_; }
    bool IsFirstShowFolders() const override { return foldersShownOnce_ == 0; }
    void SetFoldersShown(int shown) override { foldersShownOnce_ = shown; }
    void ShowAbout(wxWindow* parent) override;
    void NoteFailedBuild() override { buildFailed_ = true; }


private:
    int ParseCommandLine();
    bool OpenProfile();
    void StartByMode(CMainFrame& frame);
    // After a termination signal: closes the open modal boxes as Cancel, one at a time,
    // innermost first; once every run has ended as cancelled and no box is open, closes
    // the main window as the user would, which ends the program.
    void EndOnTermination();

    std::unique_ptr<velmora::FileProfile> profile_;
    std::unique_ptr<velmora::SodiumSecretBox> secretBox_;
    std::unique_ptr<velmora::GioShell> shell_;
    std::unique_ptr<velmora::LogindPower> power_;
    std::unique_ptr<velmora::EnginePdfInfoSource> pdfInfo_;
    std::unique_ptr<velmora::EngineToolDriver> toolDriver_;

    int foldersShownOnce_ = 0;
    wxString requestPath_;
    wxString launcherMessage_;
    int launchMode_ = 0;
    wxTimer terminationWatch_;
    velmora::TerminationDialogs terminationDialogs_;
    bool buildFailed_ = false;
};

wxDECLARE_APP(CVelmoraApp);
