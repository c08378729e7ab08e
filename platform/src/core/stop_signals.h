// SIGINT and SIGTERM ask a running program to end as the close box does: the
// handler only notes the request, and the message queue turns it into WM_CLOSE
// for the main window, so the program ends normally (captures and the recorded
// sound complete). A second signal ends the process at once, as it would have.
#pragma once

namespace platform {

// Installs the handlers, once. Called as SDL starts, which is told to leave the
// signals to us (its own handlers would turn them into an event we drop).
void CatchStopSignals();
// True once a stop signal has come; stays true.
bool StopRequested();
// True for the first caller after a stop signal came, false ever after.
bool TakeStopRequest();

}  // namespace platform
