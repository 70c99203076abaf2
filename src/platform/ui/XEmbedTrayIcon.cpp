#include "platform/ui/XEmbedTrayIcon.h"

#include <wx/menu.h>

namespace velmora {

XEmbedTrayIcon::XEmbedTrayIcon(TrayHandlers handlers) : handlers_(std::move(handlers))
{
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { handlers_.command(event.GetId()); });
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, [this](wxTaskBarIconEvent&) { handlers_.command(handlers_.activation()); });
}

XEmbedTrayIcon::~XEmbedTrayIcon() { wxTaskBarIcon::RemoveIcon(); }

bool XEmbedTrayIcon::SetIcon(const wxIcon& icon, const wxString& tooltip)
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
