// The end-of-game screen that comes before the main screen once the counters
// add up to 6: its three choices, what each of them does, and the main
// screen after it.
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

const std::string end_of_game_first_row = "Sie haben alle Ereignisse erfolgreich";

class MenuEndOfGame : public MenuRun {
 protected:
  void SetUp() override {
    MenuRun::SetUp();
    write_common("LET", 2, 2, 2);
  }
};

TEST_F(MenuEndOfGame, TheSentenceWithItsChoices) {
  const Result r = run({"1 text @screen.txt", "2 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> expected = {
      "Sie haben alle Ereignisse erfolgreich",
      "nachgespielt. Sie k\u00f6nnen jetzt",
      "w\u00e4hlen, ob Sie:",
      "",
      "das Spiel beenden,",
      "von Vorne beginnen oder",
      "weiter die Texte lesen",
      "",
      "wollen. Benutze Sie dazu die Courser-",
      "tasten und Enter.",
  };
  const auto grid = read_lines(out("screen.txt"));
  for (std::size_t row = 1; row <= expected.size(); ++row) EXPECT_EQ(grid_row(grid, row), expected[row - 1]) << row;
}

TEST_F(MenuEndOfGame, TheHighlightMovesAndWraps) {
  struct Case {
    std::vector<std::string> keys;
    int highlighted;
  };
  const Case cases[] = {
      {{}, 1},           {{"Up"}, 3},        {{"Down"}, 2},     {{"Down", "Down"}, 3},
      {{"Down", "Down", "Down"}, 1},         {{"Up", "Up"}, 2}, {{"P"}, 2},
      {{"H"}, 3},        {{"Left"}, 1},      {{"Right"}, 1},    {{"Esc"}, 1},
      {{"x"}, 1},        {{"Down", "Esc", "p"}, 2},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& k : c.keys) trace += k + " ";
    SCOPED_TRACE(trace);
    KeyScript script(1, 0.5);
    script.keys(c.keys).after(0.5, "snap @screen.png").after(1, "text @screen.txt").after(1.5, "quit");
    const Result r = run(script.lines());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Picture picture = read_png(out("screen.png"));
    ASSERT_EQ(picture.width, 320);
    for (int choice = 1; choice <= 3; ++choice)
      EXPECT_EQ(cell_colours(picture, choice + 4, 1), std::vector<int>{choice == c.highlighted ? 13 : 5})
          << "choice " << choice;
    EXPECT_EQ(cell_colours(picture, 1, 1), std::vector<int>{10});
    EXPECT_EQ(grid_row(read_lines(out("screen.txt")), 1), end_of_game_first_row);
  }
}

TEST_F(MenuEndOfGame, TheFirstChoiceEndsTheProgramAtOnce) {
  const Result r = run({"1 key Enter", "1.5 text @after.txt", "2 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(fs::exists(out("after.txt")));
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("LET", 2, 2, 2));
}

// The second choice starts again with fresh counters, the third keeps them;
// both go on to the main screen, and the next Enter hands the counters over.
TEST_F(MenuEndOfGame, StartingAgainResetsTheCountersReadingOnKeepsThem) {
  struct Case {
    const char* key;
    std::string handed_over;
  };
  const Case cases[] = {{"Down", common_bytes("EST", 1, 1, 1)}, {"Up", common_bytes("EST", 2, 2, 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    write_common("LET", 2, 2, 2);
    KeyScript script(1, 0.5);
    script.keys({c.key, "Enter"}).after(1, "text @main.txt").after(1.5, "key Enter").after(4, "quit");
    const Result r = run(script.lines());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto main = read_lines(out("main.txt"));
    EXPECT_EQ(from_column(grid_row(main, 1), 28), "ESTLAND");
    EXPECT_TRUE(shows_main_screen(main));
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), c.handed_over);
  }
}

// After "start again" or "read on" the main screen is the usual one, map and
// fact sheet drawn as on any entry.
TEST_F(MenuEndOfGame, TheMainScreenAfterItIsTheUsualOne) {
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
TEST_F(MenuEndOfGame, ReadingOnShowsItAgainOnTheNextEntry) {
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
TEST_F(MenuEndOfGame, StartingAgainThenTheViewerAndBackSkipsIt) {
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
