// Leaving the main screen: the quit question and the box over any country's
// screen, the hand-over to the viewer with a fresh game's counters of one.
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "services/base/cp437.h"

namespace menu_test {
namespace {

const std::string question = "Wollen Sie wirklich das";
const int selected_frame_top = 16, selected_frame_bottom = 65;

// Whether (x, y) lies on the outline of the selected (top) flag's frame.
bool on_selected_frame(int x, int y) {
  const bool inside = x >= 18 && x <= 102 && y >= selected_frame_top && y <= selected_frame_bottom;
  return inside && (x == 18 || x == 102 || y == selected_frame_top || y == selected_frame_bottom);
}

// The text of the first record of a chapter file (its fourth item, quoted),
// in UTF-8 without its trailing blanks.
std::string first_chapter_line(const fs::path& chapter) {
  const std::string bytes = read_bytes(chapter);
  std::size_t at = 0;
  for (int quote = 0; quote < 3 && at != std::string::npos; ++quote) at = bytes.find('"', at) + 1;
  if (at == std::string::npos || at == 0) return {};
  const std::size_t end = bytes.find('"', at);
  if (end == std::string::npos) return {};
  std::string text = svc::cp437_to_utf8(bytes.substr(at, end - at));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class MenuQuit : public MenuRun {
 protected:
  void SetUp() override {
    MenuRun::SetUp();
    write_common("LIT", 1, 1, 1);
  }
};

TEST_F(MenuQuit, TheQuestionEndsOnlyWithEnterAndOnlyJQuits) {
  struct Case {
    std::vector<std::string> keys;  // after Esc
    bool ends;
    const char* answer_shown;  // the answer in the box before the last key
  };
  const Case cases[] = {
      {{"j", "Enter"}, true, "J"},
      {{"J", "Enter"}, true, "J"},
      {{"j", "n", "Enter"}, false, "N"},
      {{"Enter"}, false, "N"},
      {{"j", "Esc", "x", "Enter"}, true, "J"},
      {{"N", "Enter"}, false, "N"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& k : c.keys) trace += k + " ";
    SCOPED_TRACE(trace);
    // The question box is read just before the last key.
    KeyScript script(1.5, 0.5);
    script.at(1, "key Esc");
    script.keys({c.keys.begin(), c.keys.end() - 1}).after(0.25, "text @box.txt").keys({c.keys.back()});
    script.after(0.5, "text @after.txt").after(1, "quit");
    const Result r = run(script.lines());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto box = read_lines(out("box.txt"));
    EXPECT_TRUE(from_column(grid_row(box, 9), 10).starts_with(question)) << grid_row(box, 9);
    EXPECT_EQ(from_column(grid_row(box, 13), 21).substr(0, 1), c.answer_shown);
    // A confirmed quit ends the program before anything else is shown.
    EXPECT_EQ(fs::exists(out("after.txt")), !c.ends);
    if (!c.ends) {
      EXPECT_EQ(from_column(grid_row(read_lines(out("after.txt")), 1), 28), "ESTLAND");
    }
    // Quitting hands nothing over.
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("LIT", 1, 1, 1));
  }
}

TEST_F(MenuQuit, EscEscKeepsTheBox) {
  const Result r = run({"1 key Esc", "1.5 key Esc", "2 text @box.txt", "2.5 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto box = read_lines(out("box.txt"));
  EXPECT_TRUE(from_column(grid_row(box, 9), 10).starts_with(question)) << grid_row(box, 9);
  EXPECT_TRUE(from_column(grid_row(box, 10), 10).starts_with("Spiel beenden? (J/N)"));
  EXPECT_TRUE(from_column(grid_row(box, 13), 21).starts_with("N"));
}

TEST_F(MenuQuit, TheBoxAndItsRestoredScreen) {
  const Result r = run({"1 snap @before.png", "1 key Esc", "1.5 snap @box.png", "2 key Enter", "2.5 snap @after.png",
                        "3 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Picture before = read_png(out("before.png")), box = read_png(out("box.png")), after = read_png(out("after.png"));
  ASSERT_EQ(before.width, 320);
  ASSERT_EQ(after.width, 320);
  // Pixel for pixel as before, but for the frame that goes on shimmering.
  int differing = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (!on_selected_frame(x, y)) differing += before.at(x, y) != after.at(x, y);
  EXPECT_EQ(differing, 0);
  // The box: light magenta border, the answer's magenta border, the default N.
  ASSERT_EQ(box.width, 320);
  EXPECT_EQ(box.at(61, 59), 13);
  EXPECT_EQ(box.at(260, 81), 13);
  EXPECT_EQ(box.at(158, 93), 5);
  EXPECT_EQ(box.at(169, 105), 5);
  EXPECT_EQ(box.at(62, 60), 0);
  EXPECT_EQ(cell_colours(box, 13, 21), std::vector<int>{15});
  expect_matches_expected(out("box.png"), "menu_quit_question.png");
}

TEST_F(MenuQuit, AFreshStartAndAnImmediateQuitLeaveNoFiles) {
  fs::remove(folder / "COMMON.TMP");
  // A key a second keeps the program on the main screen once the introduction
  // is over, however long that takes.
  std::vector<std::string> script;
  for (int t = 2; t <= 200; ++t) script.push_back(std::to_string(t) + " key Space");
  script.insert(script.end(), {"201 key Esc", "202 key j", "203 key Enter"});
  const Result r = run(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(fs::exists(folder / "COMMON.TMP"));
  EXPECT_FALSE(fs::exists(folder / "CHECK.TMP"));
}

TEST_F(MenuQuit, EnterHandsTheSelectedCountryOverToTheViewer) {
  for (const CountryChoice& c : country_choices) {
    SCOPED_TRACE(c.code);
    write_common("LIT", 1, 1, 1);
    KeyScript script(1, 0.5);
    script.keys(c.keys).after(0.5, "key Enter").after(3, "text @viewer.txt").after(4, "quit");
    const Result r = run(script.lines());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes(c.code, 1, 1, 1));
    // The viewer has taken the menu program's place and shows the first
    // line of the country's first chapter.
    const auto viewer = read_lines(out("viewer.txt"));
    EXPECT_FALSE(from_column(grid_row(viewer, 4), 15).starts_with("Fl\u00e4che"));
    const std::string first_line = first_chapter_line(folder / (c.code + "1.TXT"));
    ASSERT_FALSE(first_line.empty());
    EXPECT_TRUE(from_column(grid_row(viewer, 1), 2).starts_with(first_line)) << grid_row(viewer, 1);
  }
}

// A new game starts its counters at 1, so the first Enter hands over 1, 1, 1
// with the chosen country, not the zeros of the empty tables.
TEST_F(MenuQuit, AFreshGameHandsOverCountersOfOne) {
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

// The quit question over a country other than the first: after J, N (or Esc)
// and Enter the screen is back exactly as it was, with the same selection.
TEST_F(MenuQuit, TheQuitBoxLeavesAnyCountrysScreenAsItWas) {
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

}  // namespace
}  // namespace menu_test
