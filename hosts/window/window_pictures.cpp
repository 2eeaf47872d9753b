/*
 * Weighs the refresh pace, a key's exemption from it and the delay after a failed send.
 */
#include "hosts/window/window_pictures.h"

#include <algorithm>

namespace svc::host {

WindowPictures::Clock::time_point WindowPictures::due_at_wait(std::uint64_t generation) const {
  if (!pending(generation)) return Clock::time_point::max();
  const Clock::time_point paced = answering_key_ ? Clock::time_point::min() : last_shown_ + refresh_;
  // The later time wins, so even a key's answer waits for the retry.
  return std::max(paced, retry_);
}

bool WindowPictures::overdue(std::uint64_t generation, Clock::time_point now) {
  const double seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  return between_waits_.overdue(generation, seconds) && now >= retry_;
}

void WindowPictures::shown(std::uint64_t generation, Clock::time_point now) {
  unchanged(generation);
  answering_key_ = false;
  last_shown_ = now;
}

// Leaves last_shown_ and answering_key_ alone: nothing went out, so the key's answer is still
// exempt from the pace.
void WindowPictures::unchanged(std::uint64_t generation) {
  between_waits_.shown(generation);
  shown_generation_ = generation;
  redraw_ = false;
  retry_ = Clock::time_point::min();
}

}  // namespace svc::host
