#include "platform/ui/XEmbedTrayIcon.h"

#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/time.h>

namespace velmora {

XEmbedTrayIcon::XEmbedTrayIcon(TrayHandlers handlers) : handlers_(std::move(handlers))
{
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { handlers_.command(event.GetId()); });
    // The toolkit reports every press on the icon as a press and as a double click
    // alike: two presses within the desktop's double-click time are the double click,
    // which runs the activation once; a lone click does nothing.
    Bind(wxEVT_TASKBAR_LEFT_DOWN, [this](wxTaskBarIconEvent&) { OnPress(); });
}

void XEmbedTrayIcon::OnPress()
{
    int limit = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if (limit <= 0)
        limit = 400;
    // The press's own time, as the display server stamped it: a busy program handles the
    // two presses of a double click further apart than the person made them.
    const guint32 stamped = gtk_get_current_event_time();
    const wxLongLong now = stamped != GDK_CURRENT_TIME ? wxLongLong(stamped) : wxGetUTCTimeMillis();
    if (lastPress_ != 0 && now - lastPress_ >= 0 && now - lastPress_ <= limit) {
        lastPress_ = 0;
        handlers_.command(handlers_.activation());
    } else {
        lastPress_ = now;
    }
}

XEmbedTrayIcon::~XEmbedTrayIcon() { wxTaskBarIcon::RemoveIcon(); }

bool XEmbedTrayIcon::SetIcon(const wxBitmapBundle& icon, const wxString& tooltip)
{
    return wxTaskBarIcon::SetIcon(icon, tooltip);
}

bool XEmbedTrayIcon::RemoveIcon() { return wxTaskBarIcon::RemoveIcon(); }

bool XEmbedTrayIcon::IsIconInstalled() const { return wxTaskBarIcon::IsIconInstalled(); }

wxMenu* XEmbedTrayIcon::CreatePopupMenu()
{
    auto* menu = new wxMenu;
    for (const TrayMenuItem& item : handlers_.menu()) {
        if (item.kind == TrayMenuItem::Kind::Separator) {
            menu->AppendSeparator();
            continue;
        }
        wxMenuItem* entry = item.kind == TrayMenuItem::Kind::Check ? menu->AppendCheckItem(item.id, item.label)
                                                                   : menu->Append(item.id, item.label);
        if (item.kind == TrayMenuItem::Kind::Check)
            entry->Check(item.checked);
        entry->Enable(item.enabled);
    }
    return menu;
}

}  // namespace velmora
