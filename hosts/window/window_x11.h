// What the window host does about its X11 connection instead of what the X
// library would do on its own: when the display goes away the library prints
// a raw error and exits, and the window's destructor then calls into the dead
// connection for ever; when the window is destroyed from outside every later
// call on it is a raw error and exit 1.
//
// Here the display going away ends the program at once with one line and
// exit code 1 (its open output files dropped, so each file stays as it was);
// the client killed from outside (the server still there) and the window
// destroyed from outside end it normally. No call reaches the dead connection.
// On any other video driver these do nothing.
#pragma once

#include <SDL.h>

struct _XDisplay;  // Xlib's Display

namespace svc::host::x11 {

// Before SDL opens its connections to the display: SDL keeps the error
// handler it finds and puts it back before it closes them, so that one is
// then the host's, not the X library's, which exits on any error at all.
void take_over_errors();
// Takes over the X library's error handlers for this window's connection.
void watch_connection(SDL_Window* window);
// As the window's end begins: from here on an error about a window or
// drawable that is not there (a window manager's that has gone, one that SDL
// still had, on any of SDL's connections) is one to be expected and
// ignored, until connection_closed. One about the window itself still says
// it is gone.
void ending();
// After the window is destroyed and before SDL closes the connection: the
// errors still on their way about a window that had gone are taken here.
void settle_before_quit();
// After SDL has closed its connections: errors count as before again.
void connection_closed();
// Whether this event (SDL_SYSWMEVENT) says the window was destroyed; the
// host then ends the program as if it had been closed.
bool destroyed(const SDL_Event& event);
// Whether the window is known to be gone (destroyed, or its errors say so).
bool window_gone();
// Whether a window manager runs on the window's display (which is then the
// one to make a window fullscreen); true on any other video driver.
bool window_manager_running(SDL_Window* window);
// The same for a connection of any client: the manager's check window exists
// and names itself.
bool window_manager_running(_XDisplay* display);
// Without a window manager: puts the window (its inside; it has no frame)
// exactly at the rectangle of the root window. SDL would move it by the
// frame sizes that a manager which has gone left on it. False on any other
// video driver.
bool move_unframed(SDL_Window* window, const SDL_Rect& where);

}  // namespace svc::host::x11
