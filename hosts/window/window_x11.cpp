#include "hosts/window/window_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

#include "hosts/interface/program_state.h"
#include "hosts/window/window_messages.h"
#include "services/system.h"
#include "services/system/child_process.h"

namespace svc::host::x11 {
namespace {

struct Watched {
  SDL_Window* sdl = nullptr;
  Display* display = nullptr;
  Window window = 0;
  bool gone = false;
  int trapping = 0;  // > 0 while errors are expected and ignored
};

Watched& watched() {
  static Watched w;
  return w;
}

// Between the window's end and the end of SDL's connections.
bool quitting = false;

// The X library's own handler: it prints the error and exits. An error the
// host does not expect goes there, as it would without the host's handler.
// Never SDL's handler, which would hand it back to the host's.
XErrorHandler library_handler() {
  static const XErrorHandler library = [] {
    const XErrorHandler current = XSetErrorHandler(nullptr);  // puts the library's own back
    const XErrorHandler own = XSetErrorHandler(current);
    return own;
  }();
  return library;
}

bool x11_info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// Whether the X window is the watched one. SDL may make a new X window for
// the same window (for an accelerated renderer behind its surface): the one
// it gave up is not ours any more.
bool watched_window(Window id) {
  Watched& w = watched();
  SDL_SysWMinfo info;
  if (w.sdl && x11_info(w.sdl, info)) w.window = info.info.x11.window;
  return id != 0 && id == w.window;
}

// Whether an X server still answers on the display: then only this client
// was cut off (killed from outside), and the display itself is still there.
bool server_answers(const char* name) {
  Display* probe = XOpenDisplay(name);
  if (!probe) return false;
  XCloseDisplay(probe);
  return true;
}

[[noreturn]] void end_now(int code) {
  std::fflush(nullptr);
  _exit(code);
}

// Called by the X library from inside the call that found the connection
// broken. It must not return: the library would call exit, whose destructors
// would go back into the connection.
int on_connection_lost(Display* display) {
  static bool ending = false;
  if (ending) end_now(1);
  ending = true;
  // A print spooler's program being waited for goes too.
  kill_running_helper();
  if (server_answers(DisplayString(display))) {
    // Killed from outside, like a window closed: the files end normally.
    try {
      close_all_files();
    } catch (...) {
    }
    end_now(0);
  }
  // Not a normal end: an output file still open keeps its earlier contents.
  drop_open_files();
  std::fprintf(stderr, "%s: Verbindung zum Bildschirm verloren (display connection lost)\n", program_name().c_str());
  end_now(1);
}

int on_error(Display* display, XErrorEvent* error) {
  Watched& w = watched();
  if (w.trapping > 0) return 0;
  const bool about_missing_window = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (w.gone || (about_missing_window && watched_window(error->resourceid))) {
    w.gone = true;
    return 0;
  }
  if (quitting && about_missing_window) return 0;
  const XErrorHandler library = library_handler();
  return library ? library(display, error) : 0;
}

// The window a root or check window names in _NET_SUPPORTING_WM_CHECK, or 0.
Window supporting_window(Display* display, Window on, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    if (type == XA_WINDOW && format == 32 && count == 1) named = *reinterpret_cast<Window*>(data);
    XFree(data);
  }
  return named;
}

}  // namespace

void take_over_errors() {
  library_handler();
  quitting = false;
  XSetErrorHandler(on_error);
}

void watch_connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11_info(window, info)) return;
  Watched& w = watched();
  w.sdl = window;
  w.display = info.info.x11.display;
  w.window = info.info.x11.window;
  w.gone = false;
  XSetIOErrorHandler(on_connection_lost);
  // In place of the handler SDL put in for its connection, which would hand
  // an error on to the one it found, this one.
  take_over_errors();
  // The window's DestroyNotify comes only this way.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void ending() { quitting = true; }

void settle_before_quit() {
  Watched& w = watched();
  if (!w.display) return;
  XSync(w.display, False);
  w = Watched{};
}

void connection_closed() { quitting = false; }

bool destroyed(const SDL_Event& event) {
  Watched& w = watched();
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify || !watched_window(x.xdestroywindow.window)) return false;
  w.gone = true;
  return true;
}

bool window_gone() { return watched().gone; }

bool window_manager_running(SDL_Window* window) {
  SDL_SysWMinfo info;
  return !x11_info(window, info) || window_manager_running(info.info.x11.display);
}

bool window_manager_running(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  // A manager that has gone leaves its check window's id behind, and asking
  // about a window that is not there is an error to be expected.
  XSync(display, False);
  ++watched().trapping;
  const Window child = supporting_window(display, DefaultRootWindow(display), check);
  const bool running = child != 0 && supporting_window(display, child, check) == child;
  XSync(display, False);
  --watched().trapping;
  return running;
}

bool move_unframed(SDL_Window* window, const SDL_Rect& where) {
  SDL_SysWMinfo info;
  if (!x11_info(window, info) || where.w <= 0 || where.h <= 0) return false;
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, where.x, where.y, static_cast<unsigned>(where.w),
                    static_cast<unsigned>(where.h));
  XFlush(info.info.x11.display);
  return true;
}

}  // namespace svc::host::x11
