#include "app/ui/CVelmoraApp.h"

#include "app/LaunchMode.h"
#include "app/ui/CMainFrame.h"
#include "resources/ids.h"

#include <vector>

int CVelmoraApp::ParseCommandLine()
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i].ToStdString(wxConvUTF8));
    velmora::LaunchRequest request = velmora::ParseLaunchArguments(arguments);
    requestPath_ = wxString::FromUTF8(request.requestPath);
    return request.mode;
}

bool CVelmoraApp::OnInit()
{
    launchMode_ = ParseCommandLine();
    SetVendorName(kRegistryKey);
    SetAppName(kProfileName);

    auto* frame = new CMainFrame();
    SetTopWindow(frame);
    frame->Centre();
    if (launchMode_ == ids::launch::kNormal)
        frame->Show();
    return true;
}

int CVelmoraApp::OnExit()
{
    return wxApp::OnExit();
}
