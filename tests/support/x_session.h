// A display of its own for the window host's tests and benchmarks: a virtual
// X server (Xvfb), with a window manager (openbox) or without one, and the
// programs run in it with their window, watched and driven from outside as a
// desktop would: geometry, focus, pixels, keys through the XTEST extension.
//
//   std::string why;
//   auto x = XSession::start(XSession::bare, why);   // nullptr (and why) without Xvfb
//   WindowProgram menu(*x, "lumaro", {"LPT1", folder + "/"}, folder_of_the_run);
//   const Window w = x->window_of(menu.pid(), seconds(30));
//   menu.wait_for_line("lumaro: presented", 0, seconds(30));
//   x->press(XK_Return);
//
// The programs get ORVELANT_HOST_TIMING, so their standard error says when
// each picture reached the window ("pelix: presented in 0,0-639,199 at T us") and tests can
// wait for a screen instead of sleeping.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvelant_test {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;  // the window's inside, on the root window
  bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Geometry& g);  // 960x720+160+152

// A window's pixels as 0xRRGGBB.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class XSession {
 public:
  enum Desktop { bare, with_window_manager };
  // The usual screen's size; a session may have another.
  static constexpr int screen_width = 1280, screen_height = 1024;
  struct Size {
    int width, height;
  };

  static std::unique_ptr<XSession> start(Desktop desktop, std::string& why_not, Size screen);
  static std::unique_ptr<XSession> start(Desktop desktop, std::string& why_not) {
    return start(desktop, why_not, {screen_width, screen_height});
  }
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const std::string& name() const { return name_; }  // ":7"
  pid_t server() const { return server_; }

  // The top-level window of the process (its _NET_WM_PID), once it is
  // mapped; 0 when none comes in time.
  Window window_of(pid_t pid, milliseconds timeout);
  Geometry geometry(Window window);
  // What the window manager's frame adds on each side of a window
  // (_NET_FRAME_EXTENTS); all zero without a frame.
  struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
  };
  Frame frame(Window window);
  // The root window's _NET_WORKAREA; the whole screen where none is set.
  Geometry work_area();
  // The window that has the keyboard focus (or PointerRoot, None).
  Window focus();
  // Presses and releases the key (with a modifier held, say XK_Alt_L), as a
  // keyboard would; returns the time of the press.
  std::int64_t press(unsigned long keysym, unsigned long modifier = 0);
  // Puts the pointer, and with it the keyboard without a window manager, into the window.
  void point_at(Window window);
  RgbImage grab(Window window);
  // The window's title (_NET_WM_NAME, as UTF-8).
  std::string title(Window window);
  // Without a window manager: says on the root window that the desktop's
  // work area (what its panels leave free) is `area`, as a desktop does.
  void set_work_area(const Geometry& area);
  // With a window manager: a panel of that height along the top of the
  // screen, which the manager takes off the work area.
  void add_top_panel(int height);
  // Makes the window go away as another client would: destroyed, or its
  // connection cut by the server (the way xkill does it).
  void destroy(Window window);
  void kill_client(Window window);
  // Ends the X server as a closing session does; the session's own
  // connection is closed first.
  void end_server();
  // Kills the window manager as a crash would: its windows go with it, and
  // the root window's _NET_SUPPORTING_WM_CHECK still names its check window.
  void kill_window_manager();
  // The window a property of the root window names (0: none).
  Window named_by_root(const char* property);
  // Another client's window on the screen, as another program's; made active.
  Window open_other_window();
  // Makes the window the active one, as a task bar does (with a window
  // manager: _NET_ACTIVE_WINDOW; without one: the keyboard's focus).
  void activate(Window window);
  // The active window: the one the window manager names, or without one
  // the window with the keyboard's focus.
  Window active_window();

 private:
  XSession() = default;
  std::string name_;
  Size size_{screen_width, screen_height};
  pid_t server_ = -1, manager_ = -1;
  Display* x_ = nullptr;
};

// A program of this build running with the window host in the session.
class WindowProgram {
 public:
  // ORVELANT_BIN_DIR/program with the arguments, working in `folder`, with
  // the environment entries NAME=VALUE on top of the usual ones.
  WindowProgram(const XSession& session, const std::string& program, const std::vector<std::string>& arguments,
                const fs::path& folder, const std::vector<std::string>& environment = {});
  ~WindowProgram();  // kills it if it still runs
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  pid_t pid() const { return pid_; }
  // The exit code (128 + signal after one), or nullopt while it still runs after the timeout.
  std::optional<int> wait(milliseconds timeout);
  void signal(int signal_number);
  std::string err() const;
  std::vector<std::string> err_lines() const;
  // Waits for a line of standard error after the first `after` lines that
  // contains `text`; its index, or nullopt when none comes in time.
  std::optional<std::size_t> wait_for_line(const std::string& text, std::size_t after, milliseconds timeout) const;
  // Seconds of CPU (user and system) the process has used so far.
  double cpu_seconds() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  fs::path err_;
};

// Seconds of CPU a process has used so far (from /proc).
double cpu_seconds_of(pid_t pid);
// What the scheduler counted for all threads of a process so far: CPU time,
// and how often a thread was put on a CPU (every wake-up is one).
struct SchedulerCounts {
  double cpu_seconds = 0;
  std::int64_t runs = 0;
};
SchedulerCounts scheduler_counts(pid_t pid);

}  // namespace orvelant_test
