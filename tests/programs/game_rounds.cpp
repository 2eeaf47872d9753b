// Rounds of the game as pupils play them: four or more of six right open the
// country's next chapter (COMMON.TMP says so) and the menu follows; fewer
// ask "Noch einmal?", where J plays a new round and N or Esc go back without
// counting, as Esc does in the middle of a question.
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "menu_fixture.h"

namespace game_test {
namespace {

using menu_test::shows_main_screen;

class GameRound : public GameRun {};

TEST_F(GameRound, ARoundPlayedRightOpensTheNextChapterAndTheMenuFollows) {
  write_common("LET", 1, 1, 1);
  KeyScript keys = script();
  const auto asked = rounds().play(keys, "LET", GameRounds::all(Aim::right));
  keys.text("score.txt").key("Enter").wait(2).text("menu.txt");
  const Result r = run(keys.quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("LET", 1, 2, 1));
  const auto score = read_lines(out("score.txt"));
  EXPECT_EQ(frame_text(score, question_row), "6 von 6 richtig");
  EXPECT_EQ(cells(score, message_row, 2, 10), "Geschafft!");
  EXPECT_EQ(cells(score, message_row + 1, 2, 26), "Kapitel 2 ist jetzt offen.");
  EXPECT_TRUE(shows_main_screen(read_lines(out("menu.txt"))));
  // Six different questions, each from the question file.
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 6u);
}

// Four right is enough, three is not; and what a round won raises is the
// played country's counter, by one and at most to its chapters.
TEST_F(GameRound, FourOfSixRightCountTheEventUpToTheChaptersThereAre) {
  const Aim r = Aim::right, off = Aim::century_off;
  struct Case {
    const char* name;
    std::string before;
    GameRounds::Aims aims;
    std::string after;
    bool remove_second_chapter = false;
  };
  const Case cases[] = {
      {"four right", common_bytes("EST", 1, 2, 0), {off, r, r, off, r, r}, common_bytes("EST", 2, 2, 0)},
      {"three right", common_bytes("EST", 1, 2, 0), {r, off, r, off, off, r}, common_bytes("EST", 1, 2, 0)},
      {"Lithuania", common_bytes("LIT", 2, 1, 1), GameRounds::all(r), common_bytes("LIT", 2, 1, 2)},
      {"all chapters open", common_bytes("LET", 1, 2, 1), GameRounds::all(r), common_bytes("LET", 1, 2, 1)},
      {"only one chapter installed", common_bytes("LIT", 1, 1, 1), GameRounds::all(r), common_bytes("LIT", 1, 1, 1),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(folder / "COMMON.TMP", c.before);
    if (c.remove_second_chapter) fs::remove(folder / "LIT2.TXT");
    KeyScript keys = script();
    rounds().play(keys, c.before.substr(0, 3), c.aims);
    // N answers "Noch einmal?" after a round lost; after one won it goes on to the menu.
    keys.text("score.txt").key("N").wait(2).text("menu.txt");
    const Result result = run(keys.quit());
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), c.after);
    EXPECT_TRUE(shows_main_screen(read_lines(out("menu.txt"))));
    const auto score = read_lines(out("score.txt"));
    const int right = static_cast<int>(std::count(c.aims.begin(), c.aims.end(), r));
    EXPECT_EQ(frame_text(score, question_row), std::to_string(right) + " von 6 richtig");
    if (c.after == c.before && right >= 4) {
      EXPECT_EQ(cells(score, message_row + 1, 2, 30), "Alle Kapitel sind schon offen.");
    }
    if (c.remove_second_chapter) write_bytes(folder / "LIT2.TXT", read_bytes(fs::path(ORVELANT_DATA_DIR) / "LIT2.TXT"));
  }
}

// A century off everywhere counts nothing; "Noch einmal?" takes N, n and Esc
// back to the menu with COMMON.TMP as it was read, and ignores other keys.
TEST_F(GameRound, ARoundACenturyOffAsksAgainAndGoesBackWithoutCounting) {
  for (const char* no : {"N", "n", "Esc"}) {
    SCOPED_TRACE(no);
    const std::string before = "LET\r\n1\r\n  1\r\n1";  // read as items, never written back
    write_bytes(folder / "COMMON.TMP", before);
    KeyScript keys = script();
    rounds().play(keys, "LET", GameRounds::all(Aim::century_off));
    keys.text("score.txt").key("Enter").key("x").text("still.txt").key(no).wait(2).text("menu.txt");
    const Result r = run(keys.quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), before);
    const auto score = read_lines(out("score.txt"));
    EXPECT_EQ(frame_text(score, question_row), "0 von 6 richtig");
    EXPECT_EQ(cells(score, message_row + 3, 2, 18), "Noch einmal? (J/N)");
    EXPECT_EQ(read_lines(out("still.txt")), score);
    EXPECT_TRUE(shows_main_screen(read_lines(out("menu.txt"))));
  }
}

// J after a round lost starts a new one with questions drawn anew; won, it counts.
TEST_F(GameRound, JPlaysANewRoundWithNewQuestions) {
  write_common("EST", 1, 1, 1);
  GameRounds play = rounds();
  KeyScript keys = script();
  const auto first = play.play(keys, "EST", GameRounds::all(Aim::century_off));
  keys.key("j");
  const auto second = play.play(keys, "EST", GameRounds::all(Aim::right));
  keys.text("score.txt").key("Enter").wait(2);
  const Result r = run(keys.quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(first, second);
  EXPECT_EQ(frame_text(read_lines(out("score.txt")), question_row), "6 von 6 richtig");
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 2, 1, 1));
}

// Esc on a question or on an answer leaves at once, the round not counted,
// however many were right before.
TEST_F(GameRound, EscLeavesInTheMiddleOfARoundWithoutCounting) {
  write_common("LIT", 1, 1, 1);
  GameRounds play = rounds();
  const auto right_keys = [&](const std::string& question) {
    const std::optional<int> year = question_year(folder / "LITSPIEL.TXT", question);
    EXPECT_TRUE(year) << question;
    return GameRounds::keys_to(GameRounds::place_of(year.value_or(1600)));
  };
  for (int answered : {0, 4, 5}) {
    for (bool on_answer : {false, true}) {
      SCOPED_TRACE(std::to_string(answered) +
                   (on_answer ? " answered, Esc on the answer" : " answered, Esc on the question"));
      KeyScript keys = script();
      const auto asked = play.questions(keys);
      for (int n = 0; n < answered; ++n)
        keys.keys(right_keys(asked[static_cast<std::size_t>(n)])).key("Enter").key("Space");
      if (on_answer) keys.key("Enter");
      keys.text("before.txt").key("Esc").wait(2).text("menu.txt");
      const Result r = run(keys.quit());
      ASSERT_EQ(r.exit_code, 0) << r.err;
      EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("LIT", 1, 1, 1));
      EXPECT_EQ(frame_text(read_lines(out("before.txt")), question_row), asked[static_cast<std::size_t>(answered)]);
      EXPECT_TRUE(shows_main_screen(read_lines(out("menu.txt"))));
    }
  }
}

TEST_F(GameRound, RefusesWithoutTheHandOverFile) {
  fs::remove(folder / "COMMON.TMP");
  const Result r = run(KeyScript().quit());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Bitte starten Sie zuerst GALPENIX.EXE\n");
}

}  // namespace
}  // namespace game_test
