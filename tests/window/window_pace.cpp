// A screen that works by the clock keeps its pace in the window: the host's
// waits between the program's polls last until the clock's next tick, never
// as long as a wait for a key alone. The selected flag's frame on the main
// screen shimmers in a new colour at every tick (about 18 a second), and
// every new colour is a picture presented.
#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using ShimmerPace = BareDesktop;

TEST_F(ShimmerPace, TheFrameChangesAtEveryClockTick) {
  auto run = launch_main_screen();
  ASSERT_NE(window, 0u);
  auto presented = [&] {
    int count = 0;
    for (const auto& line : run->err_lines())
      count += line.find("lumaro: presented") != std::string::npos && line.find("(answering a key)") == std::string::npos;
    return count;
  };
  const int before = presented();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(2s);
  const int shown = presented() - before;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("pictures_per_second", std::to_string(shown / seconds));
  // 36 in two seconds at the clock's pace; waits of a quarter second would
  // leave 8. The bound leaves room for a busy machine.
  EXPECT_GE(shown, 16) << run->err();
  EXPECT_LE(shown, 2 * 40) << run->err();  // not more than one per tick and the odd redraw
}

}  // namespace
}  // namespace window_test
