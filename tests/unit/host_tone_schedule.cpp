// When queued tones sound, the same in every host: one after another, the
// first after what is still queued or at once on an idle speaker; tones of
// no length are left out.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "hosts/common/tone_schedule.h"

namespace svc::host {
namespace {

struct Call {
  double now;
  std::vector<Tone> tones;
  double first;                     // the start queue() returns
  std::vector<double> starts;       // where each tone that sounds is placed
  double end;                       // end() afterwards
};

struct Case {
  std::string name;
  std::vector<Call> calls;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(ToneSchedule, TonesSoundInTurnAfterWhatIsQueued) {
  const std::vector<Case> cases = {
      {"an idle speaker starts at once, the tones one after another",
       {{10.0, {{440, 0.5}, {0, 0.25}, {330, 1.0}}, 10.0, {10.0, 10.5, 10.75}, 11.75}}},
      {"a second call while the first still sounds waits for its end",
       {{10.0, {{440, 2.0}}, 10.0, {10.0}, 12.0}, {11.0, {{330, 1.0}}, 12.0, {12.0}, 13.0}}},
      {"a call after the queue ran out starts at its own time",
       {{10.0, {{440, 1.0}}, 10.0, {10.0}, 11.0}, {20.0, {{330, 1.0}}, 20.0, {20.0}, 21.0}}},
      {"tones of no length are left out and take no time",
       {{5.0, {{440, 0.0}, {440, -1.0}, {440, nan}, {440, inf}, {220, 0.5}}, 5.0, {5.0}, 5.5}}},
      {"a call with nothing that sounds leaves the queue as it was",
       {{1.0, {{440, 3.0}}, 1.0, {1.0}, 4.0}, {2.0, {{440, 0.0}}, 4.0, {}, 4.0}}},
  };
  for (const Case& c : cases) {
    ToneSchedule schedule;
    for (const Call& call : c.calls) {
      std::vector<double> starts;
      const double first = schedule.queue(call.tones, call.now, [&](double start, const Tone&) { starts.push_back(start); });
      EXPECT_DOUBLE_EQ(first, call.first) << c.name;
      EXPECT_EQ(starts, call.starts) << c.name;
      EXPECT_DOUBLE_EQ(schedule.end(), call.end) << c.name;
    }
  }
}

TEST(ToneSchedule, AfterACutOrAClearTheNextTonesStartAtOnce) {
  const std::vector<Tone> song = {{440, 5.0}};
  ToneSchedule cut;
  cut.queue(song, 0.0, [](double, const Tone&) {});
  cut.cut(2.0);
  EXPECT_DOUBLE_EQ(cut.queue(song, 2.5, [](double, const Tone&) {}), 2.5);

  ToneSchedule cleared;
  cleared.queue(song, 0.0, [](double, const Tone&) {});
  cleared.clear();
  EXPECT_DOUBLE_EQ(cleared.queue(song, 1.0, [](double, const Tone&) {}), 1.0);

  // A cut after the queue ran out changes nothing.
  ToneSchedule late;
  late.queue(song, 0.0, [](double, const Tone&) {});
  late.cut(9.0);
  EXPECT_DOUBLE_EQ(late.end(), 5.0);
}

}  // namespace
}  // namespace svc::host
