#include "platform/TerminationSignals.h"

#include <atomic>
#include <csignal>

namespace velmora {

namespace {

// The signal's number, 0 until one arrives. Lock-free, so storing it is all a handler
// may do.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteTermination(int signal)
{
    int none = 0;
    g_signal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
}

}  // namespace

void InstallTerminationSignals()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = &NoteTermination;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            sigaction(signal, &action, nullptr);
        return true;
    }();
    (void)installed;
}

bool TerminationRequested()
{
    return g_signal.load(std::memory_order_relaxed) != 0;
}

int TerminationSignal()
{
    return g_signal.load(std::memory_order_relaxed);
}

}  // namespace velmora
