#include "hosts/window/window_stop_signals.h"

#include <signal.h>

#include <initializer_list>

namespace svc::host {
namespace {

volatile sig_atomic_t stop_signal = 0;

void note_stop(int signal_number) { stop_signal = signal_number; }

}  // namespace

void catch_stop_signals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = note_stop;
  sigemptyset(&action.sa_mask);
  // Interrupted file calls go on; the host's waits are short anyway.
  action.sa_flags = SA_RESTART;
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

bool stop_requested() { return stop_signal != 0; }

}  // namespace svc::host
