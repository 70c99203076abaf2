/*
 * Tests LogindPower against FakeLogind, which starts a private dbus-daemon and points
 * DBUS_SYSTEM_BUS_ADDRESS at it. FakeLogind then serves the login1 Manager interface on its own
 * thread and main context. It records PowerOff's interactive flag and Inhibit's what and mode
 * arguments, and answers Inhibit with the write end of a pipe, so closing the delay shows up as
 * end of file on the read end. FakeLogind must be constructed before LogindPower so that the
 * environment variable is already set. Signals emitted on the bus reach the test's handler only
 * while SpinUntil iterates the default main context.
 */
#include "platform/Power.h"

#include "DesktopSandbox.h"
#include "support/TempDir.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace velmora {
namespace {

using test::TempDir;

// Spins the default main context until the condition holds or five seconds pass.
template <typename Condition>
bool SpinUntil(Condition condition)
{
    // Five seconds bounds each wait, so a missing signal fails the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The iteration does not block (FALSE), and when it dispatches nothing the loop sleeps 2 ms
    // rather than spinning hot.
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The condition is checked once more, so the result reflects the final state even if it turned
    // true right at the deadline.
    return condition();
}

// A private message bus standing in for the system bus, with a stand-in for logind on
// it that records what it is asked and never switches anything off.
class FakeLogind {
public:
    FakeLogind()
    {
        // The daemon forks and prints its address and then its pid on stdout, and they are read in
        // that order below. Its socket lives in dir_.
        std::istringstream out(test::RunCommand(
            "dbus-daemon --session --fork --print-address=1 --print-pid=1 --address="
            + test::ShellQuote("unix:path=" + (dir_.path() / "bus").string())));
        out >> address_ >> daemon_;
        // The 1 overwrites any existing value, so a LogindPower created after this constructor
        // connects to this private bus.
        setenv("DBUS_SYSTEM_BUS_ADDRESS", address_.c_str(), 1);
        // The constructor waits on ready_ so the object and the bus name are registered before a
        // test uses them. ready_ is set even when connecting fails, so this wait cannot hang on
        // that failure.
        thread_ = std::thread([this] { Serve(); });
        while (!ready_)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~FakeLogind()
    {
        // loop_ was set in Serve before ready_, and the constructor waited for ready_, so loop_ is
        // not null here. Quitting lets Serve release its connection before the join.
        g_main_loop_quit(loop_);
        thread_.join();
        // daemon_ stays 0 when the pid could not be read from the daemon's output, and then no
        // kill is sent.
        if (daemon_ > 0)
            kill(daemon_, SIGTERM);
    }

    // connection_ stays null when connecting to the private bus failed.
    bool IsRunning() const { return connection_ != nullptr; }
    void Emit(const char* signal, bool starting)
    {
        // A null destination broadcasts the signal. Its only argument is the boolean "starting".
        g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/login1",
                                      "org.freedesktop.login1.Manager", signal,
                                      g_variant_new("(b)", starting), nullptr);
    }

