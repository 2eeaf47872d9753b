// The window's life: opening it where it belongs, telling where it is (for a
// program started by exec, which opens its own), and fullscreen and back,
// with a window manager or without one.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

#include "hosts/window/window_placement.h"

namespace svc::host {

class DesktopWindow {
 public:
  // At the placement, or centred at the largest size that fits the work
  // area with the window manager's frame. Without a window: one
  // line on standard error and HostExit{1}.
  explicit DesktopWindow(const std::optional<Placement>& placement);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // Lets go of a window destroyed from outside without a call about it.
  void abandon() { window_ = nullptr; }
  // The outer corner of the window's frame (where a new window given that
  // position lands) and its inner size; in fullscreen the windowed place.
  Placement placement() const;
  void toggle_fullscreen();
  bool fullscreen() const { return fullscreen_; }
  // One refresh of the display the window is on.
  std::chrono::nanoseconds refresh_interval() const;

 private:
  void fit_into_work_area();
  void enter_fullscreen();
  void leave_fullscreen();
  // Without a window manager: the window's inside exactly there.
  void move_unframed(const SDL_Rect& where);

  SDL_Window* window_ = nullptr;
  bool fullscreen_ = false;
  bool covering_ = false;  // fullscreen by covering the display itself: no window manager does it
  Placement windowed_;     // the place to go back to from fullscreen
  SDL_Rect uncovered_{};   // the window's inside before it covered the display
};

}  // namespace svc::host
