// The build window's tray icon and its menu: Minimise, Restore, Pause, Continue, Cancel.
#pragma once
#include <wx/taskbar.h>

namespace velmora {

class BuildWindow;

class BuildTrayIcon : public wxTaskBarIcon {
public:
    explicit BuildTrayIcon(BuildWindow* window);

protected:
    wxMenu* CreatePopupMenu() override;

private:
    void OnMenu(wxCommandEvent& event);

    BuildWindow* window_;
};

}  // namespace velmora
