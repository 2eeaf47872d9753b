// The clock as the programs see it: seconds since midnight in timer ticks.
#include <cmath>

#include "services/system/clock.h"
#include "hosts/interface/host.h"
#include "services/system.h"

namespace svc {

double quantise_to_ticks(double seconds) {
  if (seconds < 0) seconds = 0;
  return std::floor(seconds / clock_tick_seconds) * clock_tick_seconds;
}

double seconds_to_next_tick(double seconds) {
  return (std::floor(seconds / clock_tick_seconds) + 1) * clock_tick_seconds - seconds;
}

float seconds_since_midnight() {
  return static_cast<float>(quantise_to_ticks(host::current().now()));
}

float elapsed_between(float earlier_reading, float later_reading) {
  float elapsed = later_reading - earlier_reading;
  // The reading starts again from 0 at midnight; a wait begun before it must
  // still end, so a backward step counts as having passed midnight.
  if (elapsed < 0) elapsed += static_cast<float>(seconds_per_day);
  return elapsed;
}

float seconds_since(float earlier_reading) { return elapsed_between(earlier_reading, seconds_since_midnight()); }

void pace(double seconds) {
  if (seconds > 0) host::current().wait(seconds);
}

}  // namespace svc
