/*
 * Builds the tray menu from the window's and the run's state each time it is asked for, and passes
 * a chosen command on to the matching window call.
 */
#include "engine/ui/BuildTrayIcon.h"

#include "engine/ui/BuildWindow.h"
#include "resources/ids.h"

namespace velmora {

BuildTrayIcon::BuildTrayIcon(BuildWindow* window)
    : window_(window),
      area_("velmora-pdf-manager-build", {[this] { return MenuItems(); }, [this](int command) { OnMenu(command); },
                                          [] { return ids::build::kTrayRestore; }})
{
}

std::vector<TrayMenuItem> BuildTrayIcon::MenuItems() const
{
    // A minimised window counts as not shown, so Restore is offered for it and Minimise is not.
    const bool shown = window_->IsShown() && !window_->IsIconized();
    const RunControl& run = window_->Engine().GetRunControl();
    using Kind = TrayMenuItem::Kind;
    // Each run command is checked and unavailable while the run is in its state.
    const bool paused = run.IsPaused(), running = run.Peek() == run.codes().running, cancelled = run.IsCancelled();
    return {{ids::build::kTrayMinimise, "&Minimise", Kind::Plain, shown},
            {ids::build::kTrayRestore, "&Restore", Kind::Plain, !shown},
            {0, "", Kind::Separator},
            {ids::build::kTrayPause, "&Pause", Kind::Check, !paused, paused},
            {ids::build::kTrayContinue, "&Continue", Kind::Check, !running, running},
            {ids::build::kTrayCancel, "&Cancel", Kind::Check, !cancelled, cancelled}};
}

void BuildTrayIcon::OnMenu(int command)
{
    switch (command) {
    case ids::build::kTrayMinimise: window_->MinimiseToTray(); break;
    case ids::build::kTrayRestore: window_->RestoreFromTray(); break;
    case ids::build::kTrayPause: window_->Pause(); break;
    case ids::build::kTrayContinue: window_->Continue(); break;
    case ids::build::kTrayCancel: window_->Cancel(); break;
    // Commands outside the menu are ignored.
    default: break;
    }
}

}  // namespace velmora
