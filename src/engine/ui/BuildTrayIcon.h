// The build window's tray icon and its menu: Minimise, Restore, Pause, Continue, Cancel.
// Activating the icon restores the window.
#pragma once
#include <vector>

#include "platform/ui/NotificationIcon.h"

namespace velmora {

class BuildWindow;

class BuildTrayIcon {
public:
    explicit BuildTrayIcon(BuildWindow* window);

    bool SetIcon(const wxIcon& icon, const wxString& tooltip) { return area_.SetIcon(icon, tooltip); }
    bool RemoveIcon() { return area_.RemoveIcon(); }
    bool IsIconInstalled() const { return area_.IsIconInstalled(); }

private:
    std::vector<TrayMenuItem> MenuItems() const;
    void OnMenu(int command);

    BuildWindow* window_;
    NotificationIcon area_;
};

}  // namespace velmora
