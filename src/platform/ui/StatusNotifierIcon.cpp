#include "platform/ui/StatusNotifierIcon.h"

#include <string>

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

namespace velmora {

namespace {

constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
// How often the menu's states are brought up to date while the item shows: a host
// reads them whenever it likes, so they follow the program on their own.
constexpr int kRefreshMs = 200;

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

// "&Pause" as the toolkit writes a mnemonic: "_Pause".
std::string Mnemonic(const wxString& label)
{
    std::string out;
    const std::string text = Utf8(label);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&')
            out += text[++i];
        else if (text[i] == '&')
            out += '_';
        else if (text[i] == '_')
            out += "__";
        else
            out += text[i];
    }
    return out;
}

}  // namespace

bool StatusNotifierIcon::WatcherPresent()
{
    // Without a session bus's address GIO would start a bus of its own on X11.
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) {
        const char* runtime = g_getenv("XDG_RUNTIME_DIR");
        if (!runtime || !g_file_test((std::string(runtime) + "/bus").c_str(), G_FILE_TEST_EXISTS))
            return false;
    }
    GError* error = nullptr;
    // The session bus is kept once had: the item's library asks for it again without
    // waiting, and a connection let go here would still be closing while it does, which
    // on a busy machine left the item with no bus (and no icon) now and then.
    static GDBusConnection* kept = nullptr;
    if (kept && g_dbus_connection_is_closed(kept))
        g_clear_object(&kept);
    if (!kept)
        kept = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!kept) {
        g_clear_error(&error);
        return false;
    }
    GDBusConnection* bus = kept;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner",
                                                  g_variant_new("(s)", kWatcher), G_VARIANT_TYPE("(b)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

StatusNotifierIcon::StatusNotifierIcon(const wxString& id, TrayHandlers handlers)
    : id_(id), handlers_(std::move(handlers))
{
    refresh_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Refresh(); });
}

StatusNotifierIcon::~StatusNotifierIcon()
{
    refresh_.Stop();
    if (indicator_) {
        app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_PASSIVE);
        g_object_unref(indicator_);
    }
    if (menu_) {
        gtk_widget_destroy(menu_);
        g_object_unref(menu_);
    }
}

void StatusNotifierIcon::Prepare(const std::vector<wxBitmapBundle>& pictures)
{
    for (const wxBitmapBundle& picture : pictures)
        pictures_.NameOf(picture);
}

bool StatusNotifierIcon::SetIcon(const wxBitmapBundle& icon, const wxString& tooltip)
{
    const std::string name = pictures_.NameOf(icon);
    if (name.empty())
        return false;
    if (!indicator_) {
        indicator_ = app_indicator_new(Utf8(id_).c_str(), name.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
        app_indicator_set_icon_theme_path(indicator_, pictures_.Folder().c_str());
        BuildMenu();
        app_indicator_set_menu(indicator_, GTK_MENU(menu_));
    }
    const std::string tip = Utf8(tooltip);
    app_indicator_set_icon_full(indicator_, name.c_str(), tip.c_str());
    app_indicator_set_title(indicator_, tip.c_str());
    Refresh();
    app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
    shown_ = true;
    if (!refresh_.IsRunning())
        refresh_.Start(kRefreshMs);
    return true;
}

bool StatusNotifierIcon::RemoveIcon()
{
    refresh_.Stop();
    if (indicator_)
        app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_PASSIVE);
    shown_ = false;
    return true;
}

void StatusNotifierIcon::BuildMenu()
{
    menu_ = gtk_menu_new();
    g_object_ref_sink(menu_);
    for (const TrayMenuItem& item : handlers_.menu()) {
        GtkWidget* widget = nullptr;
        if (item.kind == TrayMenuItem::Kind::Separator) {
            widget = gtk_separator_menu_item_new();
        } else {
            const std::string label = Mnemonic(item.label);
            widget = item.kind == TrayMenuItem::Kind::Check ? gtk_check_menu_item_new_with_mnemonic(label.c_str())
                                                            : gtk_menu_item_new_with_mnemonic(label.c_str());
            commands_[widget] = item.id;
            items_[item.id] = widget;
            g_signal_connect(widget, "activate", G_CALLBACK(OnActivate), this);
        }
        gtk_widget_show(widget);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu_), widget);
    }
}

void StatusNotifierIcon::Refresh()
{
    if (!menu_)
        return;
    // Setting a check item's state activates it: that is no choice of the person's.
    updating_ = true;
    for (const TrayMenuItem& item : handlers_.menu()) {
        const auto found = items_.find(item.id);
        if (found == items_.end())
            continue;
        GtkWidget* widget = found->second;
        if (bool(gtk_widget_get_sensitive(widget)) != item.enabled)
            gtk_widget_set_sensitive(widget, item.enabled);
        if (GTK_IS_CHECK_MENU_ITEM(widget)
            && bool(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget))) != item.checked)
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), item.checked);
    }
    updating_ = false;
    const auto target = items_.find(handlers_.activation());
    GtkWidget* activation = target == items_.end() ? nullptr : target->second;
    if (activation != activationItem_) {
        activationItem_ = activation;
        app_indicator_set_secondary_activate_target(indicator_, activation);
    }
}

void StatusNotifierIcon::OnActivate(GtkWidget* item, StatusNotifierIcon* self)
{
    if (self->updating_)
        return;
    const auto found = self->commands_.find(item);
    // A check item has just ticked itself; the next refresh shows the program's state.
    if (found != self->commands_.end())
        self->handlers_.command(found->second);
}

}  // namespace velmora
