// What the game's steps tell their host (ORVELANT_STEPS): the question with
// its keys, the ruler as a scale whose position is the pointer's, and the
// pointer's year; the answer and its result; the round's end with its
// question "Noch einmal?"; a bad file. A tap on the ruler, worked out as the
// page does, puts the pointer where it lands.
#include <string>
#include <vector>

#include "game_fixture.h"
#include "steps_fixture.h"

namespace game_test {
namespace {

using steps_test::key_list;
using steps_test::keys_of_tap;

// Adds nothing to GameRun; its SetUp leaves Latvia in COMMON.TMP, which is why the tests look
// questions up in LETSPIEL.TXT and labels in LET1.TXT.
class GameSteps : public GameRun {};

TEST_F(GameSteps, TheQuestionTellsItsKeysTheRulerAndThePointersYear) {
  KeyScript keys = script();
  // Events are 0.1 s apart from second 1, so half a gap before the next one falls between two
  // events, when the last key has taken effect. Here that is 0.95; after the snapshot at 1.0 and
  // Right at 1.1, moved is 1.15, and after Enter at 1.2, answered is 1.25.
  const double asked = keys.next() - 0.05;
  keys.text("question.txt").key("Right");
  const double moved = keys.next() - 0.05;
  keys.key("Enter");
  const double answered = keys.next() - 0.05;
  keys.text("answer.txt");
  const auto steps = run_logged(keys.quit());
  const std::string question = frame_text(read_lines(out("question.txt")), question_row);
  // 0 stands for a question not found in the file; the test stops there, as the result's text
  // below needs the year.
  const int year = question_year(folder / "LETSPIEL.TXT", question).value_or(0);
  ASSERT_NE(year, 0) << question;

  const LoggedStep first = step_at(steps, asked);
  EXPECT_EQ(first.program, "TOMBEL");
  EXPECT_EQ(first.view.name, "question");
  EXPECT_FALSE(first.view.question);
  EXPECT_EQ(first.keys(), (std::vector<std::string>{"Left=Zeit", "Right=Zeit", "Up=100 Jahre", "Down=100 Jahre",
                                                    "Enter=Setzen", "Esc=Zurück"}));
  const svc::StepRegion& ruler = first.region("time_ruler");
  EXPECT_EQ((std::vector<int>{ruler.box.x1, ruler.box.y1, ruler.box.x2, ruler.box.y2}),
            (std::vector<int>{0, 136, 319, 185}));
  EXPECT_EQ(ruler.scale.axis, 'x');
  EXPECT_EQ(ruler.scale.unit, 1);
  // 1600 lies 400 years after 1200, at 2.5 years a pixel: 10 + 160 = 170. The far unit of 40
  // pixels is the 100 years of Up and Down.
  EXPECT_EQ(ruler.scale.at, 170);
  EXPECT_EQ(ruler.scale.less + " " + ruler.scale.more, "Left Right");
  EXPECT_EQ(ruler.scale.far_unit, 40);
  EXPECT_EQ(ruler.scale.far_less + " " + ruler.scale.far_more, "Down Up");
  EXPECT_EQ(first.text("question"), "Zeitreise: Lettland. Frage 1 von 6: Wann war das? " + question);
  EXPECT_EQ(first.text("pointer"), "Zeiger auf 1600");

  const LoggedStep after_right = step_at(steps, moved);
  EXPECT_EQ(after_right.view.name, "question");
  EXPECT_EQ(after_right.region("time_ruler").scale.at, 171);
  // Pixel 171 is 1602.5; the year is told without its fraction.
  EXPECT_EQ(after_right.text("pointer"), "Zeiger auf 1602");
  EXPECT_EQ(after_right.text("question"), first.text("question"));

  const LoggedStep answer = step_at(steps, answered);
  EXPECT_EQ(answer.view.name, "answer");
  EXPECT_EQ(answer.keys(), (std::vector<std::string>{"Enter=Weiter", "Esc=Zurück"}));
  EXPECT_EQ(answer.text("question"), first.text("question"));
  const auto grid = read_lines(out("answer.txt"));
  // The log has to agree with the screen: the first part is taken from the message row, the rest
  // from the installed files.
  EXPECT_EQ(answer.text("result"), trimmed(grid_row(grid, message_row)) + " Gesucht war " + std::to_string(year) +
                                       ": " + label_of_year(folder / "LET1.TXT", year) + ".");
  // A tap anywhere goes on.
  EXPECT_EQ(keys_of_tap(answer, 160, 100), "Enter");
}

// The keys a tap on the ruler presses take the pointer to the tapped pixel:
// on the year asked, the answer is right.
TEST_F(GameSteps, ATapOnTheRulerPutsThePointerWhereItLands) {
  KeyScript keys = script();
  const double asked = keys.next() - 0.05;
  keys.text("question.txt");
  // quit goes to a copy, so that the script itself can be continued below with the tap's keys. The
  // game runs twice, and the place worked out from the first run fits only if the second asks the
  // same first question.
  KeyScript until_asked = keys;
  const LoggedStep first = step_at(run_logged(until_asked.quit()), asked);
  const std::string question = frame_text(read_lines(out("question.txt")), question_row);
  const int year = question_year(folder / "LETSPIEL.TXT", question).value_or(0);
  ASSERT_NE(year, 0) << question;
  const int x = GameRounds::place_of(year);
  const std::string tapped = keys_of_tap(first, x, 165);
  // One key for each pixel, none by the far keys: for 1750, at x 230, that is 60 presses of Right,
  // where Up and Right together would need 21. For 1600 the list is empty.
  EXPECT_EQ(key_list(tapped).size(), static_cast<std::size_t>(std::abs(x - 170)));

  keys.keys(key_list(tapped)).snap("tapped.png");
  const double placed = keys.next() - 0.05;
  keys.key("Enter");
  const double answered = keys.next() - 0.05;
  const auto steps = run_logged(keys.quit());
  EXPECT_EQ(step_at(steps, placed).region("time_ruler").scale.at, x);
  const Picture p = read_png(out("tapped.png"));
  EXPECT_EQ(pointer_x(p), x);
  // The region holds the pointer and the ruler: its long mark at 1200 and its lines.
  const svc::StepBox box = first.region("time_ruler").box;
  // Row 144 is where pointer_x finds the tip, so the box has to reach above the ruler. It includes
  // its last row, 185: the mark still shows there, and the row below is black.
  EXPECT_TRUE(orvelant_test::inside(box, x, 144));
  EXPECT_EQ(p.at(10, box.y2), 7);
  EXPECT_EQ(p.at(200, 160), 7);
  EXPECT_EQ(p.at(200, box.y2 + 1), 0);
  EXPECT_TRUE(step_at(steps, answered).text("result").starts_with("Richtig!"))
      << step_at(steps, answered).text("result");
}

TEST_F(GameSteps, TheRoundsEndTellsTheScoreAndAsksAgainAsAQuestion) {
  for (const Aim aim : {Aim::right, Aim::century_off}) {
    SCOPED_TRACE(aim == Aim::right ? "won" : "lost");
    // Written for each pass, since the round won in the first one raises Latvia's counter in this
    // same folder.
    write_common("LET", 1, 1, 1);
    KeyScript keys = script();
    rounds().play(keys, "LET", GameRounds::all(aim));
    // Just after the next event's time instead of before it; the wait keeps the game running past
    // that moment, so the end screen is still up when the log is looked at.
    const double ended = keys.next() + 0.05;
    keys.wait(0.2);
    const LoggedStep end = step_at(run_logged(keys.quit()), ended);
    if (aim == Aim::right) {
      EXPECT_EQ(end.view.name, "round_won");
      EXPECT_FALSE(end.view.question);
      EXPECT_EQ(end.keys(), std::vector<std::string>{"Enter=Weiter"});
      EXPECT_EQ(end.text("result"), "6 von 6 richtig. Geschafft! Kapitel 2 ist jetzt offen.");
    } else {
      EXPECT_EQ(end.view.name, "play_again");
      EXPECT_TRUE(end.view.question);
      EXPECT_EQ(end.keys(), (std::vector<std::string>{"J=Ja", "N=Nein"}));
      // texts gives the whole list, so this also checks that nothing else is told as a result;
      // "Noch einmal?" comes under its own name.
      EXPECT_EQ(end.texts("result"), std::vector<std::string>{"0 von 6 richtig."});
      EXPECT_EQ(end.text("question"), "Noch einmal? (J/N)");
    }
  }
}

TEST_F(GameSteps, ABadFileTellsWhatIsWrongAndTheWayBack) {
  fs::remove(folder / "LETSPIEL.TXT");
  // No key is sent: the wait moves quit from second 1 to 1.5, and the step looked up at second 1
  // is the one the game told by itself.
  const LoggedStep step = step_at(run_logged(script().wait(0.5).quit()), 1);
  EXPECT_EQ(step.view.name, "bad_file");
  EXPECT_EQ(step.keys(), (std::vector<std::string>{"Enter=Zum Menü", "Esc=Zurück"}));
  EXPECT_EQ(step.text("fault"),
            "Das Spiel kann nicht beginnen. LETSPIEL.TXT: Die Datei fehlt. Der Spielstand bleibt, wie er war.");
}

}  // namespace
}  // namespace game_test
