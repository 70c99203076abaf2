// The application object: decides the launch mode, names the profile, builds the main
// frame and starts by mode.
#pragma once
#include <memory>

#include <wx/app.h>
#include <wx/string.h>

class CMainFrame;

namespace velmora {
class FileProfile;
class Profile;
class SecretBox;
class SodiumSecretBox;
}  // namespace velmora

class CVelmoraApp : public wxApp {
public:
    // The profile's registry key and application name; the profile lives in the
    // config folder under these names (~/.config/<key>/<name>.conf, its key for
    // stored passwords beside it as <name>.key).
    static constexpr const char* kRegistryKey = "Brenholt Software";
    static constexpr const char* kProfileName = "Velmora PDF Manager (Standard Edition)";

    CVelmoraApp();
    ~CVelmoraApp() override;

    bool OnInit() override;
    int OnExit() override;

    // The user's profile, loaded at start and saved at exit.
    velmora::Profile& GetProfile();
    // Seals and opens the passwords kept in the profile.
    const velmora::SecretBox& GetSecretBox() const;

    int GetLaunchMode() const { return launchMode_; }
    const wxString& GetRequestPath() const { return requestPath_; }
    bool IsFirstShowFolders() const { return foldersShownOnce_ == 0; }
    void SetFoldersShown(int shown) { foldersShownOnce_ = shown; }

private:
    int ParseCommandLine();
    bool OpenProfile();

    std::unique_ptr<velmora::FileProfile> profile_;
    std::unique_ptr<velmora::SodiumSecretBox> secretBox_;

    int foldersShownOnce_ = 0;
    wxString requestPath_;
    int launchMode_ = 0;
};

wxDECLARE_APP(CVelmoraApp);
