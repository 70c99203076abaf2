/*
 * Wraps a notification-area icon with its tooltip, its four-command menu and an animation timer.
 * The notification area object gets callbacks for the menu items, for a chosen command and for the
 * default command. Chosen commands are posted as menu events to the command target once the
 * enabled predicate allows them. The timer steps through the icon list and puts the saved icon
 * back when it stops; tray minimising falls back to iconizing wherever no icon can show.
 */
#include "app/ui/CSystemTray.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/toplevel.h>

namespace {
// The notification area shows at most 63 characters of a tooltip.
constexpr std::size_t kTooltipChars = 63;
}  // namespace

CSystemTray::CSystemTray(const wxBitmapBundle& icon, const wxString& tooltip, std::function<bool(int)> enabled)
    : icon_(icon),
      tooltip_(tooltip.Left(kTooltipChars)),
      enabled_(std::move(enabled)),
      area_("velmora-pdf-manager", {[this] { return MenuItems(); }, [this](int command) { SendCommand(command); },
                                    [this] { return defaultCommand_; }})
{
    // Each tick passes the current UTC time in seconds so StepAnimation can end a timed animation.
    animation_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StepAnimation(wxGetUTCTime()); });
}

bool CSystemTray::ChangeIcon(const wxBitmapBundle& icon)
{
    icon_ = icon;
    // A hidden icon only records the new image and reports success; ShowIcon uses it later.
    return !shown_ || area_.SetIcon(icon_, tooltip_);
}

bool CSystemTray::SetIconList(const std::vector<wxBitmapBundle>& icons)
{
    iconList_.clear();
    // Bundles that are not valid are dropped, so an all-invalid list leaves nothing to animate.
    for (const wxBitmapBundle& icon : icons)
        if (icon.IsOk())
            iconList_.push_back(icon);
    area_.Prepare(iconList_);
    return !iconList_.empty();
}

bool CSystemTray::Animate(int intervalMs, int durationSeconds)
{
    if (iconList_.empty())
        return false;
    // Stopping first puts back any icon saved by an earlier animation, so the icon saved next is
    // the real one and not a frame.
    StopAnimation();
    currentFrame_ = 0;
    animationStart_ = wxGetUTCTime();
    // A duration of 0 or less becomes 0, which StepAnimation takes as no end.
    animationPeriod_ = durationSeconds > 0 ? durationSeconds : 0;
    savedIcon_ = icon_;
    return animation_.Start(intervalMs);
}

void CSystemTray::StepAnimation(long nowSeconds)
{
    if (iconList_.empty())
        return;
    // Elapsed time must exceed the period: started at 100 with 5 seconds, the tick at 106 stops
    // it.
    if (animationPeriod_ != 0 && nowSeconds - animationStart_ > animationPeriod_) {
        StopAnimation();
        return;
    }
    // The frame advances before showing, so with three icons the ticks show 1, 2, 0, 1 and so on.
    currentFrame_ = (currentFrame_ + 1) % iconList_.size();
    ChangeIcon(iconList_[currentFrame_]);
}

void CSystemTray::StopAnimation()
{
    animation_.Stop();
    // The saved icon is cleared once it is restored, so a second stop leaves the icon alone.
    if (savedIcon_.IsOk()) {
        ChangeIcon(savedIcon_);
        savedIcon_ = wxBitmapBundle();
    }
}

wxWindow* CSystemTray::CommandTarget() const
{
    // With no target set, commands go to the application's top window, which may be null.
    return target_ ? target_ : wxTheApp->GetTopWindow();
}

bool CSystemTray::ShowIcon()
{
    // A notification area that went away since the icon showed takes it along: the icon
    // goes to whatever the desktop offers now.
    if (shown_ && !area_.Shows())
        shown_ = !area_.RemoveIcon();
    // If removing the icon fails, shown_ stays true and no second icon is added.
    if (!shown_)
        shown_ = area_.SetIcon(icon_, tooltip_);
    return shown_ && area_.Shows();
}

bool CSystemTray::HideIcon()
{
    if (shown_)
        shown_ = !area_.RemoveIcon();
    return !shown_;
}

std::vector<velmora::TrayMenuItem> CSystemTray::MenuItems() const
{
    using Item = velmora::TrayMenuItem;
    std::vector<Item> items = {{kMenuMinimise, "&Minimise"},
                               {kMenuRestore, "&Restore"},
                               {0, "", Item::Kind::Separator},
                               {kMenuAbout, "&About..."},
                               {kMenuExit, "E&xit"}};
    for (Item& item : items)
        if (item.kind != Item::Kind::Separator)
            item.enabled = !enabled_ || enabled_(item.id);
    return items;
}

void CSystemTray::SendCommand(int command)
{
    wxWindow* target = CommandTarget();
    // The predicate is asked again, since a command may be sent after the menu was built.
    if (!target || (enabled_ && !enabled_(command)))
        return;
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(target);
    // Posted rather than processed, so the handler runs after the notification area's callback has
    // returned.
    target->GetEventHandler()->AddPendingEvent(event);
}

void CSystemTray::MinimiseToTray(wxWindow* window)
{
    if (ShowIcon()) {
        window->Hide();
        return;
    }
    // An icon that was added but does not really show is taken away before the window is minimised
    // instead.
    HideIcon();
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top && !top->IsIconized())
        top->Iconize(true);
}

void CSystemTray::MaximiseFromTray(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    // Un-iconizing before Show keeps a minimised window from showing as a taskbar entry only.
    if (top)
        top->Iconize(false);
    window->Show();
    // A window that went to the tray minimised may be mapped minimised all the same:
    // once mapped, the window manager restores it surely.
    if (top && top->IsIconized())
        top->Iconize(false);
    // Raise brings the restored window above the others.
    window->Raise();
}
