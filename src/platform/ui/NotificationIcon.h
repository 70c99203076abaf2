// A notification-area icon on today's desktops. Where a StatusNotifierWatcher is on the
// session bus (KDE Plasma, GNOME with the AppIndicator extension, waybar and other
// Wayland panels) the icon is a StatusNotifierItem; where only an X11 system tray
// (XEmbed) exists it is a classic tray icon; where neither exists there is no icon.
// A panel may start after the program or go away while it runs, so the kind is chosen
// whenever an icon is to appear, and Shows() tells whether an icon really shows now:
// only then may "to the tray" hide a window (else it minimises it).
#pragma once
#include <memory>
#include <vector>

#include "platform/ui/TrayMenu.h"

namespace velmora {

enum class TrayKind { None, XEmbed, StatusNotifier };

class NotificationIcon {
public:
    // `id` names the icon to the desktop ("velmora-pdf-manager").
    NotificationIcon(const wxString& id, TrayHandlers handlers);
    ~NotificationIcon();
    NotificationIcon(const NotificationIcon&) = delete;
    NotificationIcon& operator=(const NotificationIcon&) = delete;

    // What the desktop offers now.
    static TrayKind AvailableKind();
    static bool IsAvailable() { return AvailableKind() != TrayKind::None; }
    // The kind of the icon made last (None before any).
    TrayKind Kind() const { return kind_; }

    // The pictures the icon will show; written ahead where a panel reads them from files.
    void Prepare(std::vector<wxBitmapBundle> pictures);
    // Shows the icon, or changes a shown one. False where there is no notification area.
    bool SetIcon(const wxBitmapBundle& icon, const wxString& tooltip);
    bool RemoveIcon();
    bool IsIconInstalled() const;
    // The icon is installed and the notification area it was made for is still there.
    bool Shows() const;

private:
    wxString id_;
    TrayHandlers handlers_;
    std::vector<wxBitmapBundle> prepared_;
    TrayKind kind_ = TrayKind::None;
    std::unique_ptr<TrayIconBackend, void (*)(TrayIconBackend*)> backend_{nullptr, nullptr};
};

}  // namespace velmora
