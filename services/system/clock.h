// Pieces of the clock service that tests and other services use directly.
#pragma once

namespace svc {

// One tick of the PC's timer: 65536 periods of its 1,193,182 Hz oscillator,
// about 1/18.2 s.
inline constexpr double clock_tick_seconds = 65536.0 / 1193182.0;
inline constexpr double seconds_per_day = 86400.0;

// Seconds rounded down to whole ticks.
double quantise_to_ticks(double seconds);
// Seconds from `seconds` (of the day) until the clock shows its next tick:
// nothing a program can see changes before then, except keys.
double seconds_to_next_tick(double seconds);
// later - earlier, counting a backward step as a pass through midnight.
float elapsed_between(float earlier_reading, float later_reading);

}  // namespace svc
