/*
 * Controls power through logind's manager on the system D-Bus, over one private connection that
 * Bus opens lazily in Connect, which each public method calls first. PowerOff and the Inhibit call
 * are blocking calls. SetNoticeHandler stores the handler and subscribes once to the manager's
 * signals, which OnSignal turns into PowerNotice values. A delay lasts as long as the descriptor
 * that InhibitorDelay owns stays open.
 */
#include "platform/Power.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <mutex>

namespace velmora {
namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kObject = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr int kCallTimeoutMs = 10000;

// Joins the failed step and the GLib message as "what: message" and frees the error; a null error
// leaves the message part empty.
wxString Describe(const char* what, GError* error)
{
    wxString text = wxString::Format("%s: %s", what, error ? wxString::FromUTF8(error->message) : wxString());
    if (error)
        g_error_free(error);
    return text;
}

// Owns the descriptor that logind hands back for an inhibitor lock; logind holds off shutdown and
// sleep while it stays open.
class InhibitorDelay : public PowerDelay {
public:
    explicit InhibitorDelay(int fd) : fd_(fd) {}
    ~InhibitorDelay() override { ::close(fd_); }  // closing the descriptor ends the delay

private:
    int fd_;
};

}  // namespace

// Lives on the heap, so the pointer passed as signal user data stays the same for the object's
// whole life.
struct LogindPower::Bus {
    std::mutex mutex;
    GDBusConnection* connection = nullptr;
    guint subscription = 0;
    NoticeHandler handler;

    // Unsubscribing before the connection is released keeps OnSignal from being called with a Bus
    // that is gone.
    ~Bus()
    {
        if (subscription != 0)
            g_dbus_connection_signal_unsubscribe(connection, subscription);
        if (connection != nullptr)
            g_object_unref(connection);
    }

    // Opens the connection on the first call and returns the same one afterwards. On failure it
    // returns null, sets *error and leaves connection null, so a later call tries again.
    GDBusConnection* Connect(wxString* error)
    {
        std::lock_guard lock(mutex);
        if (connection == nullptr) {
            GError* failure = nullptr;
            // A connection of our own rather than the process-wide one, so that its
            // signals and its end belong to this object alone.
            gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, &failure);
            if (address != nullptr) {
                connection = g_dbus_connection_new_for_address_sync(
                    address,
                    static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                                      | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                    nullptr, nullptr, &failure);
                g_free(address);
            }
            if (connection == nullptr) {
                wxString text = Describe("The system bus cannot be reached", failure);
                if (error)
                    *error = text;
            }
        }
        return connection;
    }

    static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name,
                         GVariant* parameters, gpointer data)
    {
        auto* bus = static_cast<Bus*>(data);
        // PrepareForShutdown and PrepareForSleep carry one boolean, true before the change and
        // false after it; parameters of any other shape are skipped.
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)")))
            return;
        gboolean starting = FALSE;
        g_variant_get(parameters, "(b)", &starting);
        if (!starting || !bus->handler)
            return;  // the system is back from a suspend, or no one listens
        if (g_strcmp0(name, "PrepareForShutdown") == 0)
            bus->handler(PowerNotice::ShuttingDown);
        else if (g_strcmp0(name, "PrepareForSleep") == 0)
            bus->handler(PowerNotice::Suspending);
    }
};

LogindPower::LogindPower() : bus_(std::make_unique<Bus>()) {}

LogindPower::~LogindPower() = default;

bool LogindPower::PowerOff(wxString* error)
{
    GDBusConnection* connection = bus_->Connect(error);
    if (connection == nullptr)
        return false;
    GError* failure = nullptr;
    // The single FALSE argument asks logind not to prompt the user for authorization.
    GVariant* reply = g_dbus_connection_call_sync(connection, kService, kObject, kManager, "PowerOff",
                                                  g_variant_new("(b)", FALSE), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &failure);
    if (reply == nullptr) {
        wxString text = Describe("The computer cannot be switched off", failure);
        if (error)
            *error = text;
        return false;
    }
    g_variant_unref(reply);
    return true;
}

bool LogindPower::SetNoticeHandler(NoticeHandler handler, wxString* error)
{
    GDBusConnection* connection = bus_->Connect(error);
    if (connection == nullptr)
        return false;
    bus_->handler = std::move(handler);
    // Subscribes only once: later calls just replace the handler, which OnSignal reads through the
    // Bus pointer.
    if (bus_->subscription == 0)
        bus_->subscription = g_dbus_connection_signal_subscribe(
            connection, kService, kManager, nullptr, kObject, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            &Bus::OnSignal, bus_.get(), nullptr);
    return true;
}

std::unique_ptr<PowerDelay> LogindPower::DelayShutdownAndSuspend(const wxString& why, wxString* error)
{
    GDBusConnection* connection = bus_->Connect(error);
    if (connection == nullptr)
        return nullptr;
    GError* failure = nullptr;
    GUnixFDList* descriptors = nullptr;
    // Asks for a delay lock on both shutdown and sleep, naming the program and the caller's
    // reason. The reply holds an index into the returned descriptor list.
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
        connection, kService, kObject, kManager, "Inhibit",
        g_variant_new("(ssss)", "shutdown:sleep", "Velmora PDF Manager", static_cast<const char*>(why.utf8_str()),
                      "delay"),
        G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &descriptors, nullptr, &failure);
    if (reply == nullptr) {
        wxString text = Describe("The system grants no delay", failure);
        if (error)
            *error = text;
        return nullptr;
    }
    gint32 index = -1;
    g_variant_get(reply, "(h)", &index);
    g_variant_unref(reply);
    // g_unix_fd_list_get returns a duplicate that the caller owns, so unreffing the list closes
    // only the list's own copies and fd stays open.
    int fd = descriptors ? g_unix_fd_list_get(descriptors, index, &failure) : -1;
    if (descriptors)
        g_object_unref(descriptors);
    if (fd < 0) {
        wxString text = Describe("The system grants no delay", failure);
        if (error)
            *error = text;
        return nullptr;
    }
    return std::make_unique<InhibitorDelay>(fd);
}

}  // namespace velmora
