// The application object: decides the launch mode, names the profile, builds the main
// frame and starts by mode.
#pragma once
#include <wx/app.h>
#include <wx/string.h>

class CMainFrame;

class CVelmoraApp : public wxApp {
public:
    // The profile's registry key and application name; the profile lives in the
    // config folder under these names.
    static constexpr const char* kRegistryKey = "Brenholt Software";
    static constexpr const char* kProfileName = "Velmora PDF Manager (Standard Edition)";

    bool OnInit() override;
    int OnExit() override;

    int GetLaunchMode() const { return launchMode_; }
    const wxString& GetRequestPath() const { return requestPath_; }
    bool IsFirstShowFolders() const { return foldersShownOnce_ == 0; }
    void SetFoldersShown(int shown) { foldersShownOnce_ = shown; }

private:
    int ParseCommandLine();

    int foldersShownOnce_ = 0;
    wxString requestPath_;
    int launchMode_ = 0;
};

wxDECLARE_APP(CVelmoraApp);
