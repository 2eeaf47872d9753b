// The menu program end to end: what a fresh game hands over, a tail without
// a folder, the shimmer of the selected frame, the quit box over another
// country, and the end-of-game screen on every entry into the main screen.
#include <algorithm>
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

const std::string end_of_game_first_row = "Sie haben alle Ereignisse erfolgreich";

using ReviewMenu = MenuRun;

// A new game starts its counters at 1, so the first Enter hands over 1, 1, 1
// with the chosen country, not the zeros of the empty tables.
TEST_F(ReviewMenu, AFreshGameHandsOverCountersOfOne) {
  for (const CountryChoice& c : country_choices) {
    SCOPED_TRACE(c.code);
    fs::remove(folder / "COMMON.TMP");
    fs::remove(folder / "CHECK.TMP");
    // A key a second cuts the introduction short and then keeps the main screen.
    KeyScript script(61, 0.5);
    for (int t = 8; t <= 60; ++t) script.at(t, "key Space");
    script.at(60.5, "text @main.txt");
    script.keys(c.keys).after(0.5, "key Enter").after(3, "quit");
    const Result r = run(script.lines());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(shows_main_screen(read_lines(out("main.txt"))));
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes(c.code, 1, 1, 1));
  }
}

// A tail of only a printer port (or anything shorter than six characters)
// leaves the installation folder empty: every file is taken from the current
// folder, and the viewer is found beside the menu program.
TEST_F(ReviewMenu, ATailWithoutAFolderWorksInTheCurrentFolder) {
  const std::vector<std::vector<std::string>> tails = {{"LPT1"}, {"X"}, {"COM2", ""}};
  for (const auto& tail : tails) {
    SCOPED_TRACE(tail.front());
    orvelant_test::HeadlessRun chain;
    copy_installation(chain.dir(), chain.install());
    write_bytes(chain.dir() / "COMMON.TMP", common_bytes("LIT", 1, 1, 1));
    chain.script({"1 text @main.txt", "1.5 key Down", "2 key Enter", "4 text @viewer.txt", "5 quit"});
    const orvelant_test::Result r = chain.run("lumaro", tail);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(shows_main_screen(read_lines(chain.dir() / "main.txt")));
    EXPECT_EQ(read_bytes(chain.dir() / "COMMON.TMP"), common_bytes("LET", 1, 1, 1));
    EXPECT_EQ(read_bytes(chain.dir() / "CHECK.TMP").substr(0, 10), "COMMON.TMP");
    // The viewer took over and found its texts in the current folder too.
    EXPECT_FALSE(shows_main_screen(read_lines(chain.dir() / "viewer.txt")));
    EXPECT_TRUE(r.err.empty()) << r.err;
    // The copy of the installation in its own folder was not looked at.
    EXPECT_FALSE(fs::exists(chain.install() / "CHECK.TMP"));
    EXPECT_FALSE(fs::exists(chain.install() / "COMMON.TMP"));
  }
}

// The frame of the selected flag runs through dark grey, light grey and
// white, one colour per clock step, over and over; the other frames stay black.
// It goes on shimmering when the clock passes midnight.
TEST_F(ReviewMenu, TheSelectedFrameShimmersDarkGreyLightGreyWhite) {
  write_common("EST", 1, 1, 1);
  struct Case {
    std::vector<std::string> keys;
    int frame_top;
    const char* clock;
  };
  const Case cases[] = {
      {{}, 16, "10:00:00"}, {{"Down"}, 76, "10:00:00"}, {{"Up"}, 136, "10:00:00"}, {{}, 16, "23:59:59"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame_top << " " << c.clock);
    KeyScript script(1, 0.5);
    const double start = script.keys(c.keys).last() + 0.5;
    constexpr int snaps = 40;  // 10 ms apart: every clock step is seen
    for (int i = 0; i < snaps; ++i) script.at(start + 0.01 * i, "snap @f" + std::to_string(i) + ".png");
    script.at(start + 1, "quit");
    const Result r = run(script.lines(), {"<default>"}, {std::string("ORVELANT_CLOCK=") + c.clock});
    ASSERT_EQ(r.exit_code, 0) << r.err;

    std::vector<int> colours;
    for (int i = 0; i < snaps; ++i) {
      const Picture picture = read_png(out("f" + std::to_string(i) + ".png"));
      ASSERT_EQ(picture.width, 320);
      const int colour = picture.at(60, c.frame_top);
      // The whole outline has one colour.
      for (const auto& [x, y] : std::vector<std::pair<int, int>>{{18, c.frame_top + 20}, {102, c.frame_top + 49}, {40, c.frame_top + 49}})
        EXPECT_EQ(picture.at(x, y), colour) << "snap " << i;
      for (int top : {16, 76, 136}) {
        if (top != c.frame_top) {
          EXPECT_EQ(picture.at(60, top), 0) << "snap " << i;
        }
      }
      if (colours.empty() || colours.back() != colour) colours.push_back(colour);
    }
    // 0.4 s are seven clock steps: at least six changes, each to the next colour.
    ASSERT_GE(colours.size(), 7u);
    const std::vector<int> cycle = {8, 7, 15};
    for (std::size_t i = 1; i < colours.size(); ++i) {
      const auto at = std::find(cycle.begin(), cycle.end(), colours[i - 1]);
      ASSERT_NE(at, cycle.end()) << colours[i - 1];
      EXPECT_EQ(colours[i], cycle[(at - cycle.begin() + 1) % 3]) << "change " << i;
    }
  }
}

