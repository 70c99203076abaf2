#include "platform/ui/NotificationIcon.h"

#include <wx/taskbar.h>

#include "platform/ui/StatusNotifierIcon.h"
#include "platform/ui/XEmbedTrayIcon.h"

namespace velmora {

TrayKind NotificationIcon::AvailableKind()
{
    if (StatusNotifierIcon::WatcherPresent())
        return TrayKind::StatusNotifier;
    if (wxTaskBarIcon::IsAvailable())
        return TrayKind::XEmbed;
    return TrayKind::None;
}

NotificationIcon::NotificationIcon(const wxString& id, TrayHandlers handlers) : kind_(AvailableKind())
{
    if (kind_ == TrayKind::StatusNotifier)
        backend_ = std::make_unique<StatusNotifierIcon>(id, std::move(handlers));
    else if (kind_ == TrayKind::XEmbed)
        backend_ = std::make_unique<XEmbedTrayIcon>(std::move(handlers));
}

NotificationIcon::~NotificationIcon() = default;

bool NotificationIcon::SetIcon(const wxIcon& icon, const wxString& tooltip)
{
    return backend_ && backend_->SetIcon(icon, tooltip);
}

bool NotificationIcon::RemoveIcon() { return !backend_ || backend_->RemoveIcon(); }

bool NotificationIcon::IsIconInstalled() const { return backend_ && backend_->IsIconInstalled(); }

}  // namespace velmora
