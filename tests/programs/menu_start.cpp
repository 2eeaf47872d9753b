// The menu program's start: the syntax help, the title of a first start, the
// way a return from the viewer goes on, a hand-over file it cannot read, and
// a tail without a folder.
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {


// Keys that keep a program on (or bring it back to) the main screen, one a
// second, whatever the introduction is doing meanwhile.
std::vector<std::string> spaces(int from, int to) {
  std::vector<std::string> lines;
  for (int t = from; t <= to; ++t) lines.push_back(std::to_string(t) + " key Space");
  return lines;
}

using MenuStart = MenuRun;

TEST_F(MenuStart, WithoutATailPrintsTheSyntaxHelpAndEnds) {
  const std::string help = read_bytes(fs::path(ORVELANT_EXPECTED_DIR) / "menu_syntax_help.txt");
  const std::vector<std::vector<std::string>> tails = {{}, {"   "}, {" ", "  "}};
  for (const auto& tail : tails) {
    SCOPED_TRACE(tail.size());
    const Result r = run({}, tail);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, help);
    EXPECT_FALSE(fs::exists(work / "CHECK.TMP"));
  }
}

TEST_F(MenuStart, FirstStartShowsTheTitleThenTheIntroductionThenTheMainScreen) {
  std::vector<std::string> script = {"1 text @title.txt", "6.9 text @title_late.txt", "7.5 text @after.txt"};
  for (auto& line : spaces(8, 200)) script.push_back(line);
  script.push_back("200.5 text @main.txt");
  script.push_back("201 quit");
  const Result r = run(script);
  EXPECT_EQ(r.exit_code, 0) << r.err;

  const auto title = read_lines(out("title.txt"));
  const std::vector<std::pair<int, std::string>> rows = {
      {5, std::string(33, ' ') + "Das ORVELANT"},
      {6, std::string(33, ' ') + "Das ORVELANT"},
      {7, std::string(33, ' ') + "Das ORVELANT"},
      {9, std::string(39, ' ') + "von Bertholdo Tarvekow und Elka Wendrik"},
      {12, std::string(34, ' ') + "Version 1.2"},
  };
  for (int row = 1; row <= 25; ++row) {
    std::string expected;
    for (const auto& [r2, text] : rows)
      if (r2 == row) expected = text;
    EXPECT_EQ(grid_row(title, row), expected) << "row " << row;
  }
  EXPECT_TRUE(shows_title(read_lines(out("title_late.txt"))));
  EXPECT_FALSE(shows_title(read_lines(out("after.txt"))));

  const auto main = read_lines(out("main.txt"));
  EXPECT_TRUE(shows_main_screen(main));
  EXPECT_EQ(from_column(grid_row(main, 1), 28), "ESTLAND");
  // The existence test's scratch file is gone again, and nothing was handed over.
  EXPECT_FALSE(fs::exists(folder / "CHECK.TMP"));
  EXPECT_FALSE(fs::exists(folder / "COMMON.TMP"));
}

TEST_F(MenuStart, TheTitleColours) {
  const Result r = run({"1 snap @title.png", "2 quit"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const Picture title = read_png(out("title.png"));
  ASSERT_EQ(title.width, 640);
  const std::vector<std::tuple<int, int, int>> cells = {{5, 34, 8}, {6, 34, 7}, {7, 34, 15}, {9, 40, 9}, {12, 35, 10}};
  for (const auto& [row, column, colour] : cells)
    EXPECT_EQ(cell_colours(title, row, column), std::vector<int>{colour}) << "row " << row;
}

TEST_F(MenuStart, AKeyEndsTheTitleAtOnce) {
  const Result r = run({"1 key x", "1.5 text @after.txt", "2 quit"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(shows_title(read_lines(out("after.txt"))));
}

TEST_F(MenuStart, TheTitleEndsAcrossMidnight) {
  const Result r = run({"6.5 text @title.txt", "8 text @after.txt", "9 quit"}, {"<default>"}, {"ORVELANT_CLOCK=23:59:58"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(shows_title(read_lines(out("title.txt"))));
  EXPECT_FALSE(shows_title(read_lines(out("after.txt"))));
}

// A return from the viewer: the counters decide what comes first.
TEST_F(MenuStart, AReturnGoesOnByTheSumOfTheCounters) {
  struct Case {
    int p1, p2, p3;
    bool end_of_game;
  };
  const Case cases[] = {{1, 1, 1, false}, {2, 2, 1, false}, {3, 2, 2, false}, {2, 2, 2, true},
                        {1, 2, 3, true},  {0, 3, 3, true},  {6, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p1 << "," << c.p2 << "," << c.p3);
    write_common("LIT", c.p1, c.p2, c.p3);
    const Result r = run({"1 text @screen.txt", "2 quit"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("screen.txt"));
    EXPECT_EQ(grid_row(grid, 1) == "Sie haben alle Ereignisse erfolgreich", c.end_of_game);
    EXPECT_EQ(shows_main_screen(grid), !c.end_of_game);
    if (!c.end_of_game) {
      EXPECT_EQ(from_column(grid_row(grid, 1), 28), "ESTLAND");
    }
    // The existence test leaves its listing behind on a return.
    EXPECT_EQ(read_bytes(folder / "CHECK.TMP").substr(0, 10), "COMMON.TMP");
  }
}

TEST_F(MenuStart, CountersAddingUpTo0StartTheIntroductoryTexts) {
  write_common("EST", 0, 0, 0);
  const Result r = run({"1 text @screen.txt", "2 quit"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const auto grid = read_lines(out("screen.txt"));
  EXPECT_FALSE(shows_main_screen(grid));
  EXPECT_TRUE(shows_first_intro_text(grid, folder));
}

TEST_F(MenuStart, AnUnreadableHandOverFileIsAFatalErrorAndStaysAsItWas) {
  const std::vector<std::string> contents = {
      "",                                       // nothing at all
      "EST\r\n 1 \r\n 1 \r\n",                  // a counter missing
      "EST\r\n 1 \r\nzwei\r\n 1 \r\n",          // text where a number belongs
  };
  for (const std::string& content : contents) {
    expect_fatal_report("COMMON.TMP", {content, false, content, "Beliebige Taste zum Fortfahren dr\u00fccken"}, 2);
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), content);
  }
}

// A tail of only a printer port (or anything shorter than six characters)
// leaves the installation folder empty: every file is taken from the current
// folder, and the viewer is found beside the menu program.
TEST_F(MenuStart, ATailWithoutAFolderWorksInTheCurrentFolder) {
  const std::vector<std::vector<std::string>> tails = {{"LPT1"}, {"X"}, {"COM2", ""}};
  for (const auto& tail : tails) {
    SCOPED_TRACE(tail.front());
    HeadlessRun chain;
    copy_installation(chain.dir(), chain.install());
    write_bytes(chain.dir() / "COMMON.TMP", common_bytes("LIT", 1, 1, 1));
    chain.script({"1 text @main.txt", "1.5 key Down", "2 key Enter", "4 text @viewer.txt", "5 quit"});
    const Result r = chain.run("lumaro", tail);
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

}  // namespace
}  // namespace menu_test
