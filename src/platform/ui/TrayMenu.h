// What a notification-area icon offers, whatever kind of notification area shows it:
// its menu as it stands now, what a chosen item does, and what activating the icon
// itself (a double click, or the activation a StatusNotifierItem host sends) runs.
#pragma once
#include <functional>
#include <vector>

#include <wx/bmpbndl.h>
#include <wx/string.h>

namespace velmora {

struct TrayMenuItem {
    enum class Kind { Plain, Check, Separator };
    int id = 0;
    wxString label;  // with its mnemonic ("&Pause")
    Kind kind = Kind::Plain;
    bool enabled = true;
    bool checked = false;
};

struct TrayHandlers {
    std::function<std::vector<TrayMenuItem>()> menu;  // the items with their states now
    std::function<void(int)> command;                 // an item was chosen
    std::function<int()> activation;                  // the item that activating the icon chooses
};

// One kind of notification area's icon.
class TrayIconBackend {
public:
    virtual ~TrayIconBackend() = default;
    // Shows the icon with this picture and tooltip, or changes a shown one. The picture
    // holds the sizes a panel may ask for.
    virtual bool SetIcon(const wxBitmapBundle& icon, const wxString& tooltip) = 0;
    // The pictures the icon will show (an animation's frames), made ready before the
    // first of them shows, so that a panel finds each one whole when it is pointed at.
    virtual void Prepare(const std::vector<wxBitmapBundle>&) {}
    virtual bool RemoveIcon() = 0;
    virtual bool IsIconInstalled() const = 0;
};

}  // namespace velmora
