/*
 * Runs a private X server, and a window manager if asked for, and acts on the windows there
 * through its own Xlib connection. Starting goes in a fixed order: server, connection, manager; a
 * step that fails returns null with a reason, and the session's destructor ends what was already
 * running. The window calls need that connection, so they must not follow end_server.
 * WindowProgram starts a program on the session's display with its standard error in a file, which
 * the waiting calls read again and again until a deadline.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <ostream>
#include <thread>

#include "files.h"
#include "headless_run.h"
#include "hosts/window/window_activation.h"
#include "hosts/window/window_x11.h"
#include "process.h"

namespace orvelant_test {
namespace {

using Clock = std::chrono::steady_clock;

// How long Xvfb and openbox get to end by themselves before they are killed.
constexpr milliseconds grace{5000};

// The session looks at windows that may go at any moment: an error about one
// is an answer, not a reason to end the test.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// The display number Xvfb writes to its -displayfd once it takes clients.
std::string display_number(int fd, milliseconds timeout) {
  // The number may arrive in pieces, so reading goes on to the newline: "7\n" gives "7". The
  // result is empty after the timeout, a read error or an end of file, which means that the server
  // ended without offering a display.
  std::string text;
  const auto deadline = Clock::now() + timeout;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return {};
    pollfd p{fd, POLLIN, 0};
    // A timeout and an interrupted poll both go back to the deadline check, which decides whether
    // to go on.
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[32];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text.substr(0, text.find('\n'));
}

// Up to `count` CARDINALs of a window's property; fewer when it has fewer.
std::vector<long> cardinals(Display* x, Window window, const char* property, long count) {
  Atom type = None;
  int format = 0;
  unsigned long got = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(x, window, XInternAtom(x, property, False), 0, count, False, XA_CARDINAL, &type, &format,
                         &got, &after, &data) == Success &&
      data) {
    // Xlib hands out format 32 data as an array of long, even where a long has 64 bits, so the
    // elements must not be read as 32-bit integers.
    if (format == 32) values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + got);
    XFree(data);
  }
  return values;
}

// Counts the zero bits below the mask's lowest set bit: 0xFF0000 gives 16. An empty mask gives 0;
// without the first condition the loop would never end.
int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Microseconds since the epoch, the clock of the programs' timing lines.
std::int64_t epoch_microseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

std::unique_ptr<XSession> XSession::start(Desktop desktop, std::string& why_not, Size screen) {
  std::unique_ptr<XSession> session(new XSession());
  session->size_ = screen;
  int ends[2];
  // Close-on-exec keeps the pipe out of started programs, except for the end handed over through
  // keep_fd.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    why_not = "no pipe for Xvfb";
    return nullptr;
  }
  Launch server;
  server.arguments = {"Xvfb", "-displayfd", "3", "-screen", "0",
                      std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24", "-nolisten", "tcp"};
  server.environment = own_environment();
  server.keep_fd = ends[1];
  session->server_ = spawn(server);
  ::close(ends[1]);
  // The test's own copy of the write end is closed before this read. Were it still open, a server
  // that dies early would cause no end of file, and the test would wait out the full 20 seconds.
  const std::string number = session->server_ > 0 ? display_number(ends[0], milliseconds(20000)) : "";
  ::close(ends[0]);
  if (number.empty()) {
    why_not = session->server_ > 0 ? "Xvfb started but offered no display" : "Xvfb is not installed";
    return nullptr;  // the destructor ends a server that started
  }
  session->name_ = ":" + number;
  // Xlib's default handler ends the whole process on an error such as a window that has gone. The
  // handler is global to the process, not tied to this connection.
  XSetErrorHandler(ignore_error);
  // Tries for about five seconds: 100 times with 50 ms between.
  for (int attempt = 0; attempt < 100 && !session->x_; ++attempt) {
    session->x_ = XOpenDisplay(session->name_.c_str());
    if (!session->x_) std::this_thread::sleep_for(milliseconds(50));
  }
  if (!session->x_) {
    why_not = "cannot connect to Xvfb at " + session->name_;
    return nullptr;
  }
  if (desktop == with_window_manager) {
    Launch manager;
    manager.arguments = {"openbox", "--sm-disable"};
    manager.environment = own_environment();
    set_entry(manager.environment, "DISPLAY=" + session->name_);
    session->manager_ = spawn(manager);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    // A process id only says that openbox was started; it is of use once it has announced itself
    // on the display. The check is repeated after the loop because the loop also ends at the
    // deadline.
    while (session->manager_ > 0 && !svc::host::x11::window_manager_running(session->x_) && Clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(20));
    if (session->manager_ <= 0 || !svc::host::x11::window_manager_running(session->x_)) {
      why_not = "openbox did not start";
      return nullptr;
    }
  }
  return session;
}

XSession::~XSession() { end_server(); }

Window XSession::window_of(pid_t pid, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Looks before checking the time, so even a timeout of zero gets one look.
    if (const Window w = svc::host::x11::window_of_process(x_, pid)) return w;
    if (Clock::now() > deadline) return 0;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

Geometry XSession::geometry(Window window) {
  XWindowAttributes attributes{};
  Geometry g;
  // A window that has gone gives an all-zero geometry, which grab takes as nothing to copy.
  if (!XGetWindowAttributes(x_, window, &attributes)) return g;
  Window child = 0;
  // The position in the attributes is relative to the parent, which is the frame once a window
  // manager has put one around the window. Translating the window's origin to the root gives the
  // place on the screen in both cases.
  XTranslateCoordinates(x_, window, DefaultRootWindow(x_), 0, 0, &g.x, &g.y, &child);
  g.width = attributes.width;
  g.height = attributes.height;
  return g;
}


XSession::Frame XSession::frame(Window window) {
  const std::vector<long> extents = cardinals(x_, window, "_NET_FRAME_EXTENTS", 4);
  if (extents.size() != 4) return {};
  return {static_cast<int>(extents[0]), static_cast<int>(extents[1]), static_cast<int>(extents[2]),
          static_cast<int>(extents[3])};
}

Geometry XSession::work_area() {
  const std::vector<long> area = cardinals(x_, DefaultRootWindow(x_), "_NET_WORKAREA", 4);
  if (area.size() != 4) return {0, 0, size_.width, size_.height};
  return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]), static_cast<int>(area[3])};
}

Window XSession::focus() {
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(x_, &focused, &revert);
  return focused;
}

// The modifier goes down before the key and comes up after it, so the program sees the key as held
// together with it. A modifier without a key code on this keyboard is left out.
std::int64_t XSession::press(unsigned long keysym, unsigned long modifier) {
  const KeyCode key = XKeysymToKeycode(x_, keysym);
  const KeyCode held = modifier ? XKeysymToKeycode(x_, modifier) : 0;
  if (held) XTestFakeKeyEvent(x_, held, True, CurrentTime);
  // Taken after the modifier and directly before the key, so the time belongs to the key itself.
  const std::int64_t at = epoch_microseconds();
  XTestFakeKeyEvent(x_, key, True, CurrentTime);
  // Sends the press at once; otherwise it could wait in Xlib's buffer and the returned time would
  // be too early.
  XFlush(x_);
  XTestFakeKeyEvent(x_, key, False, CurrentTime);
  if (held) XTestFakeKeyEvent(x_, held, False, CurrentTime);
  XSync(x_, False);
  return at;
}

void XSession::point_at(Window window) {
  const Geometry g = geometry(window);
  // With a destination window the coordinates count from its inside corner: 960x720 puts the
  // pointer at 480,360.
  XWarpPointer(x_, None, window, 0, 0, 0, 0, g.width / 2, g.height / 2);
  XSync(x_, False);
}

RgbImage XSession::grab(Window window) {
  RgbImage image;
  const Geometry g = geometry(window);
  if (g.width <= 0 || g.height <= 0) return image;
  XImage* shot =
      XGetImage(x_, window, 0, 0, static_cast<unsigned>(g.width), static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
  // A window that is not on the screen makes the server answer with an error, which ignore_error
  // drops; the image is then null and the result stays empty.
  if (!shot) return image;
  image.width = g.width;
  image.height = g.height;
  image.pixels.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  const int r = shift_of(shot->red_mask), gr = shift_of(shot->green_mask), b = shift_of(shot->blue_mask);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const unsigned long p = XGetPixel(shot, x, y);
      // Each channel is moved down to bit 0 by its own mask and then to its place in 0xRRGGBB, so
      // the server's channel order does not matter. This relies on channels of eight bits, as in
      // the 24-bit screen that start asks for.
      image.pixels[static_cast<std::size_t>(y * g.width + x)] = static_cast<std::uint32_t>(
          (((p & shot->red_mask) >> r) << 16) | (((p & shot->green_mask) >> gr) << 8) | ((p & shot->blue_mask) >> b));
    }
  XDestroyImage(shot);
  return image;
}

std::string XSession::title(Window window) {
  const Atom name = XInternAtom(x_, "_NET_WM_NAME", False), utf8 = XInternAtom(x_, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  // The length counts units of 32 bits, so 1024 allows a title of up to 4096 bytes.
  if (XGetWindowProperty(x_, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data) {
    if (format == 8) text.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  return text;
}

void XSession::set_work_area(const Geometry& area) {
  // Xlib expects format 32 values as longs, so an array of int would be misread.
  const long values[4] = {area.x, area.y, area.width, area.height};
  XChangeProperty(x_, DefaultRootWindow(x_), XInternAtom(x_, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(values), 4);
  XSync(x_, False);
}

void XSession::add_top_panel(int height) {
  const Window panel = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, static_cast<unsigned>(size_.width),
                                           static_cast<unsigned>(height), 0, 0, 0);
  // Type and struts are set before the window is mapped, so the manager finds them when it first
  // handles the window.
  const Atom dock = XInternAtom(x_, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(x_, panel, XInternAtom(x_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dock), 1);
  // left, right, top, bottom, then the start and end of each along its edge
  const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, size_.width - 1, 0, 0};
  XChangeProperty(x_, panel, XInternAtom(x_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 12);
  // The older property holds just the first four numbers, so it can share the array: a panel 40
  // high gives 0, 0, 40, 0.
  XChangeProperty(x_, panel, XInternAtom(x_, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 4);
  XMapWindow(x_, panel);
  XSync(x_, False);
  // The manager has taken the panel in when the work area leaves it out.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  // Looks every 20 ms and shows the panel again after each 25 looks, about every half second.
  // area[1] is the top of the work area, which equals the panel's height once the panel is taken
  // off.
  for (int tries = 0; Clock::now() < deadline;) {
    const std::vector<long> area = cardinals(x_, DefaultRootWindow(x_), "_NET_WORKAREA", 4);
    if (area.size() >= 2 && area[1] == height) return;
    // A manager that is still starting may not have taken the panel in:
    // shown again, it does.
    if (++tries % 25 == 0) {
      XUnmapWindow(x_, panel);
      XMapWindow(x_, panel);
      XSync(x_, False);
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
}

void XSession::destroy(Window window) {
  XDestroyWindow(x_, window);
  XSync(x_, False);
}

void XSession::kill_client(Window window) {
  XKillClient(x_, window);
  XSync(x_, False);
}

void XSession::end_server() {
  // Must come before the server ends: Xlib exits the process when an open connection loses its
  // server.
  if (x_) XCloseDisplay(x_);
  x_ = nullptr;
  // The manager goes first, while its display still exists. The ids are then set to -1 because the
  // destructor calls this again, and by then an old id could belong to another process.
  for (pid_t* process : {&manager_, &server_}) {
    end_process(*process, grace);
    *process = -1;
  }
}

void XSession::kill_window_manager() {
  if (manager_ <= 0) return;
  // Without a grace time this is SIGKILL, so openbox cannot tidy up its properties on the root
  // window. With manager_ at -1, active_window then answers with the keyboard's focus.
  end_process(manager_);
  manager_ = -1;
  XSync(x_, False);
}

Window XSession::named_by_root(const char* property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(x_, DefaultRootWindow(x_), XInternAtom(x_, property, False), 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      data) {
    // A window id is an unsigned long, the size in which Xlib returns format 32 items. An unset
    // property has a count of 0 and leaves the result at 0.
    if (count == 1) named = *reinterpret_cast<Window*>(data);
    XFree(data);
  }
  return named;
}

Window XSession::open_other_window() {
  const Window other = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 10, 10, 200, 150, 0, 0, 0);
  XStoreName(x_, other, "Anderes Programm");
  XMapWindow(x_, other);
  XSync(x_, False);
  // Mapped, and with a window manager framed, before it can be made active.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (XWindowAttributes attributes{}; Clock::now() < deadline; std::this_thread::sleep_for(milliseconds(20)))
    if (XGetWindowAttributes(x_, other, &attributes) && attributes.map_state == IsViewable) break;
  activate(other);
  return other;
}

void XSession::activate(Window window) {
  svc::host::x11::activate(x_, window);
  XSync(x_, False);
}

Window XSession::active_window() { return manager_ > 0 ? named_by_root("_NET_ACTIVE_WINDOW") : focus(); }

WindowProgram::WindowProgram(const XSession& session, const std::string& program,
                             const std::vector<std::string>& arguments, const fs::path& folder,
                             const std::vector<std::string>& environment)
    : err_(folder / "stderr.txt") {
  // The test's environment is copied without what could steer the program elsewhere: settings of
  // the user's shell, and a Wayland display that could be chosen over the session's X server. The
  // caller's entries are set last, so they replace those set here.
  std::vector<std::string> entries;
  std::string sanitizer = "detect_leaks=0";  // what SDL and the X libraries keep until exit is theirs
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    // 13 is the length of "ASAN_OPTIONS=". The user's options stay in front and detect_leaks=0
    // comes last, where it overrides an earlier setting: "halt_on_error=0" becomes
    // "halt_on_error=0:detect_leaks=0".
    if (entry.starts_with("ASAN_OPTIONS=") && entry.size() > 13)
      sanitizer = std::string(entry.substr(13)) + ":" + sanitizer;
    if (entry.starts_with("ORVELANT_") || entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
        entry.starts_with("ASAN_OPTIONS="))
      continue;
    entries.emplace_back(entry);
  }
  set_entry(entries, "DISPLAY=" + session.name());
  set_entry(entries, "SDL_AUDIODRIVER=dummy");
  set_entry(entries, "ORVELANT_HOST_TIMING=1");
  set_entry(entries, "ASAN_OPTIONS=" + sanitizer);
  for (const auto& entry : desktop_home_entries(folder / "home")) set_entry(entries, entry);
  for (const auto& entry : environment) set_entry(entries, entry);
  Launch launch;
  launch.arguments = {std::string(ORVELANT_BIN_DIR) + "/" + program};
  launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
  launch.environment = std::move(entries);
  launch.folder = folder;
  launch.out = folder / "stdout.txt";
  launch.err = err_;
  pid_ = spawn(launch);
}

WindowProgram::~WindowProgram() {
  // Once an exit code is stored the process has been waited for, and its id may already belong to
  // another one.
  if (!exit_code_) end_process(pid_);
}

std::optional<int> WindowProgram::wait(milliseconds timeout) {
  // A process can be waited for only once, so the code is kept and later calls return it at once.
  if (!exit_code_ && pid_ > 0) exit_code_ = wait_for_exit(pid_, timeout);
  return exit_code_;
}

void WindowProgram::signal(int signal_number) {
  if (pid_ > 0 && !exit_code_) kill(pid_, signal_number);
}

std::string WindowProgram::err() const { return read_bytes(err_); }

std::vector<std::string> WindowProgram::err_lines() const { return read_lines(err_); }

// Reads the whole file again in each round and returns an index counted from the file's start. To
// look for the next line after a match at 4, pass 5 as `after`.
std::optional<std::size_t> WindowProgram::wait_for_line(const std::string& text, std::size_t after,
                                                        milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto lines = err_lines();
    for (std::size_t i = after; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    if (Clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

double WindowProgram::cpu_seconds() const { return cpu_seconds_of(pid_); }

double cpu_seconds_of(pid_t pid) { return scheduler_counts(pid).cpu_seconds; }

SchedulerCounts scheduler_counts(pid_t pid) {
  // Each thread's time on the CPU in nanoseconds and its number of runs, from the scheduler.
  SchedulerCounts counts;
  // Threads and the process itself may end during the walk. With an error code instead of
  // exceptions the loop then stops and keeps the sums so far.
  std::error_code error;
  for (fs::directory_iterator it(fs::path("/proc") / std::to_string(pid) / "task", error), end; !error && it != end;
       it.increment(error)) {
    std::ifstream in(it->path() / "schedstat");
    double nanoseconds = 0, waiting = 0;
    std::int64_t runs = 0;
    // The middle number, the time spent waiting for a CPU, is read only to reach the third. A
    // thread whose file can no longer be read adds nothing; 2500000000 in the first number adds
    // 2.5 seconds.
    if (in >> nanoseconds >> waiting >> runs) {
      counts.cpu_seconds += nanoseconds / 1e9;
      counts.runs += runs;
    }
  }
  return counts;
}

}  // namespace orvelant_test
