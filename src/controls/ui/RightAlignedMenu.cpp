#include "controls/ui/RightAlignedMenu.h"

#include <dlfcn.h>

#include <algorithm>

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/window.h>

int MenuWidth(wxMenu& menu)
{
#ifdef __WXGTK__
    // The toolkit measures a menu only through its own calls; the window library
    // keeps the menu's widget but offers no width for it.
    using Widget = void*;
    using PreferredWidth = void (*)(Widget widget, int* minimum, int* natural);
    using Call = void (*)(Widget widget);
    static const auto preferredWidth =
        reinterpret_cast<PreferredWidth>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    static const auto show = reinterpret_cast<Call>(dlsym(RTLD_DEFAULT, "gtk_widget_show"));
    static const auto hide = reinterpret_cast<Call>(dlsym(RTLD_DEFAULT, "gtk_widget_hide"));
    if (preferredWidth && show && hide && menu.m_menu) {
        // A hidden widget measures nothing: the menu is shown (it is not on the
        // screen before it pops up) for as long as it is measured.
        show(menu.m_menu);
        int minimum = 0;
        int natural = 0;
        preferredWidth(menu.m_menu, &minimum, &natural);
        hide(menu.m_menu);
        return std::max(minimum, natural);
    }
#endif
    (void)menu;
    return 0;
}

void PopupMenuRightAligned(wxWindow* button, wxMenu& menu)
{
    const wxRect rect = button->GetScreenRect();
    const int display = wxDisplay::GetFromWindow(button);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry();
    const int right = std::min(rect.GetRight() + 1, screen.GetRight() + 1);
    const wxPoint at(right - MenuWidth(menu), rect.GetBottom() + 1);
    button->PopupMenu(&menu, button->ScreenToClient(at));
}
