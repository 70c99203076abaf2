// What the engine needs of the main window.
#pragma once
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

}  // namespace velmora