// The quit question over a country other than the first: after J, N (or Esc)
// and Enter the screen is back exactly as it was, with the same selection.
TEST_F(ReviewMenu, TheQuitBoxLeavesAnyCountrysScreenAsItWas) {
  write_common("EST", 1, 1, 1);
  struct Case {
    std::vector<std::string> answer;
    int frame_top;
  };
  const Case cases[] = {{{"j", "n", "Enter"}, 76}, {{"J", "Esc", "N", "Enter"}, 136}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame_top);
    KeyScript script(1, 0.5);
    script.keys({c.frame_top == 76 ? "Down" : "Up"}).after(0.4, "snap @before.png");
    script.keys({"Esc"}).keys(c.answer);
    script.after(0.4, "snap @after.png").after(0.4, "text @after.txt").after(1, "quit");
    const Result r = run(script.lines());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Picture before = read_png(out("before.png")), after = read_png(out("after.png"));
    ASSERT_EQ(before.width, 320);
    ASSERT_EQ(after.width, 320);
    EXPECT_EQ(differing_right_of_flags(before, after), 0);
    // The flags themselves are untouched; only the selected frame shimmers on.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 103; ++x)
        if (!(y == c.frame_top || y == c.frame_top + 49 || x == 18 || x == 102)) {
          ASSERT_EQ(before.at(x, y), after.at(x, y)) << x << "," << y;
        }
    EXPECT_EQ(from_column(grid_row(read_lines(out("after.txt")), 1), 28), c.frame_top == 76 ? "LETTLAND" : "LITAUEN");
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
  }
}

