// Each region a step tells holds what the screen shows there: a flag's
// region that flag's colours, the map's region the whole outline map, the
// fact sheet's region its labels and rows, the quit region the question's box, the
// text window's rows the document's lines in order, the Enter line, the key
// bar's keys, the label and the time bar, and each choice of the
// end-of-game screen.
#include <set>
#include <string>
#include <vector>

#include "steps_fixture.h"

namespace steps_test {
namespace {

using orvelant_test::inside;

class StepRegions : public StepsRun {
 protected:
  // Runs the program with the keys, then takes the step, a snapshot and the
  // text grid half a second later.
  void show(const std::string& program, const std::vector<std::string>& keys) {
    KeyScript script;
    script.keys(keys).wait(0.3);
    const double at = script.next();
    script.snap("screen.png").text("screen.txt");
    step = step_at(run_logged(program, script.quit()), at);
    picture = read_png(out("screen.png"));
    grid = read_lines(out("screen.txt"));
  }

  // The colours of the pixels of a box, each once.
  std::set<int> colours_in(const svc::StepBox& b) const {
    std::set<int> colours;
    for (int y = b.y1; y <= b.y2; ++y)
      for (int x = b.x1; x <= b.x2; ++x) colours.insert(picture.at(x, y));
    return colours;
  }

  // Whether every pixel of a box's outline has the colour.
  bool outlined(const svc::StepBox& b, int colour) const {
    for (int x = b.x1; x <= b.x2; ++x)
      if (picture.at(x, b.y1) != colour || picture.at(x, b.y2) != colour) return false;
    for (int y = b.y1; y <= b.y2; ++y)
      if (picture.at(b.x1, y) != colour || picture.at(b.x2, y) != colour) return false;
    return true;
  }

  // The text of the grid's cells a box covers in one text row, UTF-8.
  std::string cells_of(const svc::StepBox& b, int y) const {
    return cells(grid, y / 8 + 1, b.x1 / 8 + 1, (b.x2 - b.x1 + 1) / 8);
  }

