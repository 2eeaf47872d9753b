#include "hosts/window/window_stop_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <mutex>
#include <thread>

namespace svc::host {
namespace {

constexpr int stop_signals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t stop_signal = 0;
// Written once by the handler and never read empty: readable from the first
// signal on.
int stop_pipe[2] = {-1, -1};

std::mutex sdl_mutex;
bool sdl_up = false;  // guarded by sdl_mutex
Uint32 wake_event = static_cast<Uint32>(-1);

void note_stop(int signal_number) {
  const int saved = errno;
  stop_signal = signal_number;
  if (stop_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stop_pipe[1], &byte, 1);  // full pipe: already readable
  }
  errno = saved;
}

// The waker: sleeps until the first stop signal, then wakes SDL's wait once.
void wake_sdl_on_stop() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal_number : stop_signals) sigaddset(&blocked, signal_number);
  pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
  pollfd ready{stop_pipe[0], POLLIN, 0};
  while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
  const std::lock_guard lock(sdl_mutex);
  if (!sdl_up) return;
  SDL_Event event{};
  event.type = wake_event;
  SDL_PushEvent(&event);
}

}  // namespace

void catch_stop_signals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (::pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) stop_pipe[0] = stop_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = note_stop;
  sigemptyset(&action.sa_mask);
  // Interrupted file calls go on; the host's waits are short anyway.
  action.sa_flags = SA_RESTART;
  for (int signal_number : stop_signals) sigaction(signal_number, &action, nullptr);
}

bool stop_requested() { return stop_signal != 0; }

void wake_on_stop_signal() {
  static bool started = false;
  {
    const std::lock_guard lock(sdl_mutex);
    if (wake_event == static_cast<Uint32>(-1)) wake_event = SDL_RegisterEvents(1);
    sdl_up = wake_event != static_cast<Uint32>(-1);
  }
  if (started || stop_pipe[0] < 0) return;
  started = true;
  std::thread(wake_sdl_on_stop).detach();
}

void stop_waking() {
  const std::lock_guard lock(sdl_mutex);
  sdl_up = false;
}

}  // namespace svc::host
