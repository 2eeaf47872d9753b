// The main screen: what the keys do to the selection, the shimmer of the
// selected frame, the fact sheets and maps of the three countries, and the
// way into the demonstration.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

// The visible fact sheet of each country from column 28, rows 1 to 12.
const std::vector<std::string> fact_sheets[4] = {
    {},
    {"ESTLAND", "*******", "", " 45100 km\u00b2", " 1,6 Mill.", " Tallin", " (Reval)", " Estnisch", " 1 Kroon",
     " Pr\u00e4sidiale", " Republik", " E. Kaldavik"},
    {"LETTLAND", "********", "", " 64500 km\u00b2", " 2,68 Mill.", " Riga", "", " Lettisch", " 1 LAT", " Republik", "",
     " A. Mirtavels"},
    {"LITAUEN", "*******", "", " 65200 km\u00b2", " 3,7 Mill.", " Vilnius", " (Wilna)", " Litauisch", " 1 Rubel",
     " Pr\u00e4sidiale", " Republik", " A.Telvinskas"},
};

const int frame_top[4] = {0, 16, 76, 136};
const int frame_bottom[4] = {0, 65, 125, 185};

// Checks grid and snapshot for country as the selected one.
void expect_selected(const std::vector<std::string>& grid, const Picture& picture, int country) {
  for (int row = 1; row <= 12; ++row)
    EXPECT_EQ(from_column(grid_row(grid, row), 28), fact_sheets[country][row - 1]) << "row " << row;
  ASSERT_EQ(picture.width, 320);
  for (int other = 1; other <= 3; ++other) {
    // The selected frame shimmers (8, 7, 15); the others are black.
    for (int x : {18, 60, 102}) {
      const int top = picture.at(x, frame_top[other]), bottom = picture.at(x, frame_bottom[other]);
      if (other == country) {
        EXPECT_TRUE(top == 8 || top == 7 || top == 15) << "frame of " << other << ": " << top;
        EXPECT_EQ(top, bottom);
      } else {
        EXPECT_EQ(top, 0) << "frame of " << other;
        EXPECT_EQ(bottom, 0) << "frame of " << other;
      }
    }
  }
}

class MenuMainScreen : public MenuRun {
 protected:
  void SetUp() override {
    MenuRun::SetUp();
    write_common("EST", 1, 1, 1);
  }
};

TEST_F(MenuMainScreen, KeysMoveTheSelection) {
  struct Case {
    std::vector<std::string> keys;
    int country;
  };
  const Case cases[] = {
      {{}, 1},
      {{"Down"}, 2},
      {{"Up"}, 3},
      {{"Right"}, 2},
      {{"Left"}, 3},
      {{"Down", "Down"}, 3},
      {{"Down", "Down", "Down"}, 1},
      {{"Up", "Up"}, 2},
      {{"P"}, 2},  // the character of Down's scan code
      {{"H"}, 3},  // the character of Up's scan code
      {{"M"}, 2},
      {{"K"}, 3},
      {{"p"}, 1},
      {{"F10"}, 1},  // its scan code is the character "D", but it is an extended key
      {{"Space"}, 1},
      {{"Esc", "Down", "Enter", "Down"}, 2},  // keys inside the quit question do not move it
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& k : c.keys) trace += k + " ";
    SCOPED_TRACE(trace);
    KeyScript script(1.5, 0.5);
    script.keys(c.keys).after(1, "text @screen.txt").after(1, "snap @screen.png").after(2, "quit");
    const Result r = run(script.lines());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    expect_selected(read_lines(out("screen.txt")), read_png(out("screen.png")), c.country);
    // Leaving by closing the window writes nothing.
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
  }
}

