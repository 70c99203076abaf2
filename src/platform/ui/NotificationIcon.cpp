#include "platform/ui/NotificationIcon.h"

#include <wx/taskbar.h>

#include "platform/ui/StatusNotifierIcon.h"
#include "platform/ui/XEmbedTrayIcon.h"

namespace velmora {

namespace {

void DeleteStatusNotifier(TrayIconBackend* icon) { delete icon; }

// The toolkit's tray icon may be inside one of its own event handlers (its menu chose
// the command that replaces it): it goes once that handler has returned.
void DeleteXEmbed(TrayIconBackend* icon)
{
    if (auto* tray = dynamic_cast<XEmbedTrayIcon*>(icon)) {
        tray->RemoveIcon();
        tray->Destroy();
    }
}

}  // namespace

TrayKind NotificationIcon::AvailableKind()
{
    if (StatusNotifierIcon::WatcherPresent())
        return TrayKind::StatusNotifier;
    if (wxTaskBarIcon::IsAvailable())
        return TrayKind::XEmbed;
    return TrayKind::None;
}

NotificationIcon::NotificationIcon(const wxString& id, TrayHandlers handlers)
    : id_(id), handlers_(std::move(handlers))
{
}

NotificationIcon::~NotificationIcon() = default;

void NotificationIcon::Prepare(std::vector<wxBitmapBundle> pictures)
{
    prepared_ = std::move(pictures);
    if (backend_)
        backend_->Prepare(prepared_);
}

bool NotificationIcon::SetIcon(const wxBitmapBundle& icon, const wxString& tooltip)
{
    // A shown icon only changes its picture; one that is to appear goes to the
    // notification area the desktop offers now (an icon whose area went away is
    // removed by its owner first, see Shows()).
    if (!IsIconInstalled()) {
        const TrayKind kind = AvailableKind();
        if (kind != kind_ || !backend_) {
            backend_.reset();
            kind_ = kind;
            if (kind_ == TrayKind::StatusNotifier)
                backend_ = {new StatusNotifierIcon(id_, handlers_), &DeleteStatusNotifier};
            else if (kind_ == TrayKind::XEmbed)
                backend_ = {new XEmbedTrayIcon(handlers_), &DeleteXEmbed};
            if (backend_ && !prepared_.empty())
                backend_->Prepare(prepared_);
        }
    }
    return backend_ && backend_->SetIcon(icon, tooltip);
}

bool NotificationIcon::RemoveIcon() { return !backend_ || backend_->RemoveIcon(); }

bool NotificationIcon::IsIconInstalled() const { return backend_ && backend_->IsIconInstalled(); }

bool NotificationIcon::Shows() const { return IsIconInstalled() && AvailableKind() == kind_; }

}  // namespace velmora
