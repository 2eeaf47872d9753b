// What the viewer's steps tell the host: the document, the current line with
// its label and the keys of that line; a tap on a text line moves there and
// one on the Enter line goes on to the game, through the keys it presses.
#include <string>
#include <vector>

#include "steps_fixture.h"

namespace steps_test {
namespace {

class ViewerSteps : public StepsRun {
 protected:
  void SetUp() override {
    StepsRun::SetUp();
    write_common("EST", 1, 1, 1);
  }

  // The first line of the installed help, as a reader hears it.
  std::string help_line_one() {
    std::string line = svc::cp437_to_utf8(read_lines(folder / "Hilfe.hlf").front());
    if (line.starts_with('"')) line = line.substr(1, line.find('"', 1) - 1);
    while (line.ends_with(' ')) line.pop_back();
    return line;
  }
};

TEST_F(ViewerSteps, TheCurrentLineItsLabelAndTheDocumentsKeysAreTold) {
  write_chapter("EST1.TXT", 20);  // line 21 is the viewer's Enter line
  const std::vector<std::string> text_keys = {"Up=Zeile", "Down=Zeile", "F1=Hilfe", "F3=Drucken", "Esc=Zurück"};
  struct Case {
    std::vector<std::string> keys;
    std::string step;
    std::vector<std::string> texts;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {{}, "chapter_text", {"Text", "Zeile 1 von 21: Zeile 1", "Label 1"}, text_keys},
      {{"Down", "Down"}, "chapter_text", {"Text", "Zeile 3 von 21: Zeile 3", "Label 3"}, text_keys},
      {{"F1"}, "help", {"Hilfe", "<help>"}, {"Up=Zeile", "Down=Zeile", "F2=Text", "F3=Drucken", "Esc=Zurück"}},
      {{"Down", "F1", "F2"}, "chapter_text", {"Text", "Zeile 2 von 21: Zeile 2", "Label 2"}, text_keys},
      // The Enter line shares the last line's label, and Enter goes on to the game there.
      {std::vector<std::string>(20, "Down"),
       "chapter_text",
       {"Text", "Zeile 21 von 21: Drücken Sie hier ENTER", "Label 20"},
       {"Up=Zeile", "Down=Zeile", "Enter=Spiel", "F1=Hilfe", "F3=Drucken", "Esc=Zurück"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step + " after " + std::to_string(c.keys.size()) + " keys");
    KeyScript script;
    script.keys(c.keys);
    const double after = script.next() + 0.5;
    const LoggedStep step = step_at(run_logged("pelix", script.at(after + 1, "quit").lines()), after);
    EXPECT_EQ(step.program, "PELIX");
    EXPECT_EQ(step.view.name, c.step);
    std::vector<std::string> texts;
    for (const auto& t : step.view.texts) texts.push_back(t.text);
    std::vector<std::string> expected = c.texts;
    for (auto& t : expected)
      if (t == "<help>") t = "Zeile 1 von " + std::to_string(read_lines(folder / "Hilfe.hlf").size()) + ": " + help_line_one();
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(step.keys(), c.offered);
  }
}

TEST_F(ViewerSteps, ATapOnALineMakesItCurrentAndOneOnTheEnterLineStartsTheGame) {
  write_chapter("EST1.TXT", 6);  // line 7 is the Enter line
  const LoggedStep first = step_at(run_logged("pelix", {"1 quit"}), 0.5);
  // The fifth line of the window, at the middle of its row.
  const std::string to_fifth = keys_of_tap(first, 100, 4 * 8 + 4);
  EXPECT_EQ(to_fifth, "Down Down Down Down");
  EXPECT_EQ(keys_of_tap(first, 100, 3), "");  // the current line itself
  EXPECT_EQ(keys_of_tap(first, 280, 4), "F1");  // "F1: Hilfe" in the key bar
  EXPECT_EQ(first.region("enter_line").keys, "Down Down Down Down Down Down Enter");

  KeyScript script;
  script.keys(key_list(to_fifth));
  const double on_fifth = script.next();
  KeyScript until_fifth = script;
  const LoggedStep fifth = step_at(run_logged("pelix", until_fifth.quit()), on_fifth);
  EXPECT_EQ(fifth.text("current_line"), "Zeile 5 von 7: Zeile 5");
  const svc::StepBox enter_row = fifth.region("enter_line").box;
  const std::string to_game = keys_of_tap(fifth, 60, (enter_row.y1 + enter_row.y2) / 2);
  EXPECT_EQ(to_game, "Down Down Enter");

  script.keys(key_list(to_game)).wait(1).text("game.txt");
  const auto steps = run_logged("pelix", script.quit());
  EXPECT_TRUE(fs::exists(folder / "ZEIT.TMP"));
  EXPECT_EQ(cells(read_lines(out("game.txt")), 1, 2, 10), "Zeitreise:");
  // The viewer's step went with it.
  ASSERT_FALSE(steps.empty());
  const auto last_of_viewer = std::find_if(steps.rbegin(), steps.rend(), [](const LoggedStep& s) { return s.program == "PELIX"; });
  ASSERT_NE(last_of_viewer, steps.rend());
  EXPECT_EQ(last_of_viewer->view.name, "");
}

}  // namespace
}  // namespace steps_test
