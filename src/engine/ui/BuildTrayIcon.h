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

    // The animation's frames, made ready before the first shows.
    void Prepare(std::vector<wxBitmapBundle> frames) { area_.Prepare(std::move(frames)); }
    bool SetIcon(const wxBitmapBundle& icon, const wxString& tooltip) { return area_.SetIcon(icon, tooltip); }
    bool RemoveIcon() { return area_.RemoveIcon(); }
    bool IsIconInstalled() const { return area_.IsIconInstalled(); }
    // An icon really shows in a notification area that is still there.
    bool Shows() const { return area_.Shows(); }

private:
    std::vector<TrayMenuItem> MenuItems() const;
    void OnMenu(int command);

    BuildWindow* window_;
    NotificationIcon area_;
};

}  // namespace velmora
