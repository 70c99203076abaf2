#include "platform/TerminationSignals.h"

#include <atomic>
#include <csignal>

namespace velmora {

namespace {

// Lock-free, so storing it is all a handler may do.
std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void NoteTermination(int)
{
    g_requested.store(true, std::memory_order_relaxed);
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
    return g_requested.load(std::memory_order_relaxed);
}

}  // namespace velmora
