// What the window says about things done outside the picture (a printout or
// a screenshot saved): the message in the window's title for a few seconds,
// then the title again; and the same as a desktop notification where
// notify-send is found on PATH (started without a shell, not waited for,
// stopped after a few seconds; a desktop without it misses nothing else).
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "services/system/child_process.h"

namespace svc::host {

inline constexpr const char* window_title = "Das ORVELANT";
inline constexpr auto announcement_time = std::chrono::seconds(4);

// The desktop notification alone, for a process about to end: waited for
// (a few seconds at most) rather than left running.
void notify_before_ending(std::string_view message);

class Announcements {
 public:
  void show(SDL_Window* window, std::string_view message, std::string_view detail);
  // The title back once its time is over, and the notifications that have
  // ended reaped.
  void tick(SDL_Window* window);
  // When tick() has something to do at the latest (time_point::max():
  // nothing), so a window that waits for a key wakes for it and no sooner.
  std::chrono::steady_clock::time_point next_tick() const;

 private:
  std::optional<std::chrono::steady_clock::time_point> title_until_;
  // A few at a time; one more while all are still running is left out.
  std::array<std::unique_ptr<BackgroundHelper>, 4> notifications_;
  std::array<std::chrono::steady_clock::time_point, 4> notifications_until_{};  // their time limits
};

}  // namespace svc::host
