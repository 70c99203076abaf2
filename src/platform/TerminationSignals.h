// SIGTERM, SIGHUP (what a log-out sends) and SIGINT end the program as its own Cancel
// and close would: the handler only notes the request, and the runs' poll points and the
// window loop act on it, so nothing unsafe runs inside a signal handler.
#pragma once

namespace velmora {

// Installs the handlers for the three signals (once; later calls do nothing).
void InstallTerminationSignals();

// Whether one of the signals arrived. Safe from any thread; stays true once true.
bool TerminationRequested();

// The first of the signals that arrived, 0 before any did.
int TerminationSignal();

}  // namespace velmora
