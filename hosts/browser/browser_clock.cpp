/*
 * Derives the page's time from emscripten_get_now(): an anchor plus the machine seconds since then
 * times the rate. steady() takes in a new rate before it reads, day() builds on steady(), and
 * machine_steady() inverts the same sum with the anchors last set.
 */
#include "hosts/browser/browser_clock.h"

#include <emscripten.h>

#include <cmath>

#include "hosts/interface/local_clock.h"
#include "services/system/clock.h"

namespace svc::host {
namespace {

EM_JS(double, js_clock_rate, (), { return Module.page.clockRate || 1; });

double machine_seconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

PageClock::PageClock()
    : machine_anchor_(machine_seconds()),
      steady_anchor_(machine_anchor_),
      steady_start_(machine_anchor_),
      day_start_(local_seconds_of_day()) {}

void PageClock::follow_rate(double machine_now) {
  const double rate = js_clock_rate();
  if (!std::isfinite(rate) || rate <= 0 || rate == rate_) return;
  // The time so far is added at the old rate before rate_ changes, so steady() does not jump: 10 s
  // at rate 1, then rate 5, goes on from 10.
  steady_anchor_ += (machine_now - machine_anchor_) * rate_;
  machine_anchor_ = machine_now;
  rate_ = rate;
  ever_faster_ = true;
}

double PageClock::steady() {
  const double now = machine_seconds();
  follow_rate(now);
  return steady_anchor_ + (now - machine_anchor_) * rate_;
}

double PageClock::day() {
  const double steady_now = steady();
  if (!ever_faster_) return local_seconds_of_day();
  return std::fmod(day_start_ + (steady_now - steady_start_), seconds_per_day);
}

double PageClock::machine_steady(double steady_seconds) const {
  return machine_anchor_ + (steady_seconds - steady_anchor_) / rate_;
}

}  // namespace svc::host
