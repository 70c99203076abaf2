// The main window as the build's worker sees it: what moves the window (to the tray and
// back) is handed to the user-interface thread instead of being done on the worker;
// the plain answers are read directly.
#pragma once
#include "engine/MainWindowAccess.h"
#include "platform/ui/UiCaller.h"

namespace velmora {

class MainWindowOnUiThread : public MainWindowAccess {
public:
    MainWindowOnUiThread(MainWindowAccess& window, UiCaller ui) : window_(window), ui_(std::move(ui)) {}

    int GetLaunchMode() const override { return window_.GetLaunchMode(); }
    bool IsRecursiveBuild() const override { return window_.IsRecursiveBuild(); }
    void MinimiseToTray() override
    {
        ui_.Post([&window = window_] { window.MinimiseToTray(); });
    }
    void RestoreFromTray() override
    {
        ui_.Post([&window = window_] { window.RestoreFromTray(); });
    }

private:
    MainWindowAccess& window_;
    UiCaller ui_;
};

}  // namespace velmora
