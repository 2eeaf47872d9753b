// The headless host's speaker: the queue of tones and silences and the log of
// what of it sounded. A tone is written to the log once it has ended; a cut
// (the hand-over to the next program, the program's end) ends the one that
// is sounding there and drops the rest, as a window's speaker falls silent,
// so the log holds what a listener would have heard.
#pragma once

#include <cstdio>
#include <deque>
#include <span>

#include "hosts/common/tone_schedule.h"
#include "hosts/interface/host.h"

namespace svc::host {

class HeadlessToneLog {
 public:
  // The log file, or nullptr for none; it stays the caller's.
  explicit HeadlessToneLog(std::FILE* log = nullptr) : log_(log) {}
  void set_log(std::FILE* log) { log_ = log; }

  // Queues tones after what is queued, or from now_s when nothing is;
  // returns the start of the first of them. end_s() moves to the last one's end.
  double queue(std::span<const Tone> tones, double now_s);
  // Writes the tones that have ended by now_s.
  void sounded_until(double now_s);
  // Writes what began before now_s, the sounding tone up to now_s, and forgets the rest.
  void cut(double now_s);

  double end_s() const { return schedule_.end(); }
  void set_end_s(double end_s) { schedule_.set_end(end_s); }

 private:
  struct Queued {
    double start_s;
    Tone tone;
  };
  void write(double start_s, double frequency, double duration);

  std::FILE* log_;
  std::deque<Queued> queued_;
  ToneSchedule schedule_;
};

}  // namespace svc::host