  LoggedStep step;
  Picture picture;
  std::vector<std::string> grid;
};

TEST_F(StepRegions, TheMainScreensFlagsMapAndFactSheet) {
  write_common("EST", 1, 1, 1);
  show("lumaro", {"Down"});
  ASSERT_EQ(step.view.name, "main_screen");
  // Inside each frame, past the flag's grey outline, the flag's stripes.
  const std::set<int> flag_colours[] = {{1, 0, 15}, {4, 15}, {14, 2, 4}};
  for (int country = 1; country <= 3; ++country) {
    SCOPED_TRACE(country);
    const svc::StepBox b = step.region("flag_" + std::to_string(country)).box;
    EXPECT_EQ(colours_in({b.x1 + 3, b.y1 + 3, b.x2 - 3, b.y2 - 3}), flag_colours[country - 1]);
    // The frame itself: the selected one shimmers, the others are black.
    const int frame = picture.at(b.x1, b.y1);
    EXPECT_TRUE(outlined(b, frame));
    EXPECT_EQ(frame != 0, country == 2) << frame;
  }
  // Every pixel of Latvia's outline map, right of the flags and below the
  // fact sheet, lies in the map's region, which holds its white outline.
  const svc::StepBox map = step.region("map").box;
  int outside_map = 0;
  for (int y = 96; y < 200; ++y)
    for (int x = 103; x < 320; ++x) outside_map += picture.at(x, y) != 0 && !inside(map, x, y);
  EXPECT_EQ(outside_map, 0);
  EXPECT_TRUE(colours_in(map).contains(15));
  // The fact sheet's labels and values in its region, nothing left of it.
  const svc::StepBox sheet = step.region("fact_sheet").box;
  EXPECT_EQ(cells_of(sheet, sheet.y1), std::string(13, ' ') + "LETTLAND" + std::string(5, ' '));
  EXPECT_EQ(cells_of(sheet, sheet.y1 + 3 * 8), "Fläche     :  64500 km²   ");
  EXPECT_EQ(cells_of(sheet, sheet.y2), "Oberhaupt  :  A. Mirtavels");
  // Between the flags and the region, nothing.
  for (int row = 1; row <= 12; ++row) EXPECT_EQ(cells(grid, row, sheet.x1 / 8, 1), " ") << row;
}

TEST_F(StepRegions, TheQuitQuestionsBoxes) {
  write_common("EST", 1, 1, 1);
  show("lumaro", {"Esc", "J"});
  ASSERT_EQ(step.view.name, "quit_question");
  const svc::StepBox question = step.region("quit_box").box, answer = step.region("answer_box").box;
  EXPECT_TRUE(outlined(question, 13));
  EXPECT_FALSE(outlined({question.x1 - 1, question.y1 - 1, question.x2 + 1, question.y2 + 1}, 13));
  EXPECT_TRUE(outlined(answer, 5));
  // The question's lines and the answer stand in their boxes.
  struct Printed {
    svc::StepBox box;
    int row, column;
    std::string text;
  };
  const Printed printed[] = {{question, 9, 10, "Wollen Sie wirklich das"},
                             {question, 10, 10, "Spiel beenden? (J/N)"},
                             {answer, 13, 21, "J"}};
  for (const Printed& p : printed) {
    SCOPED_TRACE(p.text);
    EXPECT_EQ(cells(grid, p.row, p.column, static_cast<int>(p.text.size())), p.text);
    const svc::StepBox cells_box = svc::text_cells(p.row, p.column, p.row, p.column + static_cast<int>(p.text.size()) - 1);
    EXPECT_TRUE(inside(p.box, cells_box.x1, cells_box.y1) && inside(p.box, cells_box.x2, cells_box.y2));
  }
}

// Scrolled down to the Enter line and up again, so that the window starts
// at line 5: row by row the window's scale and the regions name what
// stands there.
TEST_F(StepRegions, TheViewersWindowLinesKeyBarLabelAndTimeBar) {
  write_common("EST", 1, 1, 1);
  write_chapter("EST1.TXT", 20);  // line 21 is the Enter line
  std::vector<std::string> keys(20, "Down");
  keys.insert(keys.end(), 3, "Up");
  show("pelix", keys);
  ASSERT_EQ(step.view.name, "chapter_text");
  ASSERT_EQ(step.text("current_line"), "Zeile 18 von 21: Zeile 18");
  const svc::StepRegion& window = step.region("text_window");
  ASSERT_EQ(window.scale.unit, 8);
  // Line i of the window: the line as many units from the current one.
  for (int y = window.box.y1; y <= window.box.y2; y += window.scale.unit) {
    const int line = 18 + (y - window.scale.at) / window.scale.unit;
    const std::string text = line <= 20 ? viewer_test::padded("Zeile " + std::to_string(line))
                                        : "Drücken Sie hier ENTER        ";
    EXPECT_EQ(cells(grid, y / 8 + 1, 2, 30), text) << "line " << line;
  }
  const svc::StepBox current = step.region("current_line").box, enter = step.region("enter_line").box;
  EXPECT_EQ(cells_of(current, current.y1), viewer_test::padded("Zeile 18"));
  EXPECT_EQ(cells_of(enter, enter.y1), "Drücken Sie hier ENTER        ");
  EXPECT_EQ(step.region("enter_line").keys, "Down Down Down Enter");
  // The marker stands at the current line's row, left of it (Estonia's
  // blue at its top).
  EXPECT_EQ(picture.at(1, current.y1), 1);
  EXPECT_EQ(picture.at(1, current.y1 - 8), 0);
  for (const char* key : {"key_F1", "key_F2", "key_F3", "key_Esc"}) {
    SCOPED_TRACE(key);
    const svc::StepRegion& r = step.region(key);
    const std::string shown = cells_of(r.box, r.box.y1) + cells_of(r.box, r.box.y2);
    EXPECT_NE(shown.find(r.keys + ":"), std::string::npos) << shown;
  }
  EXPECT_EQ(cells_of(step.region("label_row").box, step.region("label_row").box.y1).substr(0, 8), "Label 18");
  // The time bar's band, blue up to line 18's time position (180).
  const svc::StepBox ruler = step.region("time_bar").box;
  EXPECT_TRUE(inside(ruler, 180, 165) && inside(ruler, 181, 165));
  EXPECT_EQ(picture.at(180, 165), 1);
  EXPECT_EQ(picture.at(181, 165), 0);
}

TEST_F(StepRegions, TheEndOfGameScreensChoices) {
  write_common("EST", 2, 2, 2);
  show("lumaro", {"Down"});
  ASSERT_EQ(step.view.name, "end_of_game");
  const std::string printed[] = {"das Spiel beenden,", "von Vorne beginnen oder", "weiter die Texte lesen"};
  for (int i = 1; i <= 3; ++i) {
    const svc::StepBox b = step.region("choice_" + std::to_string(i)).box;
    EXPECT_EQ(cells_of(b, b.y1), printed[i - 1]);
    // The highlighted choice in bright magenta, the others dark.
    EXPECT_EQ(colours_in(b).contains(13), i == 2) << i;
  }
}

}  // namespace
}  // namespace steps_test
