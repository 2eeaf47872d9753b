// The browsing loop: moving the current line, the window following it, the
// marker, the label row and the time bar, the help and back.
#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace viewer_test {
namespace {

// Thirty lines in two chapter files (no Enter line: both chapters are available).
class ViewerBrowse : public ViewerRun {
 protected:
  void SetUp() override {
    ViewerRun::SetUp();
    write_common("LET", 1, 2, 1);
    write_chapter("LET1.TXT", 20);
    write_chapter("LET2.TXT", 10, {}, 21);
  }

  // The window row whose marker is drawn (LET's marker has no black row),
  // 0 when none, -1 when more than one.
  static int marker_row(const Picture& p) {
    int found = 0;
    for (int row = 1; row <= 17; ++row) {
      bool drawn = true;
      for (int j = 0; j < 9; ++j) drawn = drawn && p.at(1, 8 * (row - 1) + j) != 0;
      if (!drawn) continue;
      found = found == 0 ? row : -1;
    }
    return found;
  }
};

std::string label_row(const std::string& label) { return label + std::string(40 - label.size(), ' '); }

TEST_F(ViewerBrowse, TheWindowFollowsTheCurrentLineOneLineAtATime) {
  struct Case {
    std::vector<std::pair<const char*, int>> keys;
    int top, line;
    bool moved = true;  // whether a key ever moved the current line
  };
  const Case cases[] = {
      {{{"Down", 16}}, 1, 17},
      {{{"Down", 17}}, 2, 18},           // past row 17: scrolled by one, marker stays in row 17
      {{{"Down", 17}, {"Up", 16}}, 2, 2},
      {{{"Down", 17}, {"Up", 17}}, 1, 1},
      {{{"Down", 40}}, 14, 30},          // stops at the last line
      {{{"P", 3}, {"H", 1}}, 1, 3},      // "P" acts like Down, "H" like Up
      {{{"Up", 3}}, 1, 1, false},
  };
  for (const Case& c : cases) {
    std::string trace;
    KeyScript script;
    for (const auto& [key, times] : c.keys) {
      script.key(key, times);
      trace += std::string(key) + "x" + std::to_string(times) + " ";
    }
    SCOPED_TRACE(trace);
    const Result r = run(script.snap("s.png").text("s.txt").quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("s.txt"));
    EXPECT_EQ(cells(grid, 1, 2, 30), padded("Zeile " + std::to_string(c.top)));
    EXPECT_EQ(cells(grid, 17, 2, 30), padded("Zeile " + std::to_string(c.top + 16)));
    EXPECT_EQ(marker_row(read_png(out("s.png"))), c.line - c.top + 1);
    // Until a key moves the current line the label row stays empty.
    EXPECT_EQ(cells(grid, 25, 1, 40), !c.moved ? std::string(40, ' ') : label_row("Label " + std::to_string(c.line)));
  }
}

TEST_F(ViewerBrowse, KeysThatGoNowhereChangeNothing) {
  struct Case {
    const char* name;
    int downs_before;  // after one key that draws the marker
    const char* key;
  };
  const Case cases[] = {
      {"Up on line 1", 0, "Up"},
      {"Down on the last line", 29, "Down"},
      {"Enter on a line that is no Enter line", 5, "Enter"},
      {"any other key", 5, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = run(KeyScript().key("x").key("Down", c.downs_before).snap("before.png").key(c.key).snap("after.png").quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_TRUE(fs::exists(out("after.png")));
    EXPECT_EQ(read_png(out("before.png")), read_png(out("after.png")));
    EXPECT_FALSE(fs::exists(folder / "ZEIT.TMP"));
  }
}

TEST_F(ViewerBrowse, HelpAndBackKeepTheTextsPlace) {
  const Result r = run(KeyScript()
                           .key("Down", 20)
                           .snap("text.png")
                           .key("F1")
                           .snap("help.png")
                           .text("help.txt")
                           .key("F1")
                           .snap("help_again.png")
                           .key("Down", 3)
                           .text("help_moved.txt")
                           .key("F2")
                           .snap("back.png")
                           .key("F2")
                           .snap("back_again.png")
                           .quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto help = read_lines(out("help.txt"));
  EXPECT_EQ(cells(help, 1, 2, 30), padded("HILFE ZUM TEXTBETRACHTER"));
  EXPECT_EQ(from_column(grid_row(help, 14), 34).substr(0, 5), "HILFE");
  EXPECT_EQ(from_column(grid_row(help, 16), 34).substr(0, 4), "Text");
  const Picture help_picture = read_png(out("help.png"));
  EXPECT_EQ(marker_row(help_picture), 1);
  // The help is grey; the label row and the time bar keep the chapter line.
  EXPECT_EQ(cells(help, 25, 1, 40), label_row("Label 21"));
  EXPECT_EQ(time_bar_row(help_picture), time_bar_to(210));
  EXPECT_EQ(read_png(out("help_again.png")), help_picture);
  // Moving in the help does not touch the label row.
  EXPECT_EQ(cells(read_lines(out("help_moved.txt")), 25, 1, 40), label_row("Label 21"));
  // F2 brings back the same window, line and marker.
  EXPECT_EQ(read_png(out("back.png")), read_png(out("text.png")));
  EXPECT_EQ(read_png(out("back_again.png")), read_png(out("text.png")));
}

TEST_F(ViewerBrowse, LabelRowAndTimeBarShowTheCurrentLine) {
  const std::string forty(40, 'L');
  struct Line {
    int time;
    std::string label;
    int last_blue;  // -1: none
  };
  const Line lines[] = {
      {100, "1920 Frieden", 100},
      {0, "Anfang", 0},
      {319, forty, 319},
      {400, "", 319},  // beyond the ruler: the band is full
      {-5, "vorher", -1},
  };
  std::string bytes = record(7, 50, "Start", padded("Start"));
  for (const Line& line : lines) bytes += record(7, line.time, line.label, padded("Text"));
  write_bytes(folder / "LET1.TXT", bytes);
  write_common("LET", 1, 1, 1);
  KeyScript script;
  for (std::size_t i = 0; i < std::size(lines); ++i) script.key("Down").snap("s" + std::to_string(i) + ".png").text("s" + std::to_string(i) + ".txt");
  const Result r = run(script.quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cells(read_lines(out("s" + std::to_string(i) + ".txt")), 25, 1, 40), label_row(lines[i].label));
    const Picture p = read_png(out("s" + std::to_string(i) + ".png"));
    for (int y = 162; y <= 168; ++y) ASSERT_EQ(time_bar_row(p, y), time_bar_to(lines[i].last_blue)) << "y " << y;
  }
}

// Plain characters whose codes are the scan codes of F1, F2 and F3 act like them.
TEST_F(ViewerBrowse, CharactersWithTheFunctionKeysCodes) {
  const Result r = run(KeyScript().key(";").text("help.txt").key("<").text("text.txt").key("=").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(cells(read_lines(out("help.txt")), 14, 34, 5), "HILFE");
  EXPECT_EQ(cells(read_lines(out("text.txt")), 16, 34, 4), "TEXT");
  EXPECT_TRUE(read_bytes(out("lpt1.txt")).starts_with(std::string(9, ' ') + "Label 1 "));
}

// While the window is rewritten, one key per row is read and dropped.
TEST_F(ViewerBrowse, KeysTypedDuringAScrollAreDropped) {
  struct Case {
    int downs_before;
    int line_after;  // after two Downs at the same moment
  };
  const Case cases[] = {{0, 3}, {16, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downs_before);
    KeyScript script;
    script.key("Down", c.downs_before);
    script.at(script.next(), "key Down").key("Down");
    const Result r = run(script.text("s.txt").quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(cells(read_lines(out("s.txt")), 25, 1, 40), label_row("Label " + std::to_string(c.line_after)));
  }
}

TEST_F(ViewerBrowse, TheHelpScreen) {
  write_common("LIT", 1, 1, 2);
  write_bytes(folder / "LIT1.TXT", read_bytes(fs::path(ORVELANT_DATA_DIR) / "LIT1.TXT"));
  write_bytes(folder / "LIT2.TXT", read_bytes(fs::path(ORVELANT_DATA_DIR) / "LIT2.TXT"));
  const Result r = run(KeyScript().key("Down", 12).snap("text.png").key("F1").key("Down", 2).snap("help.png").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  expect_matches_expected(out("text.png"), "viewer_lithuania.png");
  expect_matches_expected(out("help.png"), "viewer_help.png");
}

}  // namespace
}  // namespace viewer_test
