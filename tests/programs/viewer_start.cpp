// The viewer's start: the refusal without a hand-over file, the screen
// layout, the first window and the marker's first appearance, and a tail
// without a folder.
#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class ViewerStart : public ViewerRun {};

TEST_F(ViewerStart, RefusesWithoutTheHandOverFileOnTheTextScreen) {
  const Result r = run(KeyScript().snap("never.png").quit());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Bitte starten Sie zuerst GALPENIX.EXE\n");
  EXPECT_EQ(r.err, "");
  // No window and no keyboard: the script is never looked at.
  EXPECT_FALSE(fs::exists(out("never.png")));
  EXPECT_TRUE(fs::exists(folder / "CHECK.TMP"));
  EXPECT_EQ(read_bytes(folder / "CHECK.TMP"), "");
  EXPECT_FALSE(fs::exists(folder / "COMMON.TMP"));
}

TEST_F(ViewerStart, FirstWindowOfTheFirstChapterBeforeAnyKey) {
  write_common("EST", 1, 1, 1);
  const Result r = run(KeyScript().snap("first.png").text("first.txt").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  expect_matches_expected(out("first.png"), "viewer_first_window.png");
  const auto grid = read_lines(out("first.txt"));
  // Key bar, document indicator, an empty label row.
  const std::vector<std::pair<int, std::string>> key_bar = {
      {1, "   F1:"}, {2, "Hilfe"},    {3, "   F2:"},      {4, "Text"},     {5, "   F3:"}, {6, "Drucken"},
      {7, "   ↑,↓:"}, {8, "Scrollen"}, {9, "   Enter:"}, {10, "Auswählen"}, {11, "   Esc:"}, {12, "Beenden"}};
  for (const auto& [row, text] : key_bar) EXPECT_EQ(from_column(grid_row(grid, row), 32).substr(0, text.size()), text) << row;
  EXPECT_EQ(from_column(grid_row(grid, 14), 34).substr(0, 5), "Hilfe");
  EXPECT_EQ(from_column(grid_row(grid, 16), 34).substr(0, 4), "TEXT");
  EXPECT_EQ(grid_row(grid, 25).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(from_column(grid_row(grid, 1), 2).substr(0, 23), "ESTLAND: DIE GESCHICHTE");
}

// The marker's nine pixel rows: to x = 1, 2, 3, 4, 5, 4, 3, 2, 1 in the
// country's colours; it first appears with the first key, whatever it is.
TEST_F(ViewerStart, MarkerColoursFollowTheCountry) {
  struct Case {
    const char* code;
    std::array<int, 9> colours;
    int bar_end;  // last blue pixel of the time bar after the key, -1 none
  };
  const Case cases[] = {
      {"EST", {1, 1, 1, 0, 0, 0, 15, 15, 15}, -1},
      {"LET", {4, 4, 4, 4, 15, 4, 4, 4, 4}, -1},
      {"LIT", {14, 14, 14, 2, 2, 2, 4, 4, 4}, -1},
      // Codes are compared exactly: no country, no lines, so the first key
      // moves the current line to 0, whose time position is 0.
      {"est", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
  };
  constexpr std::array<int, 9> ends = {1, 2, 3, 4, 5, 4, 3, 2, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    write_common(c.code, 1, 1, 1);
    const Result r = run(KeyScript().snap("before.png").key("x").snap("after.png").text("after.txt").quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Picture before = read_png(out("before.png")), after = read_png(out("after.png"));
    for (int j = 0; j < 9; ++j)
      for (int x = 0; x <= 6; ++x) {
        EXPECT_EQ(before.at(x, j), 0);
        const int want = x >= 1 && x <= ends[static_cast<std::size_t>(j)] ? c.colours[static_cast<std::size_t>(j)] : 0;
        EXPECT_EQ(after.at(x, j), want) << "x " << x << " row " << j;
      }
    // A key that does not move the line leaves the label row and the time bar empty.
    EXPECT_EQ(grid_row(read_lines(out("after.txt")), 25).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(time_bar_row(after), time_bar_to(c.bar_end));
  }
}

// A tail of the printer port alone leaves the folder empty: every file is
// looked for, written and printed from the current folder.
TEST_F(ViewerStart, APrinterPortAloneMeansTheCurrentFolder) {
  for (const char* port : {"LPT1", "lpt1"}) {
    SCOPED_TRACE(port);
    HeadlessRun run;
    copy_installation(run.dir(), run.install());
    write_bytes(run.dir() / "COMMON.TMP", common_bytes("LIT", 2, 1, 1));
    const fs::path printer = run.printer("LPT1");
    run.script({"1 text @s.txt", "1.2 key F3", "1.4 key Esc", "5 quit"});
    const Result r = run.run("pelix", {port});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(window_row(read_lines(run.dir() / "s.txt"), 1), padded("LITAUEN: DIE GESCHICHTE"));
    EXPECT_TRUE(fs::exists(run.dir() / "CHECK.TMP"));
    EXPECT_EQ(read_bytes(run.dir() / "COMMON.TMP"), common_bytes("LIT", 2, 1, 1));
    EXPECT_TRUE(read_bytes(printer).starts_with(std::string(9, ' ') + "1009 Erste Erw"));
    // Nothing went to the installation folder.
    EXPECT_FALSE(fs::exists(run.install() / "CHECK.TMP"));
  }
}

}  // namespace
}  // namespace viewer_test
