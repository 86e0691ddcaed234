/*
 * Stores the number of the latest SIGTERM or SIGINT in a flag that long loops poll; the handler
 * does nothing else, so the stopping itself happens in ordinary code.
 */
#include "app/stop_signal.h"

#include <csignal>

namespace palisade {

namespace {

// A volatile sig_atomic_t can be written by a handler and read by the interrupted code without
// being seen half written.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void noteStop(int signal) { g_signal = signal; }

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopRequested() { return g_signal != 0; }

int stopSignal() { return g_signal; }

} // namespace palisade
