#include "hosts/window/window_life.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "hosts/interface/host.h"
#include "hosts/window/window_announcements.h"
#include "hosts/window/window_icon.h"
#include "hosts/window/window_layout.h"
#include "hosts/window/window_messages.h"
#include "hosts/window/window_x11.h"

namespace svc::host {
namespace {

constexpr auto default_refresh = std::chrono::nanoseconds(1'000'000'000 / 60);
// How long a first window waits at most to learn its frame from the window manager.
constexpr int frame_patience_ms = 500;

// The part of the display the panels leave free.
SDL_Rect work_area(int display) {
  SDL_Rect area{0, 0, 1280, 960};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
  return area;
}

struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The first window, as large as fits with its frame into the work area and
// centred there: the frame's corner (where a window manager puts a new window).
Placement default_placement(const Frame& frame, int display = 0) {
  const SDL_Rect area = work_area(display);
  const int frame_width = frame.left + frame.right, frame_height = frame.top + frame.bottom;
  const Area size = default_window_size(area.w, area.h, frame_width, frame_height);
  Placement p;
  p.positioned = true;
  p.width = size.width;
  p.height = size.height;
  p.x = area.x + std::max(0, (area.w - size.width - frame_width) / 2);
  p.y = area.y + std::max(0, (area.h - size.height - frame_height) / 2);
  return p;
}

// The window manager's frame around the window, as far as it is known yet
// (all zero before the manager has said); nothing where the video driver
// cannot tell.
std::optional<Frame> frame_of(SDL_Window* window) {
  Frame f;
  if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) return std::nullopt;
  return f;
}

bool is_known(const std::optional<Frame>& f) { return f && f->top + f->left + f->bottom + f->right > 0; }

}  // namespace

DesktopWindow::DesktopWindow(const std::optional<Placement>& placement) {
  const Placement p = placement.value_or(default_placement(Frame{}));
  const int x = p.positioned ? p.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = p.positioned ? p.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow(window_title, x, y, p.width, p.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::fprintf(stderr, "%s: kein Fenster (no window): %s\n", program_name().c_str(), SDL_GetError());
    throw HostExit{1};
  }
  show_window_icon(window_);
  x11::watch_connection(window_);
  // The frame is known once the window manager has put it around the
  // window: a first window that does not fit with it becomes the size that does.
  if (!placement) fit_into_work_area();
  // The way into fullscreen depends on the desktop; the window opens as a
  // window and goes there like at Alt+Enter.
  if (p.fullscreen) enter_fullscreen();
}

DesktopWindow::~DesktopWindow() {
  if (window_) SDL_DestroyWindow(window_);
}

void DesktopWindow::fit_into_work_area() {
  if (!x11::window_manager_running(window_)) return;  // no frame then
  // The manager says what its frame is soon after the window is shown; the
  // events stay queued for the host.
  std::optional<Frame> frame = frame_of(window_);
  for (int waited = 0; frame && !is_known(frame) && waited < frame_patience_ms; waited += 10) {
    SDL_Delay(10);
    SDL_PumpEvents();
    frame = frame_of(window_);
  }
  if (!is_known(frame)) return;
  const Placement fitting = default_placement(*frame, std::max(0, SDL_GetWindowDisplayIndex(window_)));
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width != fitting.width || height != fitting.height) SDL_SetWindowSize(window_, fitting.width, fitting.height);
  // The window was placed before its frame was known, as if it had none:
  // centred with the frame, the frame lies inside the work area. SDL places
  // the window's inside; the frame's corner goes where it was meant to.
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  if (x != fitting.x + frame->left || y != fitting.y + frame->top)
    SDL_SetWindowPosition(window_, fitting.x + frame->left, fitting.y + frame->top);
}

Placement DesktopWindow::placement() const {
  if (fullscreen_) {
    Placement p = windowed_;
    p.fullscreen = true;
    return p;
  }
  Placement p;
  p.positioned = true;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  // A window manager puts the frame where a new window is asked to go, and
  // the window inside it: the frame's corner keeps the window where it is.
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    p.x -= left;
    p.y -= top;
  }
  return p;
}

void DesktopWindow::toggle_fullscreen() {
  if (fullscreen_)
    leave_fullscreen();
  else
    enter_fullscreen();
}

void DesktopWindow::enter_fullscreen() {
  if (!fullscreen_) windowed_ = placement();
  fullscreen_ = true;
  covering_ = !x11::window_manager_running(window_);
  if (!covering_) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // Without a window manager nobody acts on a request for fullscreen: the
  // window itself is made as large as the display it is on.
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
  SDL_GetWindowPosition(window_, &uncovered_.x, &uncovered_.y);
  SDL_GetWindowSize(window_, &uncovered_.w, &uncovered_.h);
  move_unframed(bounds);
  SDL_RaiseWindow(window_);
}

void DesktopWindow::move_unframed(const SDL_Rect& where) {
  if (x11::move_unframed(window_, where)) return;
  SDL_SetWindowPosition(window_, where.x, where.y);
  SDL_SetWindowSize(window_, where.w, where.h);
}

void DesktopWindow::leave_fullscreen() {
  fullscreen_ = false;
  if (!covering_) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  covering_ = false;
  move_unframed(uncovered_);
}

std::chrono::nanoseconds DesktopWindow::refresh_interval() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return default_refresh;
  return std::chrono::nanoseconds(1'000'000'000 / mode.refresh_rate);
}

}  // namespace svc::host