    // These are atomic because the serve thread writes them while the test thread reads them.
    std::atomic<int> powerOffCalls{0};
    std::atomic<bool> powerOffInteractive{true};
    std::string inhibitWhat, inhibitMode;  // written before the reply is sent
    int inhibitReadEnd = -1;               // EOF here once the delay is released

private:
    void Serve()
    {
        // A new context is pushed as this thread's default before the connection is made, so GDBus
        // dispatches the incoming method calls here and not on the test's default context.
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        loop_ = g_main_loop_new(context, FALSE);
        // The message-bus flag makes the connection register with the bus, which it needs before
        // it can request a name.
        connection_ = g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                              | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (connection_ != nullptr) {
            static const char kXml[] =
                "<node><interface name='org.freedesktop.login1.Manager'>"
                "<method name='PowerOff'><arg type='b' direction='in'/></method>"
                "<method name='Inhibit'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
                "<arg type='s' direction='in'/><arg type='s' direction='in'/>"
                "<arg type='h' direction='out'/></method>"
                "</interface></node>";
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kXml, nullptr);
            // Only method calls are handled; there are no property handlers.
            static const GDBusInterfaceVTable vtable = {&FakeLogind::OnCall, nullptr, nullptr, {}};
            // this is passed as user data and is recovered in OnCall.
            g_dbus_connection_register_object(connection_, "/org/freedesktop/login1", node->interfaces[0],
                                              &vtable, this, nullptr, nullptr);
            g_dbus_node_info_unref(node);
            // RequestName is sent with flags 0, and its reply is only freed.
            GVariant* owned = g_dbus_connection_call_sync(
                connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.login1", 0u), nullptr,
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            if (owned)
                g_variant_unref(owned);
        }
        ready_ = true;
        // This blocks until the destructor quits the loop.
        g_main_loop_run(loop_);
        if (connection_)
            g_object_unref(connection_);
        g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
    {
        auto* self = static_cast<FakeLogind*>(data);
        if (g_strcmp0(method, "PowerOff") == 0) {
            gboolean interactive = TRUE;
            g_variant_get(parameters, "(b)", &interactive);
            // The parameter order matters: the flag is stored before the count is raised, so a
            // reader that sees the count sees the flag with it.
            self->powerOffInteractive = interactive;
            ++self->powerOffCalls;
            g_dbus_method_invocation_return_value(invocation, nullptr);
            return;
        }
        // Only PowerOff and Inhibit are declared in the XML, so any other call is Inhibit. The &s
        // strings point into parameters and are copied into std::string before the reply.
        const gchar *what, *who, *why, *mode;
        g_variant_get(parameters, "(&s&s&s&s)", &what, &who, &why, &mode);
        self->inhibitWhat = what;
        self->inhibitMode = mode;
        // The read end stays here and the write end goes to the caller. read on it returns 0 only
        // after every copy of the write end has been closed.
        int ends[2];
        if (pipe(ends) != 0) {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.test.Error", "no pipe");
            return;
        }
        self->inhibitReadEnd = ends[0];
        GUnixFDList* list = g_unix_fd_list_new_from_array(&ends[1], 1);  // takes the write end
        // Handle index 0 refers to the first and only descriptor in the list.
        g_dbus_method_invocation_return_value_with_unix_fd_list(invocation, g_variant_new("(h)", 0), list);
        g_object_unref(list);
    }

    TempDir dir_;
    std::string address_;
    pid_t daemon_ = 0;
    std::thread thread_;
    std::atomic<bool> ready_{false};
    GMainLoop* loop_ = nullptr;
    GDBusConnection* connection_ = nullptr;
};

TEST(LogindPowerTest, WithoutASystemBusEverythingFailsWithAMessage)
{
    LogindPower power;  // the sandbox's system bus address leads nowhere
    wxString error;
    EXPECT_FALSE(power.PowerOff(&error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // Subscribing to notices also needs the bus, so it fails the same way and writes an error.
    EXPECT_FALSE(power.SetNoticeHandler([](PowerNotice) {}, &error));
    EXPECT_FALSE(error.empty());
    // Without a bus, the delay request returns null instead of an object.
    EXPECT_EQ(power.DelayShutdownAndSuspend("Building"), nullptr);
}

TEST(LogindPowerTest, TalksToLogindAsItExpects)
{
    FakeLogind logind;
    ASSERT_TRUE(logind.IsRunning());
    LogindPower power;

    std::vector<PowerNotice> notices;
    wxString error;
    // The handler captures notices by reference and runs on the test thread when the default
    // context is iterated.
    ASSERT_TRUE(power.SetNoticeHandler([&](PowerNotice n) { notices.push_back(n); }, &error)) << error;
    {
        // A call on the same connection: once answered, the bus has the subscription.
        std::unique_ptr<PowerDelay> delay = power.DelayShutdownAndSuspend("Building PDF files", &error);
        ASSERT_NE(delay, nullptr) << error;
        // The serve thread writes these before sending its reply, so they are complete once the
        // synchronous call has returned.
        EXPECT_EQ(logind.inhibitWhat, "shutdown:sleep");
        EXPECT_EQ(logind.inhibitMode, "delay");
    }
    char byte;
    // The delay was destroyed at the end of the scope above. If it still held the write end, this
    // read would block instead of returning 0.
    EXPECT_EQ(read(logind.inhibitReadEnd, &byte, 1), 0);  // released with the delay
    close(logind.inhibitReadEnd);

    logind.Emit("PrepareForSleep", true);
    logind.Emit("PrepareForSleep", false);  // back from the suspend: no notice
    logind.Emit("PrepareForShutdown", true);
    // Three signals were emitted, but only the two "starting" ones should produce notices.
    ASSERT_TRUE(SpinUntil([&] { return notices.size() >= 2; }));
    EXPECT_EQ(notices, (std::vector<PowerNotice>{PowerNotice::Suspending, PowerNotice::ShuttingDown}));

    ASSERT_TRUE(power.PowerOff(&error)) << error;
    EXPECT_EQ(logind.powerOffCalls, 1);
    // PowerOff is sent as non-interactive.
    EXPECT_FALSE(logind.powerOffInteractive);
}

}  // namespace
}  // namespace velmora
