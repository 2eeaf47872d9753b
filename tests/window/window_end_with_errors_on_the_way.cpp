// The window host ending while X errors are on their way: SDL ends a window
// that is already gone (destroyed from outside, as a window manager's or
// one's own can be) with requests about it, answered as the host's window
// goes and when SDL closes its connection, after it has put back the error
// handler it found. The host ends normally all the same, and a second end
// does nothing.
//
// The host runs in a process of its own (a death test) in this display,
// with a second SDL window whose X window is destroyed behind SDL's back.
// The test framework comes before the X headers, whose macros it would trip over.
#include "tests/window/window_fixture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>

#include "hosts/window/window_host.h"

namespace window_test {
namespace {

// Beside the host's window, a window that SDL still has and ends only at
// its own end, when its X window is long gone.
void leave_a_gone_window_to_sdl() {
  // Never shown, it has no events: SDL asks nothing about it before its end.
  SDL_Window* second = SDL_CreateWindow("second", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!second || !SDL_GetWindowWMInfo(second, &info) || info.subsystem != SDL_SYSWM_X11) std::_Exit(10);
  XDestroyWindow(info.info.x11.display, info.info.x11.window);
  XSync(info.info.x11.display, False);
}

class EndingWindowHost : public WindowRun {
 protected:
  void SetUp() override { start_session(XSession::bare); }
  // In the process of the case only, which starts as a program does: with
  // the X library's own error handler, not the one of this test's connection.
  void use_the_display() const {
    XSetErrorHandler(nullptr);
    setenv("DISPLAY", x->name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

TEST_F(EndingWindowHost, ErrorAboutAWindowAlreadyGoneDoesNotEndIt) {
  EXPECT_EXIT(
      {
        use_the_display();
        auto host = svc::host::make_window_host();
        host->poll();
        leave_a_gone_window_to_sdl();
        host->shutdown();
        host->shutdown();  // a second end does nothing
        host.reset();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace window_test