// The programs get the folder in capitals and code page 437 and find its parts
// without regard to case, so a folder beside another that differs only in
// case, or in characters code page 437 lacks, would quietly be swapped for it;
// a backslash would split it. The launcher refuses such a folder and touches
// nothing; a folder the programs do find works.
TEST_F(ReviewMenu, TheLauncherRefusesAFolderTheProgramsWouldMistake) {
  struct Case {
    std::vector<std::string> siblings;  // created beside each other, the first one used
    bool starts;
  };
  const Case cases[] = {
      {{"kurs", "Kurs"}, false},
      {{"Kurs", "KURS"}, false},
      {{"\u65e5\u672c", "\u4e2d\u56fd"}, false},  // both "??" in code page 437
      {{"a\\b"}, false},
      {{"KURS", "kurs"}, false},  // the capitals of the tail could stand for either
      {{"Kurs", "kurse"}, true},
      {{"Kurs"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.siblings.front());
    const fs::path parent = work / "geschwister";
    fs::remove_all(parent);
    for (const auto& name : c.siblings) fs::create_directories(parent / name);
    const fs::path chosen = parent / c.siblings.front();
    copy_installation(chosen, folder);
    write_bytes(chosen / "COMMON.TMP", common_bytes("LET", 1, 1, 1));
    const Result r = run_named("galpenix", {"1 text @screen.txt", "2 quit"}, {"--continue", chosen.string()});
    if (c.starts) {
      ASSERT_EQ(r.exit_code, 0) << r.err;
      EXPECT_TRUE(shows_main_screen(read_lines(out("screen.txt"))));
      EXPECT_TRUE(fs::exists(chosen / "CHECK.TMP"));
    } else {
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_NE(r.err.find(chosen.string()), std::string::npos) << r.err;
      EXPECT_FALSE(fs::exists(out("screen.txt")));
      for (const auto& name : c.siblings) EXPECT_FALSE(fs::exists(parent / name / "CHECK.TMP")) << name;
    }
    for (const auto& name : c.siblings) {
      if (name != c.siblings.front()) {
        EXPECT_TRUE(fs::is_empty(parent / name)) << name;
      }
    }
    EXPECT_EQ(read_bytes(chosen / "COMMON.TMP"), common_bytes("LET", 1, 1, 1));
  }
}

// A plain start is a new game whatever case the old hand-over file's name is
// in, and however many spellings of it there are.
TEST_F(ReviewMenu, ThePlainLauncherStartRemovesEverySpellingOfTheHandOverFile) {
  const std::vector<std::vector<std::string>> spellings = {{"common.tmp"}, {"COMMON.TMP", "common.tmp", "Common.Tmp"}};
  for (const auto& names : spellings) {
    SCOPED_TRACE(names.size());
    for (const auto& name : names) write_bytes(folder / name, common_bytes("LET", 1, 1, 1));
    const Result r = run_named("galpenix", {"1 text @screen.txt", "2 quit"}, {folder.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(shows_title(read_lines(out("screen.txt"))));
    for (const auto& name : names) EXPECT_FALSE(fs::exists(folder / name)) << name;
  }
}

class ReviewEndOfGame : public MenuRun {
 protected:
  void SetUp() override {
    MenuRun::SetUp();
    write_common("LET", 2, 2, 2);
  }
};

// After "start again" or "read on" the main screen is the usual one, map and
// fact sheet drawn as on any entry.
TEST_F(ReviewEndOfGame, TheMainScreenAfterItIsTheUsualOne) {
  const fs::path expected = fs::path(ORVELANT_EXPECTED_DIR) / "menu_main_estonia.png";
  for (const char* key : {"Down", "Up"}) {
    SCOPED_TRACE(key);
    write_common("LET", 2, 2, 2);
    KeyScript script(1, 0.5);
    script.keys({key, "Enter"}).after(0.5, "snap @main.png").after(1, "quit");
    const Result r = run(script.lines());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Picture main = read_png(out("main.png"));
    ASSERT_EQ(main.width, 320);
    EXPECT_EQ(differing_right_of_flags(main, read_png(expected)), 0);
  }
}

// Nothing of the screen is remembered: reading on keeps the sum at 6, so the
// next entry into the main screen (here after the demonstration) shows it
// again, with the first choice highlighted.
TEST_F(ReviewEndOfGame, ReadingOnShowsItAgainOnTheNextEntry) {
  const Result r = run({"1 key Up", "1.5 key Enter", "2 text @main.txt", "2.5 key d", "3.5 key x",
                        "4 text @again.txt", "4 snap @again.png", "5 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(shows_main_screen(read_lines(out("main.txt"))));
  const auto again = read_lines(out("again.txt"));
  EXPECT_EQ(grid_row(again, 1), end_of_game_first_row);
  const Picture picture = read_png(out("again.png"));
  ASSERT_EQ(picture.width, 320);
  for (int choice = 1; choice <= 3; ++choice)
    EXPECT_EQ(cell_colours(picture, choice + 4, 1), std::vector<int>{choice == 1 ? 13 : 5}) << choice;
}

// Starting again, a visit to the viewer and back: the counters now add up to
// 3, so the menu program goes straight to the main screen.
TEST_F(ReviewEndOfGame, StartingAgainThenTheViewerAndBackSkipsIt) {
  const Result r = run({"1 key Down", "1.5 key Enter", "2 key Enter", "4 key Esc", "6 text @back.txt", "7 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto back = read_lines(out("back.txt"));
  EXPECT_NE(grid_row(back, 1), end_of_game_first_row);
  EXPECT_TRUE(shows_main_screen(back));
  EXPECT_FALSE(shows_title(back));
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
}

}  // namespace
}  // namespace menu_test
