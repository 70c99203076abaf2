#include "engine/ui/BuildTrayIcon.h"

#include <wx/menu.h>

#include "engine/ui/BuildWindow.h"
#include "resources/ids.h"

namespace velmora {

BuildTrayIcon::BuildTrayIcon(BuildWindow* window) : window_(window)
{
    Bind(wxEVT_MENU, &BuildTrayIcon::OnMenu, this, ids::build::kTrayRestore, ids::build::kTrayCancel);
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, [this](wxTaskBarIconEvent&) { window_->RestoreFromTray(); });
}

wxMenu* BuildTrayIcon::CreatePopupMenu()
{
    auto* menu = new wxMenu;
    const bool shown = window_->IsShown() && !window_->IsIconized();
    const RunControl& run = window_->Engine().GetRunControl();
    menu->Append(ids::build::kTrayMinimise, "&Minimise")->Enable(shown);
    menu->Append(ids::build::kTrayRestore, "&Restore")->Enable(!shown);
    menu->AppendSeparator();
    // Each run command is checked and unavailable while the run is in its state.
    const struct {
        int id;
        const char* label;
        bool current;
    } runItems[] = {{ids::build::kTrayPause, "&Pause", run.IsPaused()},
                    {ids::build::kTrayContinue, "&Continue", run.Peek() == run.codes().running},
                    {ids::build::kTrayCancel, "&Cancel", run.IsCancelled()}};
    for (const auto& item : runItems) {
        wxMenuItem* entry = menu->AppendCheckItem(item.id, item.label);
        entry->Check(item.current);
        entry->Enable(!item.current);
    }
    return menu;
}

void BuildTrayIcon::OnMenu(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ids::build::kTrayMinimise: window_->MinimiseToTray(); break;
    case ids::build::kTrayRestore: window_->RestoreFromTray(); break;
    case ids::build::kTrayPause: window_->Pause(); break;
    case ids::build::kTrayContinue: window_->Continue(); break;
    case ids::build::kTrayCancel: window_->Cancel(); break;
    default: break;
    }
}

}  // namespace velmora
