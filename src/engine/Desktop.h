// What the engine needs of the main window and of the desktop around it.
#pragma once
#include <cstdint>

#include <wx/string.h>

namespace velmora {

class MainWindowAccess {
public:
    virtual ~MainWindowAccess() = default;
    virtual int GetLaunchMode() const = 0;
    virtual bool IsRecursiveBuild() const = 0;
    // Background mode hides the main window in the tray; the end of a run brings it back.
    virtual void MinimiseToTray() {}
    virtual void RestoreFromTray() = 0;
};

struct FreeSpace {
    bool known = false;
    std::uint64_t availableBytes = 0;
    wxString mountPoint;  // the "drive" the message names
};

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    virtual FreeSpace QueryFreeSpace(const wxString& folder) const = 0;
    virtual void OpenWithDefaultApplication(const wxString& path) = 0;
    virtual void PowerOff() = 0;
};

}  // namespace velmora
