// When the window host sends the program's picture to the window. Whole
// pictures by the hosts' common rule (hosts/common/whole_pictures.h): at the
// program's waits, and between them only a change that has waited a display
// refresh. On top of it, what a window needs: at the waits pictures go out
// at most once per refresh of the window's display, except the answer to a
// key, which goes out at once; a send that failed (no window surface) leaves
// the picture due, tried again a refresh later; an opened, exposed or
// resized window gets its whole picture at the next wait.
#pragma once

#include <chrono>
#include <cstdint>

#include "hosts/common/whole_pictures.h"

namespace svc::host {

class WindowPictures {
 public:
  using Clock = std::chrono::steady_clock;

  void set_refresh(Clock::duration refresh) { refresh_ = refresh; }
  // A key has been taken: the picture drawn for it goes out as soon as it is whole.
  void key_taken() { answering_key_ = true; }
  // The whole picture must go out again, changed or not.
  void redraw_all() { redraw_ = true; }

  // At a wait, with the display's generation: when the picture may go out
  // (now, one refresh after the last, or never: Clock::time_point::max()).
  Clock::time_point due_at_wait(std::uint64_t generation) const;
  // At a poll or a clock reading between waits: whether it goes out now.
  bool overdue(std::uint64_t generation, Clock::time_point now);

  // The picture of `generation` reached the window.
  void shown(std::uint64_t generation, Clock::time_point now);
  // It differed in nothing from the one in the window.
  void unchanged(std::uint64_t generation);
  // Sending it failed: still due, tried again one refresh later.
  void not_shown(Clock::time_point now) { retry_ = now + refresh_; }
  // Whether the picture due answers a key (for the timing lines).
  bool answering_key() const { return answering_key_; }

 private:
  bool pending(std::uint64_t generation) const { return redraw_ || generation != shown_generation_; }

  WholePictures between_waits_;
  std::uint64_t shown_generation_ = ~std::uint64_t{0};
  bool redraw_ = false;
  bool answering_key_ = false;
  Clock::time_point last_shown_{};
  Clock::time_point retry_ = Clock::time_point::min();  // not before, after a failed send
  Clock::duration refresh_ = std::chrono::milliseconds(16);
};

}  // namespace svc::host
