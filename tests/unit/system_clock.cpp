// The clock: readings in whole timer ticks, elapsed time across midnight,
// pacing waits.
#include <gtest/gtest.h>

#include <cmath>

#include "services/system.h"
#include "services/system/clock.h"
#include "tests/unit/system_fake_host.h"

namespace {

using svc::clock_tick_seconds;

// The tests set the fake host's clock through log_ and check what the clock service makes of it:
// readings in whole ticks, the time between two readings, and waits passed on to the host. No time
// really passes, because the fake host's wait only records the length and moves its own clock on.
class Clock : public system_test::WithFakeHost {};

TEST_F(Clock, ReadingsAreWholeTicksRoundedDown) {
  struct Case {
    double host_seconds;
    double expected;
  };
  const Case cases[] = {
      {0.0, 0.0},
      {clock_tick_seconds * 0.999, 0.0},
      {clock_tick_seconds, clock_tick_seconds},
      {clock_tick_seconds * 2.5, clock_tick_seconds * 2},
      {1.0, clock_tick_seconds * 18},  // 18.2 ticks a second
      {36000.0, std::floor(36000.0 / clock_tick_seconds) * clock_tick_seconds},
      {86399.99, std::floor(86399.99 / clock_tick_seconds) * clock_tick_seconds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host_seconds);
    log_->clock = c.host_seconds;
    EXPECT_FLOAT_EQ(svc::seconds_since_midnight(), static_cast<float>(c.expected));
    EXPECT_LE(svc::seconds_since_midnight(), c.host_seconds);
  }
}

TEST_F(Clock, ReadingsMoveInStepsOfAboutAnEighteenthOfASecond) {
  log_->clock = 36000;
  const float first = svc::seconds_since_midnight();
  float last = first;
  int steps = 0;
  // A tick is about 55 ms, so millisecond steps miss none. A second holds 18.2 ticks, so 18 or 19
  // tick boundaries fall inside it, depending on where in a tick it begins.
  for (int ms = 1; ms <= 1000; ++ms) {
    log_->clock = 36000 + ms / 1000.0;
    const float reading = svc::seconds_since_midnight();
    if (reading != last) ++steps;
    last = reading;
  }
  EXPECT_TRUE(steps == 18 || steps == 19) << steps;
}

TEST_F(Clock, SecondsSinceEndsWaitsAcrossMidnight) {
  struct Case {
    double earlier_host, later_host, expected;
  };
  const Case cases[] = {
      {36000.0, 36003.5, 3.5},
      {86398.0, 86399.9, 1.9},
      {86399.0, 0.5, 1.5},  // through midnight
      {86300.0, 200.0, 300.0},
      {100.0, 100.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.earlier_host) + " -> " + std::to_string(c.later_host));
    log_->clock = c.earlier_host;
    const float earlier = svc::seconds_since_midnight();
    log_->clock = c.later_host;
    // Each reading is cut down to a tick, so the difference can be off by nearly 0.055 either way.
    // The extra 0.01 leaves room for float rounding, as floats near 86399 are 1/128 apart.
    EXPECT_NEAR(svc::seconds_since(earlier), c.expected, 0.06 + 0.01);  // one tick of either reading
    EXPECT_GE(svc::seconds_since(earlier), 0.0f);
  }
}

TEST(ElapsedBetween, AddsADayOnlyWhenTheReadingWentBack) {
  EXPECT_FLOAT_EQ(svc::elapsed_between(10.0f, 12.5f), 2.5f);
  // The reading went back, so a day is added: 1 - 86399 + 86400 = 2.
  EXPECT_FLOAT_EQ(svc::elapsed_between(86399.0f, 1.0f), 2.0f);
  EXPECT_FLOAT_EQ(svc::elapsed_between(5.0f, 5.0f), 0.0f);
}

TEST_F(Clock, PaceWaitsOnTheHostForExactlyItsLength) {
  svc::pace(0.05);
  svc::pace(3);
  svc::pace(0);
  svc::pace(-1);
  // Lengths of zero and below do not reach the host, so four calls leave two waits.
  ASSERT_EQ(log_->waits.size(), 2u);
  EXPECT_DOUBLE_EQ(log_->waits[0], 0.05);
  EXPECT_DOUBLE_EQ(log_->waits[1], 3.0);
}

}  // namespace
