// The icon in an X11 system tray (XEmbed): the toolkit's own tray icon, whose menu is
// made anew from the items each time it opens and whose double click activates it once.
#pragma once
#include <wx/longlong.h>
#include <wx/taskbar.h>

#include "platform/ui/TrayMenu.h"

namespace velmora {

class XEmbedTrayIcon : public wxTaskBarIcon, public TrayIconBackend {
public:
    explicit XEmbedTrayIcon(TrayHandlers handlers);
    ~XEmbedTrayIcon() override;

    bool SetIcon(const wxBitmapBundle& icon, const wxString& tooltip) override;
    bool RemoveIcon() override;
    bool IsIconInstalled() const override;

protected:
    wxMenu* CreatePopupMenu() override;

private:
    void OnPress();

    TrayHandlers handlers_;
    wxLongLong lastPress_ = 0;  // when the first press of a possible double click came
};

}  // namespace velmora
