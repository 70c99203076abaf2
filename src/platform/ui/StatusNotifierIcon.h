// The icon as a StatusNotifierItem with its menu over D-Bus (dbusmenu), through the
// desktops' own library for it (ayatana-appindicator). The item is registered when it
// is first shown and stays registered; "removed" makes it passive, which hosts hide.
// The library has no tooltip of its own, so the tooltip text is the item's title (which
// hosts show where an item gives no tooltip), and no activation by a primary click, so
// the item that activating chooses is the item's secondary activation (a middle click);
// a primary click opens the menu.
#pragma once
#include <map>

#include <wx/timer.h>

#include "platform/ui/TrayMenu.h"
#include "platform/ui/TrayPictureFiles.h"

typedef struct _AppIndicator AppIndicator;
typedef struct _GtkWidget GtkWidget;

namespace velmora {

class StatusNotifierIcon : public TrayIconBackend {
public:
    StatusNotifierIcon(const wxString& id, TrayHandlers handlers);
    ~StatusNotifierIcon() override;

    // Whether a StatusNotifierWatcher is on the session bus now. Never starts a bus.
    static bool WatcherPresent();

    bool SetIcon(const wxBitmapBundle& icon, const wxString& tooltip) override;
    // Writes every picture now: a panel then finds each frame of an animation whole,
    // and its picture cache sees the folder once as it stays.
    void Prepare(const std::vector<wxBitmapBundle>& pictures) override;
    bool RemoveIcon() override;
    bool IsIconInstalled() const override { return shown_; }

private:
    void BuildMenu();
    // Brings the menu's enabled and checked states and the activation up to date.
    void Refresh();
    static void OnActivate(GtkWidget* item, StatusNotifierIcon* self);

    wxString id_;
    TrayHandlers handlers_;
    TrayPictureFiles pictures_;
    AppIndicator* indicator_ = nullptr;
    GtkWidget* menu_ = nullptr;
    std::map<GtkWidget*, int> commands_;
    std::map<int, GtkWidget*> items_;
    GtkWidget* activationItem_ = nullptr;
    wxTimer refresh_;
    bool updating_ = false;
    bool shown_ = false;
};

}  // namespace velmora
