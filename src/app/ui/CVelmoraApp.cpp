#include "app/ui/CVelmoraApp.h"

#include "app/LaunchMode.h"
#include "app/ui/CMainFrame.h"
#include "platform/FileProfile.h"
#include "platform/SodiumSecretBox.h"
#include "platform/XdgFolders.h"
#include "resources/ids.h"

#include <wx/log.h>
#include <wx/msgdlg.h>

#include <stdexcept>
#include <vector>

CVelmoraApp::CVelmoraApp() = default;
CVelmoraApp::~CVelmoraApp() = default;

int CVelmoraApp::ParseCommandLine()
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i].ToStdString(wxConvUTF8));
    velmora::LaunchRequest request = velmora::ParseLaunchArguments(arguments);
    requestPath_ = wxString::FromUTF8(request.requestPath);
    return request.mode;
}

bool CVelmoraApp::OpenProfile()
{
    velmora::ProfilePaths paths = velmora::MakeProfilePaths(kRegistryKey, kProfileName);
    profile_ = std::make_unique<velmora::FileProfile>(paths.profileFile);
    if (!profile_->LoadProblem().empty())
        wxLogWarning("%s", profile_->LoadProblem());
    try {
        secretBox_ = std::make_unique<velmora::SodiumSecretBox>(paths.keyFile);
    } catch (const std::exception& e) {
        wxMessageBox(wxString::FromUTF8(e.what()), "Error", wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

velmora::Profile& CVelmoraApp::GetProfile()
{
    return *profile_;
}

const velmora::SecretBox& CVelmoraApp::GetSecretBox() const
{
    return *secretBox_;
}

bool CVelmoraApp::OnInit()
{
    launchMode_ = ParseCommandLine();
    SetVendorName(kRegistryKey);
    SetAppName(kProfileName);
    if (!OpenProfile())
        return false;

    auto* frame = new CMainFrame();
    SetTopWindow(frame);
    frame->Centre();
    if (launchMode_ == ids::launch::kNormal)
        frame->Show();
    return true;
}

int CVelmoraApp::OnExit()
{
    wxString error;
    if (profile_ && !profile_->Flush(&error))
        wxSafeShowMessage("Save Settings", error);
    return wxApp::OnExit();
}
