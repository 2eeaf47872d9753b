// The pseudo-random generator: range and repeatability.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "services/system.h"

namespace {

// Checks that the generator repeats itself for a seed, differs between seeds and stays in its
// range. Seeding first makes each sequence independent of what was drawn before.
std::vector<float> sequence_after(double seed, int count) {
  svc::seed_random(seed);
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(svc::random_unit());
  return values;
}

TEST(Random, SameSeedSameSequence) {
  for (double seed : {0.0, 1.0, -36000.0, -36000.0549, 12345.678}) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(sequence_after(seed, 100), sequence_after(seed, 100));
  }
}

TEST(Random, NearbyClockSeedsStartDifferentSequences) {
  // The menu seeds with the negated clock reading; one tick apart must differ.
  EXPECT_NE(sequence_after(-36000.0, 5), sequence_after(-36000.0549, 5));
  // The sign of the seed counts too.
  EXPECT_NE(sequence_after(-36000.0, 5), sequence_after(36000.0, 5));
}

TEST(Random, StaysInTheUnitIntervalAndSpreadsOverIt) {
  const auto values = sequence_after(-43210.5, 100000);
  std::set<int> tenths;
  for (float r : values) {
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    // The cast cuts to 0 to 9, so ten entries mean that each tenth was hit.
    tenths.insert(static_cast<int>(r * 10));
  }
  EXPECT_EQ(tenths.size(), 10u);
  // Fewer than 1000 of the 100000 draws may be repeats.
  EXPECT_GT(std::set<float>(values.begin(), values.end()).size(), 99000u);
}

}  // namespace
