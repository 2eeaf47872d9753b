// When a host shows the program's picture. A picture is whole at the
// program's waits (a poll that finds nothing and sleeps, a pacing wait, a
// wait for a key); a poll or a clock reading between them comes while the
// program draws, so a key is answered by one picture, not by half a screen
// first. So that a program that draws for long without waiting is still
// seen, a change that has waited a display refresh goes out at such a poll
// or clock reading anyway.
#pragma once

#include <cstdint>

namespace svc::host {

inline constexpr double display_refresh_seconds = 1.0 / 60;

class WholePictures {
 public:
  // At a poll or a clock reading between two waits, with the display's
  // generation and the steady clock: whether the screen is to go out now.
  bool overdue(std::uint64_t generation, double now_seconds);
  // The screen of that generation went out (at a wait, or overdue).
  void shown(std::uint64_t generation);

 private:
  std::uint64_t shown_ = ~std::uint64_t{0};
  bool pending_ = false;       // a change not shown has been seen
  double pending_since_ = 0;  // when it was first seen
};

}  // namespace svc::host
