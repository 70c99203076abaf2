#include "app/ui/CVelmoraApp.h"

#include "app/LaunchMode.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ToolbarImages.h"
#include "controls/ui/access/DialogReading.h"
#include "engine/EnginePdfInfoSource.h"
#include "tools/ToolRun.h"
#include "platform/FileManagerActions.h"
#include "platform/GioShell.h"
#include "platform/Power.h"
#include "platform/FileProfile.h"
#include "platform/SodiumSecretBox.h"
#include "platform/TerminationSignals.h"
#include "platform/ThreadRoom.h"
#include "platform/XdgFolders.h"
#include "platform/ui/NoOpenGlAtStart.h"
#include "platform/ui/WindowNames.h"
#include "pdf/pdf.h"
#include "resources/ids.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include <glib.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

CVelmoraApp::CVelmoraApp()
{
    // Before GTK starts, which otherwise names the program after its file: the window's
    // class (X11) and app id (Wayland) are then the desktop entry's id, which ties the
    // window to its menu entry (StartupWMClass).
    g_set_prgname(velmora::kDesktopId);
}
CVelmoraApp::~CVelmoraApp() = default;

namespace {

// Every window of the program shows its picture, also one with no window of the program
// above it (the launcher's message, a question asked before the main window shows).
void GiveEveryWindowTheProgramIcon()
{
    GList* icons = nullptr;
    for (int size : {16, 32, 48, 64}) {
        const wxBitmap icon = velmora::DrawProgramIcon(size);
        icons = g_list_append(icons, g_object_ref(icon.GetPixbuf()));
    }
    gtk_window_set_default_icon_list(icons);
    g_list_free_full(icons, g_object_unref);
}

}  // namespace

void CVelmoraApp::OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                                  const wxChar* msg)
{
    fprintf(stderr, "wx check failed: %s:%d in %s: %s %s\n", static_cast<const char*>(wxString(file).utf8_str()), line,
            static_cast<const char*>(wxString(func).utf8_str()), static_cast<const char*>(wxString(cond).utf8_str()),
            static_cast<const char*>(wxString(msg ? msg : wxT("")).utf8_str()));
}

int CVelmoraApp::ParseCommandLine()
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i].ToStdString(wxConvUTF8));
    velmora::LaunchRequest request = velmora::ParseLaunchArguments(arguments);
    requestPath_ = wxString::FromUTF8(request.requestPath);
    launcherMessage_ = wxString::FromUTF8(request.message);
    return request.mode;
}

bool CVelmoraApp::OpenProfile()
{
    velmora::ProfilePaths paths = velmora::MakeProfilePaths(kRegistryKey, kProfileName);
    profile_ = std::make_unique<velmora::FileProfile>(paths.profileFile);
    if (!profile_->LoadProblem().empty())
        wxMessageBox(profile_->LoadProblem(), wxString(kProfileName) + " Warning", wxOK | wxICON_WARNING);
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

bool CVelmoraApp::Initialize(int& argc, wxChar** argv)
{
    // The toolkit's font matching starts two threads at once as the first window is
    // laid out, and ends the whole program when the system refuses one. Below that
    // (the session's task limit reached) the program says why and does not start; no
    // window can show it yet, so it goes to the standard error.
    constexpr int kToolkitStartThreads = 2;
    const std::string why = velmora::WhyNoThreads(kToolkitStartThreads);
    if (!why.empty()) {
        std::fprintf(stderr, "%s could not start: the system gives the program no more threads (%s).\n",
                     velmora::kProgramName, why.c_str());
        return false;
    }
    const velmora::NoOpenGlAtStart noOpenGl;
    return wxApp::Initialize(argc, argv);
}

bool CVelmoraApp::OnInit()
{
    // Windows and messages show the program's name; their class stays the desktop
    // entry's id, as the program name is.
    velmora::NameWindows(velmora::kProgramName, velmora::kDesktopId);
    velmora::access::ReadDialogsAsDialogs();
    GiveEveryWindowTheProgramIcon();
    // Runs poll for the request themselves; the window loop looks for it here.
    velmora::InstallTerminationSignals();
    terminationDialogs_.Register();
    terminationWatch_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndOnTermination(); });
    terminationWatch_.Start(200);
    launchMode_ = ParseCommandLine();
    if (launchMode_ == ids::launch::kLauncherMessage) {
        // The file-manager launcher's word to the person who started it: shown, and the
        // process ends without opening a window or the profile of its own.
        wxMessageBox(launcherMessage_, velmora::kProgramName, wxOK | wxICON_WARNING);
        return false;
    }
    SetVendorName(kRegistryKey);
    SetAppName(kProfileName);
    wxInitAllImageHandlers();
    if (!OpenProfile())
        return false;
    PDF_boot();
    shell_ = std::make_unique<velmora::GioShell>();
    power_ = std::make_unique<velmora::LogindPower>();
    pdfInfo_ = std::make_unique<velmora::EnginePdfInfoSource>();
    toolDriver_ = std::make_unique<velmora::EngineToolDriver>(power_.get());

    MainFrameServices services;
    services.profile = profile_.get();
    services.secrets = secretBox_.get();
    services.shell = shell_.get();
    services.power = power_.get();
    services.pdfInfo = pdfInfo_.get();
    services.toolDriver = toolDriver_.get();
    services.app = this;
    auto* frame = new CMainFrame(services);
    SetTopWindow(frame);
    frame->SetExtensionLibraryPath(
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_SEPARATOR) + "velmora-file-action");
    StartByMode(*frame);
    return true;
}

void CVelmoraApp::StartByMode(CMainFrame& frame)
{
    switch (launchMode_) {
    case ids::launch::kExplorerSettings:
        frame.RestoreLayout(false);
        frame.ExecuteCommand(ids::kOpenSettingsSheet);
        break;
    case ids::launch::kExplorerOneToOne:
    case ids::launch::kExplorerAllToOne:
        frame.RestoreLayout(false);
        frame.StartShellBuild(requestPath_);
        break;
    default:
        frame.RestoreLayout(true);
        frame.Update();
        break;
    }
}

void CVelmoraApp::EndOnTermination()
{
    if (!velmora::TerminationRequested())
        return;
    // A question or message waits for no one now; the next tick looks again, once the
    // closed box's own loop has ended.
    if (terminationDialogs_.CloseInnermost())
        return;
    // A run's own loop is still going: the run sees the request at its next poll and
    // ends; the main loop then closes the window.
    if (!GetMainLoop() || wxEventLoopBase::GetActive() != GetMainLoop())
        return;
    terminationWatch_.Stop();
    if (wxWindow* top = GetTopWindow())
        top->Close(true);
    else
        ExitMainLoop();
}

void CVelmoraApp::ShowAbout(wxWindow* parent)
{
    CAboutDlg dialog(parent);
    dialog.ShowModal();
}

int CVelmoraApp::OnRun()
{
    const int status = wxApp::OnRun();
    if (const int signal = velmora::TerminationSignal())
        return 128 + signal;
    return buildFailed_ && status == 0 ? 1 : status;
}

int CVelmoraApp::OnExit()
{
    terminationWatch_.Stop();
    wxString error;
    // A failure the user was told of when they confirmed the settings is not told again.
    const wxString told = profile_ ? profile_->LastFlushFailure() : wxString();
    if (profile_ && !profile_->Flush(&error) && error != told)
        wxSafeShowMessage("Save Settings", error);
    PDF_shutdown();
    return wxApp::OnExit();
}