// Each country's screen as a picture, reached from each of the others: the
// fact sheet and the map of the previous country leave nothing behind.
TEST_F(MenuMainScreen, EachCountryLooksTheSameFromWhereverItIsReached) {
  const Result r = run({"0.5 snap @est.png", "1 key Down", "1.5 snap @let.png", "2 key Down", "2.5 snap @lit.png",
                        "3 key Down", "3.5 snap @est_from_lit.png", "4 key Up", "4.5 snap @lit_from_est.png",
                        "5 key Up", "5.5 snap @let_from_lit.png", "6 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  expect_matches_expected(out("est.png"), "menu_main_estonia.png");
  expect_matches_expected(out("let.png"), "menu_main_latvia.png");
  expect_matches_expected(out("lit.png"), "menu_main_lithuania.png");
  // Apart from the shimmering frame everything right of the flags is the same.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"est.png", "est_from_lit.png"}, {"lit.png", "lit_from_est.png"}, {"let.png", "let_from_lit.png"}};
  for (const auto& [first, second] : pairs) {
    const Picture a = read_png(out(first)), b = read_png(out(second));
    ASSERT_EQ(a.width, 320);
    ASSERT_EQ(b.width, 320);
    EXPECT_EQ(differing_right_of_flags(a, b), 0) << first << " and " << second;
  }
}

TEST_F(MenuMainScreen, TheFactSheetLeavesNothingOfThePreviousCountry) {
  const Result r = run({"1 key Up", "1.5 text @lit.txt", "2 key Up", "2.5 text @let.txt", "3 key Up",
                        "3.5 text @est.txt", "4 key Down", "4.5 text @let2.txt", "5 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::pair<std::string, int>> grids = {{"lit.txt", 3}, {"let.txt", 2}, {"est.txt", 1}, {"let2.txt", 2}};
  for (const auto& [name, country] : grids) {
    SCOPED_TRACE(name);
    const auto grid = read_lines(out(name));
    for (int row = 1; row <= 12; ++row)
      EXPECT_EQ(from_column(grid_row(grid, row), 28), fact_sheets[country][row - 1]) << "row " << row;
  }
}

TEST_F(MenuMainScreen, ThePanelLabelsAndTheDemoHint) {
  const Result r = run({"0.5 text @screen.txt", "0.5 snap @screen.png", "1 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto grid = read_lines(out("screen.txt"));
  const std::vector<std::pair<int, std::string>> labels = {
      {4, "Fl\u00e4che     :"}, {5, "Einwohner  :"}, {6, "Hauptstadt :"}, {8, "Amtssprache:"},
      {9, "W\u00e4hrung    :"},  {10, "Staatsform :"}, {12, "Oberhaupt  :"}};
  for (const auto& [row, label] : labels) EXPECT_TRUE(from_column(grid_row(grid, row), 15).starts_with(label)) << row;
  EXPECT_TRUE(grid_row(grid, 25).starts_with("'D': Demo"));
  const Picture picture = read_png(out("screen.png"));
  EXPECT_EQ(cell_colours(picture, 25, 1), std::vector<int>{12});
  EXPECT_EQ(cell_colours(picture, 4, 15), std::vector<int>{15});
  // The colours of the fact sheet: name, underline, area, capital, head of state.
  const std::vector<std::tuple<int, int, int>> cells = {{1, 28, 9}, {2, 28, 1}, {4, 29, 15}, {6, 29, 4}, {7, 29, 15}, {12, 29, 10}};
  for (const auto& [row, column, colour] : cells)
    EXPECT_EQ(cell_colours(picture, row, column), std::vector<int>{colour}) << "row " << row;
}

TEST_F(MenuMainScreen, APlainDStartsTheDemonstration) {
  for (const char* key : {"d", "D"}) {
    SCOPED_TRACE(key);
    const Result r = run({std::string("1 key ") + key, "1.5 text @screen.txt", "2 quit"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("screen.txt"));
    EXPECT_FALSE(shows_main_screen(grid));
    EXPECT_TRUE(shows_first_intro_text(grid, folder));
  }
}

TEST_F(MenuMainScreen, ThirtySecondsWithoutAKeyStartTheDemonstration) {
  struct Case {
    const char* clock;
    std::vector<std::string> script;
    bool main_screen;
  };
  const Case cases[] = {
      {"10:00:00", {"29.5 text @screen.txt", "30 quit"}, true},
      {"10:00:00", {"31 text @screen.txt", "32 quit"}, false},
      {"10:00:00", {"29 key Space", "58 key Space", "86 text @screen.txt", "87 quit"}, true},
      // The time-out also ends across midnight.
      {"23:59:50", {"31 text @screen.txt", "32 quit"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.front());
    const Result r = run(c.script, {"<default>"}, {std::string("ORVELANT_CLOCK=") + c.clock});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("screen.txt"));
    EXPECT_EQ(shows_main_screen(grid), c.main_screen);
    EXPECT_EQ(shows_first_intro_text(grid, folder), !c.main_screen);
  }
}

// The frame of the selected flag runs through dark grey, light grey and
// white, one colour per clock step, over and over; the other frames stay black.
// It goes on shimmering when the clock passes midnight.
TEST_F(MenuMainScreen, TheSelectedFrameShimmersDarkGreyLightGreyWhite) {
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

}  // namespace
}  // namespace menu_test
