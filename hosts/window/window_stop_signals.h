// SIGTERM, SIGINT and SIGHUP ask the program to end the way closing its
// window does: the host notices at its next poll, so the program's normal
// end runs (files closed) instead of the process vanishing mid-step.
#pragma once

namespace svc::host {

// Installs the handlers (once; later calls do nothing).
void catch_stop_signals();
// Whether one of the signals has come.
bool stop_requested();

}  // namespace svc::host
