#pragma once

namespace palisade {

// SIGTERM and SIGINT ask a run to stop rather than kill it on the spot, so every long loop (a
// headless run, a screenshot's pre-roll, the window) ends between two frames and the progress
// store is flushed on the way out. Installed once, before any long run starts.
void catchStopSignals();
// True once a stop signal has arrived.
bool stopRequested();
// The signal that asked for the stop (0 if none), for the exit code 128 + signal.
int stopSignal();

} // namespace palisade
