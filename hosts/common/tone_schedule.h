// When the speaker's queued tones sound. Tones queued together sound one
// after another; the first of them after whatever is still queued, or at
// once when the speaker is idle, so a program that queues a second melody
// before the first has ended hears them in turn, never on top of each other.
// A tone of no length (zero, negative, not a number, endless) is left out.
// Every host keeps one; what a tone becomes (samples, a log line, a page
// oscillator) is the host's.
#pragma once

#include <cmath>
#include <span>

#include "hosts/interface/host.h"

namespace svc::host {

class ToneSchedule {
 public:
  static bool sounds(const Tone& tone) { return tone.duration > 0 && std::isfinite(tone.duration); }

  // Calls place(start, tone) for each tone that sounds, in order, with its
  // start on the caller's clock; returns the start of the first of them.
  template <class Place>
  double queue(std::span<const Tone> tones, double now, Place&& place) {
    const double first = end_ > now ? end_ : now;
    double start = first;
    for (const Tone& tone : tones) {
      if (!sounds(tone)) continue;
      place(start, tone);
      start += tone.duration;
    }
    end_ = start;
    return first;
  }

  // When the last queued tone ends (0 for a speaker that never sounded).
  double end() const { return end_; }
  // Carried over from a program that ran before (the headless host's time).
  void set_end(double end) { end_ = end; }
  // The queue was dropped at `now`: what is queued next starts at once.
  void cut(double now) {
    if (end_ > now) end_ = now;
  }
  void clear() { end_ = 0; }

 private:
  double end_ = 0;
};

}  // namespace svc::host
