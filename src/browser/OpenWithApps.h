// The applications the desktop offers to open a file or folder with, for the "Open
// With" part of the context menus, and the launch of one of them on the item. The
// launch goes through the desktop's application records, never a command line of ours.
#pragma once
#include <vector>

#include <wx/string.h>

namespace velmora {

struct AppChoice {
    wxString id;    // the desktop file id, "org.gnome.Evince.desktop"
    wxString name;  // the name to show, "Document Viewer"
};

class OpenWithApps {
public:
    virtual ~OpenWithApps() = default;

    // The applications registered for the item's type (a folder's, or the one its name
    // tells), the default one first, each once; empty when the type has none.
    virtual std::vector<AppChoice> ApplicationsFor(const wxString& path, bool isFolder) const = 0;
    // Opens the item with the application; false with *error (naming the item) when
    // the application is gone or cannot start.
    virtual bool OpenWith(const wxString& appId, const wxString& path, wxString* error) = 0;
};

// The desktop's own registry of applications (GIO).
OpenWithApps& DesktopOpenWithApps();

}  // namespace velmora
