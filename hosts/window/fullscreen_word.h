// The word of an announcement (a printout or a screenshot saved) while the
// window is fullscreen and its title cannot be seen: drawn over the window's
// surface beside the picture (fullscreen_word_layout.h), for as long as the
// title would say it. The emulated screen and what the presenter shows of it
// stay as they are; once the word's time is over the window is drawn whole
// again.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/window/window_layout.h"

namespace svc::host {

class FullscreenWord {
 public:
  using Clock = std::chrono::steady_clock;

  // The message (UTF-8) to show until `until`.
  void show(std::string_view message, Clock::time_point until);
  bool showing() const { return until_.has_value(); }
  // When its time is over (time_point::max() without a word).
  Clock::time_point until() const { return until_.value_or(Clock::time_point::max()); }
  // Draws it onto the window's surface, whose picture lies at `picture`, and
  // sends that part to the display; false when there is no word or no room.
  bool draw(SDL_Window* window, const Area& picture) const;
  // Forgets a word whose time is over: true when there was one.
  bool end_if_over(Clock::time_point now);

 private:
  std::string word_;  // code page 437
  std::optional<Clock::time_point> until_;
};

}  // namespace svc::host
