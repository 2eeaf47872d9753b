// When a host shows the program's picture between its waits: only a change
// that has waited a display refresh, counted from when it was first seen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/whole_pictures.h"

namespace svc::host {
namespace {

constexpr double refresh = display_refresh_seconds;

// One step: a poll or clock reading that sees the display's generation at a
// time (and whether the screen is due), or the screen shown at a wait.
struct Step {
  enum { check, show } what;
  std::uint64_t generation;
  double time = 0;
  bool due = false;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
};

TEST(WholePictures, AChangeGoesOutBetweenWaitsOnlyAfterARefresh) {
  const std::vector<Case> cases = {
      {"a screen shown at a wait is not due again",
       {{Step::show, 1}, {Step::check, 1, 0.0}, {Step::check, 1, 10 * refresh}}},
      {"a change drawn between waits is held for a refresh from when it is first seen",
       {{Step::show, 1},
        {Step::check, 2, 1.0},
        {Step::check, 3, 1.0 + 0.9 * refresh},
        {Step::check, 4, 1.0 + 1.01 * refresh, true},
        {Step::check, 5, 1.0 + 2 * refresh, true}}},
      {"after it went out, the next change waits a refresh of its own",
       {{Step::show, 1},
        {Step::check, 2, 1.0},
        {Step::check, 2, 1.0 + 1.01 * refresh, true},
        {Step::show, 2},
        {Step::check, 3, 1.0 + 1.5 * refresh},
        {Step::check, 4, 1.0 + 2.4 * refresh},
        {Step::check, 4, 1.0 + 2.51 * refresh, true}}},
      {"a change shown at a wait before its refresh does not count the time it was held",
       {{Step::show, 1},
        {Step::check, 2, 1.0},
        {Step::show, 2},
        {Step::check, 3, 1.0 + refresh},
        {Step::check, 3, 1.0 + 1.9 * refresh},
        {Step::check, 3, 1.0 + 2.01 * refresh, true}}},
      {"the first screen of all counts as a change",
       {{Step::check, 0, 5.0}, {Step::check, 0, 5.0 + 1.01 * refresh, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WholePictures pictures;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.what == Step::show)
        pictures.shown(step.generation);
      else
        EXPECT_EQ(pictures.overdue(step.generation, step.time), step.due) << "step " << i;
    }
  }
}

}  // namespace
}  // namespace svc::host
