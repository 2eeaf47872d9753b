// The page's clock: the machine's steady clock and time of day, or, while a
// test of the page asks for it, both running a number of times as fast, so
// that a test plays the introduction in seconds (the headless host's virtual
// clock serves the same purpose). The programs see only this clock; the
// browser's timers and the speaker go by the machine's.
#pragma once

namespace svc::host {

class PageClock {
 public:
  PageClock();

  double steady();  // seconds
  double day();     // seconds since local midnight
  // A time of steady() on the machine's steady clock, and a length of this
  // clock in the machine's, at the rate of now.
  double machine_steady(double steady_seconds) const;
  double machine_length(double seconds) const { return seconds / rate_; }

 private:
  // Takes a new rate from the page: this clock goes on from where it is.
  void follow_rate(double machine_now);

  double rate_ = 1;
  bool ever_faster_ = false;  // the time of day is the machine's until a test changes the rate
  double machine_anchor_ = 0, steady_anchor_ = 0;
  double steady_start_ = 0, day_start_ = 0;
};

}  // namespace svc::host
