// Bringing the window of another process to the front, as a desktop's task
// bar does: for a second start on a folder whose presentation already runs.
#pragma once

struct _XDisplay;  // Xlib's Display

namespace svc::host::x11 {

// A mapped top-level window of the process on the display (its _NET_WM_PID,
// and of this machine where it says so), or 0: among the root's children and
// theirs, since a window manager puts each client into a frame of its own.
unsigned long window_of_process(_XDisplay* display, long process_id);

// Makes the window the active one: the window manager is asked for it with
// _NET_ACTIVE_WINDOW, as a task bar asks; without one the window is raised
// and given the keyboard.
void activate(_XDisplay* display, unsigned long window);

// The top-level window of the process on this display is activated: the window manager is asked for it with
// _NET_ACTIVE_WINDOW, and without one the window is raised and given the
// keyboard. False where there is no display or no window of the process.
bool bring_to_front(long process_id);

}  // namespace svc::host::x11
