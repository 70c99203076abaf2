// The main window's icon in the notification area, with its menu (Minimise, Restore,
// About, Exit) whose commands go to the command target. Where the desktop has no
// notification area, "to the tray" minimises the window instead, so it can always be
// reached again.
#pragma once
#include <functional>

#include <wx/icon.h>
#include <wx/taskbar.h>

class CSystemTray : public wxTaskBarIcon {
public:
    static constexpr int kMenuMinimise = 22885;
    static constexpr int kMenuRestore = 22884;
    static constexpr int kMenuAbout = 22887;
    static constexpr int kMenuExit = 22886;

    // `enabled` answers whether a menu command may be chosen now.
    CSystemTray(const wxIcon& icon, const wxString& tooltip, std::function<bool(int)> enabled);

    void SetTargetWnd(wxWindow* target) { target_ = target; }
    wxWindow* CommandTarget() const;

    bool ShowIcon();
    bool HideIcon();
    bool IsShown() const { return shown_; }
    // The command a double click runs.
    void SetMenuDefaultItem(int command) { defaultCommand_ = command; }
    int GetMenuDefaultItem() const { return defaultCommand_; }

    static void MinimiseToTray(wxWindow* window);
    static void MaximiseFromTray(wxWindow* window);

protected:
    wxMenu* CreatePopupMenu() override;

private:
    void SendCommand(int command);

    wxIcon icon_;
    wxString tooltip_;
    std::function<bool(int)> enabled_;
    wxWindow* target_ = nullptr;
    int defaultCommand_ = kMenuMinimise;
    bool shown_ = false;
};
