// The pointer on the ruler: Left and Right move it by a pixel (2.5 years)
// and keep moving while held, Up and Down by 40 pixels (100 years); it stops
// at x 10 (1200) and x 310 (1950), and shows the year it stands on.
#include <string>
#include <vector>

#include "game_fixture.h"

namespace game_test {
namespace {

class GamePointer : public GameRun {};

TEST_F(GamePointer, MovesByItsKeysAndStopsAtTheRulersEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int x;
    const char* year;
  };
  const Case cases[] = {
      {"at the start", {}, 170, "1600"},
      {"Right", {"Right"}, 171, "1602"},
      {"Left twice", {"Left", "Left"}, 168, "1595"},
      {"Up", {"Up"}, 210, "1700"},
      {"Down and Right", {"Down", "Right", "Right"}, 132, "1505"},
      {"stops at 1950", {"Up", "Up", "Up", "Up", "Left"}, 309, "1947"},
      {"Up stops at the end", {"Up", "Up", "Up", "Right", "Up"}, 310, "1950"},
      {"stops at 1200", {"Down", "Down", "Down", "Down", "Down", "Right"}, 11, "1202"},
      {"Left stops at the start", {"Down", "Down", "Down", "Down", "Left", "Right"}, 11, "1202"},
      // Keys are known by their last character, as in the other programs.
      {"M and K as Right and Left", {"M", "M", "K"}, 171, "1602"},
      {"other keys change nothing", {"x", "F1", "Space", "J"}, 170, "1600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = run(script().keys(c.keys).snap("pointer.png").text("pointer.txt").quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(pointer_x(read_png(out("pointer.png"))), c.x);
    EXPECT_EQ(trimmed(grid_row(read_lines(out("pointer.txt")), pointer_year_row)), c.year);
  }
}

// A key held down repeats about thirty times a second; every repeat moves the
// pointer, none is lost.
TEST_F(GamePointer, HeldRightMovesByEveryRepeat) {
  KeyScript keys(1, 1.0 / 30);
  keys.key("Right", 60).wait(0.5).snap("held.png").text("held.txt");
  const Result r = run(keys.quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(pointer_x(read_png(out("held.png"))), 230);
  EXPECT_EQ(trimmed(grid_row(read_lines(out("held.txt")), pointer_year_row)), "1750");
}

}  // namespace
}  // namespace game_test
