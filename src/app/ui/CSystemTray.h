// The main window's icon in the notification area, with its menu (Minimise, Restore,
// About, Exit) whose commands go to the command target; activating the icon runs the
// default item. "To the tray" hides the window only when an icon really shows it; where
// the desktop has no notification area (or it went away) the window is minimised
// instead, so it can always be reached again. The icon can be animated through a list
// of icons.
#pragma once
#include <functional>
#include <vector>

#include <wx/bmpbndl.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "platform/ui/NotificationIcon.h"

class CSystemTray {
public:
    static constexpr int kMenuMinimise = 22885;
    static constexpr int kMenuRestore = 22884;
    static constexpr int kMenuAbout = 22887;
    static constexpr int kMenuExit = 22886;

    // `enabled` answers whether a menu command may be chosen now.
    CSystemTray(const wxBitmapBundle& icon, const wxString& tooltip, std::function<bool(int)> enabled);

    void SetTargetWnd(wxWindow* target) { target_ = target; }
    wxWindow* CommandTarget() const;

    // Shows the icon in the notification area the desktop offers now; true when it shows.
    bool ShowIcon();
    bool HideIcon();
    bool IsShown() const { return shown_; }
    // The command a double click runs.
    void SetMenuDefaultItem(int command) { defaultCommand_ = command; }

    // The icon and the tooltip (at most 63 characters); a shown icon changes at once,
    // a hidden one at its next showing.
    bool ChangeIcon(const wxBitmapBundle& icon);
    const wxBitmapBundle& CurrentIcon() const { return icon_; }
    const wxString& GetTooltipText() const { return tooltip_; }

    // Animation through a list of icons: every `intervalMs` the next icon of the list,
    // for `durationSeconds` (0 or less: until stopped); then the icon shown before.
    bool SetIconList(const std::vector<wxBitmapBundle>& icons);
    bool Animate(int intervalMs, int durationSeconds);
    void StopAnimation();
    bool IsAnimating() const { return animation_.IsRunning(); }
    long GetAnimationStart() const { return animationStart_; }
    // One tick of the animation at `nowSeconds` (seconds since the epoch).
    void StepAnimation(long nowSeconds);

    // Shows the icon and hides `window` behind it; minimises it where no icon shows.
    void MinimiseToTray(wxWindow* window);
    static void MaximiseFromTray(wxWindow* window);

private:
    std::vector<velmora::TrayMenuItem> MenuItems() const;
    void SendCommand(int command);

    wxBitmapBundle icon_;
    std::vector<wxBitmapBundle> iconList_;
    wxTimer animation_;
    std::size_t currentFrame_ = 0;
    long animationStart_ = 0;
    long animationPeriod_ = 0;  // seconds; 0 until stopped
    wxBitmapBundle savedIcon_;
    wxString tooltip_;
    std::function<bool(int)> enabled_;
    wxWindow* target_ = nullptr;
    int defaultCommand_ = kMenuMinimise;
    bool shown_ = false;
    velmora::NotificationIcon area_;
};
