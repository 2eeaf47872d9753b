// What the game's screens show: the viewer's time ruler exactly where the
// viewer had it, the question in its frame with the pointer, and after Enter
// the right place beside the pointer with the year and the chapter's label.
#include <string>

#include "game_fixture.h"

namespace game_test {
namespace {

class GameScreens : public GameRun {
 protected:
  // A strip of 320 x 60 pixels in bands of all 16 colours, as ZEIT.TMP holds it.
  static int strip_colour(int x, int y) { return (x / 20 + y / 30) % 16; }
  void write_coloured_strip() {
    std::string data;
    auto word = [&](unsigned w) {
      data += static_cast<char>(w & 0xFF);
      data += static_cast<char>(w >> 8);
    };
    word(320);
    word(60);
    for (int y = 0; y < 60; ++y)
      for (int plane = 0; plane < 4; ++plane)
        for (int byte = 0; byte < 40; ++byte) {
          unsigned bits = 0;
          for (int bit = 0; bit < 8; ++bit)
            if (strip_colour(byte * 8 + bit, y) >> plane & 1) bits |= 0x80u >> bit;
          data += static_cast<char>(bits);
        }
    data.resize(19650, '\0');
    std::string file = "\xFD";
    file += std::string(4, '\0');
    file += static_cast<char>(19650 & 0xFF);
    file += static_cast<char>(19650 >> 8);
    write_bytes(folder / "ZEIT.TMP", file + data);
  }
};

// The ruler's rows (y 145..160 and 170..185) are the strip's; the band of
// the viewer's time bar between them, the rows above it up to the pointer and
// those below it are the game's.
TEST_F(GameScreens, TheRulerIsTheViewersStripWhereItHadIt) {
  write_coloured_strip();
  const Result r = run(script().snap("game.png").text("game.txt").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Picture p = read_png(out("game.png"));
  for (int y = 145; y <= 185; ++y) {
    if (y > 160 && y < 170) continue;
    for (int x = 0; x < 320; ++x) ASSERT_EQ(p.at(x, y), strip_colour(x, y - 140)) << x << "," << y;
  }
  for (int y = 161; y <= 169; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(p.at(x, y), 0) << x << "," << y;
  for (int y = 136; y <= 144; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(p.at(x, y), x >= 166 && x <= 174 && p.at(x, y) == 14 ? 14 : 0) << x << "," << y;
  EXPECT_EQ(pointer_x(p), 170);
  EXPECT_EQ(grid_row(read_lines(out("game.txt")), 25), "1200 1300 1400 1500 1600 1700 1800 1900");
}

TEST_F(GameScreens, TheQuestionAndItsAnswer) {
  write_common("LET", 1, 1, 1);
  KeyScript keys = script();
  keys.snap("question.png").text("question.txt").keys({"Up", "Right", "Right"}).key("Enter");
  keys.snap("answer.png").text("answer.txt").key("Space").text("next.txt");
  const Result r = run(keys.quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto question = read_lines(out("question.txt"));
  EXPECT_EQ(cells(question, title_row, 2, 19), "Zeitreise: Lettland");
  EXPECT_EQ(cells(question, title_row, 27, 13), "Frage 1 von 6");
  EXPECT_EQ(frame_text(question, asking_row), "Wann war das?");
  const std::string asked = frame_text(question, question_row);
  const int year = question_year(folder / "LETSPIEL.TXT", asked).value_or(0);
  ASSERT_NE(year, 0) << asked;
  expect_matches_expected(out("question.png"), "game_question.png");

  // The pointer at 1705 (x 212), the right place at the year asked: green when
  // within 25 years, red when not, with how far off, the year above the
  // right place and the chapter's label of the event.
  const auto answer = read_lines(out("answer.txt"));
  const int off = 1705 - year;
  const bool right = std::abs(off) <= 25;
  EXPECT_EQ(cells(answer, message_row, 2, 8), right ? "Richtig!" : "Daneben!");
  EXPECT_TRUE(cells(answer, message_row, 11, 28).starts_with(std::to_string(std::abs(off)) + " Jahre zu " +
                                                             (off < 0 ? "früh." : "spät.")))
      << grid_row(answer, message_row);
  EXPECT_EQ(trimmed(grid_row(answer, message_row + 1)), label_of_year(folder / "LET1.TXT", year));
  EXPECT_EQ(trimmed(grid_row(answer, pointer_year_row - 1)), std::to_string(year));
  EXPECT_EQ(trimmed(grid_row(answer, pointer_year_row)), "1705");
  const Picture p = read_png(out("answer.png"));
  const int place = GameRounds::place_of(year);
  EXPECT_EQ(p.at(place, 150), 10);  // the right place's mark through the ruler
  EXPECT_EQ(p.at((place + 212) / 2, 165), right ? 10 : 12);  // the band between it and the pointer
  EXPECT_EQ(pointer_x(p), 212);
  expect_matches_expected(out("answer.png"), "game_answer.png");

  // A key goes on to the second question, the pointer back at 1600.
  const auto next = read_lines(out("next.txt"));
  EXPECT_EQ(cells(next, title_row, 27, 13), "Frage 2 von 6");
  EXPECT_EQ(trimmed(grid_row(next, pointer_year_row)), "1600");
  EXPECT_NE(frame_text(next, question_row), asked);
}

}  // namespace
}  // namespace game_test
