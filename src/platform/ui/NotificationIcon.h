// A notification-area icon on today's desktops. Where a StatusNotifierWatcher is on the
// session bus (KDE Plasma, GNOME with the AppIndicator extension, waybar and other
// Wayland panels) the icon is a StatusNotifierItem; where only an X11 system tray
// (XEmbed) exists it is a classic tray icon; where neither exists there is no icon and
// IsAvailable() is false, so that "to the tray" can minimise the window instead.
#pragma once
#include <memory>

#include "platform/ui/TrayMenu.h"

namespace velmora {

enum class TrayKind { None, XEmbed, StatusNotifier };

class NotificationIcon {
public:
    // `id` names the icon to the desktop ("velmora-pdf-manager"). The kind is chosen
    // now, from what the desktop offers.
    NotificationIcon(const wxString& id, TrayHandlers handlers);
    ~NotificationIcon();

    static TrayKind AvailableKind();
    static bool IsAvailable() { return AvailableKind() != TrayKind::None; }
    TrayKind Kind() const { return kind_; }

    // False where there is no notification area.
    bool SetIcon(const wxIcon& icon, const wxString& tooltip);
    bool RemoveIcon();
    bool IsIconInstalled() const;

private:
    TrayKind kind_ = TrayKind::None;
    std::unique_ptr<TrayIconBackend> backend_;
};

}  // namespace velmora
