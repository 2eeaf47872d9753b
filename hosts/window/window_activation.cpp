#include "hosts/window/window_activation.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <cstring>
#include <string>

#include "hosts/window/window_x11.h"

namespace svc::host::x11 {
namespace {

// The other client's windows may go at any moment: an error about one is an answer.
int ignore_error(Display*, XErrorEvent*) { return 0; }

std::optional<long> cardinal(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<long> value;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    if (format == 32 && count == 1) value = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return value;
}

// Whether the window says it runs on this machine (a window of another
// machine may carry the same process number).
bool of_this_machine(Display* display, Window window) {
  XTextProperty machine{};
  if (!XGetWMClientMachine(display, window, &machine) || !machine.value) return true;
  char host[HOST_NAME_MAX + 1] = {};
  gethostname(host, sizeof host - 1);
  const bool same = std::string(reinterpret_cast<const char*>(machine.value), machine.nitems) == host;
  XFree(machine.value);
  return same;
}

// A mapped window of the process among parent's children and theirs (a
// window manager puts each client into a frame of its own).
Window window_of(Display* display, Window parent, long process_id, Atom pid_atom, int depth) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        cardinal(display, children[i], pid_atom) == process_id && of_this_machine(display, children[i]))
      found = children[i];
    else if (depth > 0)
      found = window_of(display, children[i], process_id, pid_atom, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

void ask_manager_to_activate(Display* display, Window window) {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = 2;  // asked for by the user, as from a task bar
  message.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &message);
}

}  // namespace

unsigned long window_of_process(Display* display, long process_id) {
  return window_of(display, DefaultRootWindow(display), process_id, XInternAtom(display, "_NET_WM_PID", False), 2);
}

void activate(Display* display, Window window) {
  if (window_manager_running(display)) {
    ask_manager_to_activate(display, window);
  } else {
    XMapRaised(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
  }
}

bool bring_to_front(long process_id) {
  if (process_id <= 0) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const XErrorHandler previous = XSetErrorHandler(ignore_error);
  const Window window = window_of_process(display, process_id);
  if (window) activate(display, window);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return window != 0;
}

}  // namespace svc::host::x11
