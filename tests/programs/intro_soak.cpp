// The demonstration left running: texts and map introduction alternate for
// hours of virtual time at constant memory, and a key still brings the main
// screen. The day-long run is disabled by default (run it with
// --gtest_also_run_disabled_tests); a two-hour run is part of every test run.
#include <sys/resource.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

// The largest resident set of any child this process has waited for, in KiB.
long children_max_rss() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

class IntroSoak : public MenuRun {
 protected:
  // In a sanitizer build, freed memory is held back in a quarantine of up to
  // 256 MiB, which would look like growth; the programs run without it here.
  void SetUp() override {
    MenuRun::SetUp();
    const char* old = std::getenv("ASAN_OPTIONS");
    saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("ASAN_OPTIONS", ((old ? std::string(old) + ":" : std::string()) + "quarantine_size_mb=0").c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("ASAN_OPTIONS", saved_->c_str(), 1);
    } else {
      unsetenv("ASAN_OPTIONS");
    }
    MenuRun::TearDown();
  }

  // Runs the demonstration for the given virtual seconds, then a key; returns
  // the largest resident set of the children so far. The key may come while
  // the map is painted or revealed, which reads no key: the main screen only
  // follows at the next pause, a few seconds later. The grid is taken once
  // that has had time, and well within the main screen's idle time.
  long run_for(double seconds) {
    write_common("EST", 0, 0, 0);
    const long key_at = static_cast<long>(seconds);
    const std::string t = std::to_string(key_at), look = std::to_string(key_at + 8);
    const Result r = run({t + " key Space", look + " text @main.txt", look + ".5 quit"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("main.txt"));
    EXPECT_TRUE(shows_main_screen(grid)) << "no main screen 8 s after the key at " << t << " s";
    return children_max_rss();
  }

  std::optional<std::string> saved_;

  // The longer run must not need noticeably more memory than the shorter one.
  void expect_constant_memory(double shorter, double longer) {
    const long first = run_for(shorter);
    const long second = run_for(longer);
    RecordProperty("max_rss_kib_shorter", std::to_string(first));
    RecordProperty("max_rss_kib_longer", std::to_string(second));
    EXPECT_LE(second, first + first / 20 + 512) << first << " KiB after " << shorter << " s, " << second << " KiB after "
                                                << longer << " s";
  }
};

TEST_F(IntroSoak, TwoHoursAtConstantMemory) { expect_constant_memory(600, 2 * 3600); }

TEST_F(IntroSoak, DISABLED_ADayAtConstantMemory) { expect_constant_memory(3600, 24 * 3600); }

}  // namespace
}  // namespace menu_test
