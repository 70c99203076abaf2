/*
 * Finds tray icons by scanning this process's GTK toplevels for mapped GtkTrayIcon windows whose
 * tooltip starts with a prefix, reading their screen rectangle from the GDK window.
 * ChooseFromTrayMenu arms the keys first and then right-clicks the icon; the keys run once the
 * menu's modal loop shows. The file also lengthens GTK's double-click time and counts the distinct
 * colours in a screen area.
 */
#include "support/ui/TrayIcons.h"

#include <set>

#include <gtk/gtk.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include "support/ui/UserInput.h"

namespace velmora::test {

std::optional<TrayIconSpot> FindTrayIcon(const wxString& tipStart)
{
    std::optional<TrayIconSpot> found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !found; item = item->next) {
        auto* widget = GTK_WIDGET(item->data);
        // The icons are embedded in the tray through windows of this toolkit class.
        if (g_strcmp0(G_OBJECT_TYPE_NAME(widget), "GtkTrayIcon") != 0 || !gtk_widget_get_mapped(widget))
            continue;
        gchar* tip = gtk_widget_get_tooltip_text(widget);
        const wxString text = tip ? wxString::FromUTF8(tip) : wxString();
        g_free(tip);
        if (!text.StartsWith(tipStart))
            continue;
        GdkWindow* window = gtk_widget_get_window(widget);
        int x = 0, y = 0;
        gdk_window_get_origin(window, &x, &y);
        const int width = gdk_window_get_width(window), height = gdk_window_get_height(window);
        // A window of 1x1 or smaller is not taken, and the search goes on to the next toplevel.
        if (width > 1 && height > 1)
            found = TrayIconSpot{wxRect(x, y, width, height), text};
    }
    // Only the list is freed, since gtk_window_list_toplevels does not add references to the
    // windows in it.
    g_list_free(windows);
    return found;
}

void AllowSlowDoubleClicks()
{
    g_object_set(gtk_settings_get_default(), "gtk-double-click-time", 2000, nullptr);
}

int ColoursOnScreen(const wxRect& rect)
{
    wxBitmap shot(rect.width, rect.height);
    {
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxImage image = shot.ConvertToImage();
    std::set<unsigned long> colours;
    const unsigned char* data = image.GetData();
    // wxImage data holds 3 bytes (RGB) per pixel, row by row. Each pixel is packed as 0xRRGGBB, so
    // pure red gives 0xFF0000.
    for (int i = 0; i < rect.width * rect.height; ++i)
        colours.insert((data[3 * i] << 16) | (data[3 * i + 1] << 8) | data[3 * i + 2]);
    return static_cast<int>(colours.size());
}

bool ChooseFromTrayMenu(UserInput& in, const wxString& tipStart, int downs)
{
    const std::optional<TrayIconSpot> icon = FindTrayIcon(tipStart);
    if (!icon)
        return false;
    // The menu may open over the pointer, which then marks an item: Home starts from the
    // first one a person can choose.
    WhenModalLoopRuns([&in, downs] {
        in.Key(WXK_HOME);
        // With downs = 1 only Home and Enter are sent, choosing the first item; downs = 3 adds two
        // Down presses.
        for (int i = 1; i < downs; ++i)
            in.Key(WXK_DOWN);
        in.Key(WXK_RETURN);
    });
    in.RightClickOnScreen(icon->screen.GetPosition() + wxSize(icon->screen.width / 2, icon->screen.height / 2));
    return true;
}

}  // namespace velmora::test
