/*
 * Times the wait from the first unshown change seen, so a program that keeps drawing does not push
 * its picture back with each change.
 */
#include "hosts/common/whole_pictures.h"

namespace svc::host {

bool WholePictures::overdue(std::uint64_t generation, double now_seconds) {
  if (generation == shown_) {
    pending_ = false;
    return false;
  }
  if (!pending_) {
    pending_ = true;
    pending_since_ = now_seconds;
  }
  return now_seconds - pending_since_ >= display_refresh_seconds;
}

void WholePictures::shown(std::uint64_t generation) {
  shown_ = generation;
  pending_ = false;
}

}  // namespace svc::host
