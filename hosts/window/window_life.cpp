#include "hosts/window/window_life.h"

#include <cstdio>

#include "hosts/interface/host.h"
#include "hosts/window/window_icon.h"
#include "hosts/window/window_layout.h"
#include "hosts/window/window_messages.h"
#include "hosts/window/window_x11.h"

namespace svc::host {
namespace {

constexpr auto default_refresh = std::chrono::nanoseconds(1'000'000'000 / 60);

Placement default_placement() {
  SDL_DisplayMode desktop{};
  const Area size = SDL_GetDesktopDisplayMode(0, &desktop) == 0 ? default_window_size(desktop.w, desktop.h)
                                                                : default_window_size(1280, 960);
  Placement p;
  p.width = size.width;
  p.height = size.height;
  return p;
}

}  // namespace

DesktopWindow::DesktopWindow(const std::optional<Placement>& placement) {
  const Placement p = placement.value_or(default_placement());
  const int x = p.positioned ? p.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = p.positioned ? p.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow("Das ORVELANT", x, y, p.width, p.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::fprintf(stderr, "%s: kein Fenster (no window): %s\n", program_name().c_str(), SDL_GetError());
    throw HostExit{1};
  }
  show_window_icon(window_);
  x11::watch_connection(window_);
  // The way into fullscreen depends on the desktop; the window opens as a
  // window and goes there like at Alt+Enter.
  if (p.fullscreen) enter_fullscreen();
}

DesktopWindow::~DesktopWindow() {
  if (window_) SDL_DestroyWindow(window_);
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
