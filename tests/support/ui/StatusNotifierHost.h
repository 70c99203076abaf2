// A panel that shows StatusNotifierItems, for the tray tests: a private session bus
// with a StatusNotifierWatcher and host on it (support/sni-host.py). Made before the
// program's icons, it is the session bus they see. It reports what a panel would show
// of each registered item (status, title, picture, menu with its states) and acts on
// an item as a panel does when a person clicks it.
#pragma once
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace velmora::test {

class StatusNotifierHost {
public:
    StatusNotifierHost();
    ~StatusNotifierHost();
    StatusNotifierHost(const StatusNotifierHost&) = delete;
    StatusNotifierHost& operator=(const StatusNotifierHost&) = delete;

    // True once the watcher is on the bus.
    bool Ready() const { return ready_; }

    struct MenuEntry {
        std::string label;    // as the menu carries it ("_Pause"); "-" for a separator
        bool enabled = true;
        std::string checked;  // "1", "0", or "-" for an item without a check mark
        bool operator==(const MenuEntry&) const = default;
        // For a test's failure message.
        friend std::ostream& operator<<(std::ostream& out, const MenuEntry& entry)
        {
            return out << entry.label << (entry.enabled ? "" : " (disabled)") << " check " << entry.checked;
        }
    };
    struct Item {
        std::string status, title;
        std::string picture;  // the file the panel loads the picture from
        std::vector<MenuEntry> menu;
    };
    // The registered items by id, as the panel finds them now; the program's events
    // run meanwhile, since the panel asks the program itself.
    std::map<std::string, Item> Items();
    // The item's activation, as a panel sends it on a (middle) click.
    void Activate(const std::string& id);
    // A click on the menu item `label` of item `id`.
    void Click(const std::string& id, const std::string& label);

private:
    void Send(const std::string& line);

    TempDir dir_;
    int daemon_ = -1;
    int host_ = -1;
    int commands_ = -1;
    int reports_ = 0;
    bool ready_ = false;
};

}  // namespace velmora::test
