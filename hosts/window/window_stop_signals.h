// SIGTERM, SIGINT and SIGHUP ask the program to end the way closing its
// window does: the host notices at its next poll, so the program's normal
// end runs (files closed) instead of the process vanishing mid-step.
//
// A program asleep in SDL waiting for a key is woken by the signal: the
// handler writes to a pipe, and a thread of the host's that sleeps on the
// pipe puts an event into SDL's queue. The signals are kept from that thread
// (and SDL keeps them from its own), so they reach the program's thread and
// cut short a poll() it sleeps in, such as a printer's wait.
#pragma once

namespace svc::host {

// Installs the handlers (once; later calls do nothing).
void catch_stop_signals();
// Whether one of the signals has come.
bool stop_requested();
// Once SDL's events are up: a stop signal wakes a wait in SDL from now on.
void wake_on_stop_signal();
// Before SDL is shut down: no event is put into its queue any more.
void stop_waking();

}  // namespace svc::host
