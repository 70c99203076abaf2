#include "platform/ui/WindowNames.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/log.h>

namespace velmora {

namespace {

// The toolkit's log shows its messages in boxes titled with the application's display
// name ("... Error"). The display name stays the window class, which wx gives every
// top-level window it makes; while the log shows its messages it is the program's
// name, and the class is the desktop id again afterwards.
class ProgramLog : public wxLogGui {
public:
    ProgramLog(const char* name, const char* windowClass) : name_(wxString::FromUTF8(name)), class_(windowClass) {}

    void Flush() override
    {
        wxTheApp->SetAppDisplayName(name_);
        wxLogGui::Flush();
        wxTheApp->SetAppDisplayName(wxString::FromUTF8(class_));
        gdk_set_program_class(class_);
    }

private:
    wxString name_;
    const char* class_;
};

}  // namespace

void NameWindows(const char* name, const char* windowClass)
{
    wxTheApp->SetAppDisplayName(wxString::FromUTF8(windowClass));
    g_set_application_name(name);
    delete wxLog::SetActiveTarget(new ProgramLog(name, windowClass));
}

}  // namespace velmora
