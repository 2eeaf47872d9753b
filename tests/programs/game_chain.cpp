// The game in the chain: from the viewer's Enter line through a round won
// back to the menu, which then offers the country's second chapter; and the
// whole presentation played through three won rounds to the end-of-game screen.
#include <string>
#include <vector>

#include "game_fixture.h"
#include "menu_fixture.h"

namespace game_test {
namespace {

class GameChain : public GameRun {
 protected:
  GameRounds rounds_from(const std::string& program) {
    return GameRounds(folder, work, [this, program](const std::vector<std::string>& lines) {
      return run_program(program, lines, headless().install_tail());
    });
  }
  // Down from the chapter's first line to the Enter line after its last record.
  int downs_to_enter_line(const std::string& code) const {
    return static_cast<int>(read_lines(folder / (code + "1.TXT")).size());
  }
};

TEST_F(GameChain, FromTheViewerThroughARoundWonToTheMenu) {
  fs::remove(folder / "ZEIT.TMP");
  write_common("EST", 1, 1, 1);
  GameRounds play = rounds_from("pelix");
  KeyScript keys = script();
  keys.key("Down", downs_to_enter_line("EST")).snap("viewer.png").key("Enter").wait(1).snap("game.png");
  play.play(keys, "EST", GameRounds::all(Aim::right));
  keys.key("Enter").wait(2).text("menu.txt");
  const Result r = run_program("pelix", keys.quit(), headless().install_tail());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 2, 1, 1));
  EXPECT_TRUE(menu_test::shows_main_screen(read_lines(out("menu.txt"))));
  // The game's ruler is the one the viewer had, at the same place.
  EXPECT_EQ(read_bytes(folder / "ZEIT.TMP").size(), 19657u);
  const Picture viewer = read_png(out("viewer.png")), game = read_png(out("game.png"));
  for (int y = 145; y <= 185; ++y) {
    if (y > 160 && y < 170) continue;  // the band of the viewer's time bar
    for (int x = 0; x < 320; ++x) ASSERT_EQ(game.at(x, y), viewer.at(x, y)) << x << "," << y;
  }
}

// With the installed texts, each country's first chapter, its Enter line and
// a round won raise that country's counter; after the third the menu shows
// the end-of-game screen.
TEST_F(GameChain, ThreeRoundsWonLeadToTheEndOfGameScreen) {
  fs::remove(folder / "ZEIT.TMP");
  write_common("EST", 1, 1, 1);
  struct Country {
    const char* code;
    int downs_in_menu;  // the main screen starts on Estonia
    const char* title;
  };
  const Country countries[] = {
      {"EST", 0, "Zeitreise: Estland"}, {"LET", 1, "Zeitreise: Lettland"}, {"LIT", 2, "Zeitreise: Litauen"}};
  GameRounds play = rounds_from("lumaro");
  KeyScript keys = script();
  for (const Country& country : countries) {
    keys.wait(6);  // the main screen is up
    keys.key("Down", country.downs_in_menu).key("Enter").wait(3);
    keys.key("Down", downs_to_enter_line(country.code)).key("Enter").wait(1);
    keys.text(std::string("game_") + country.code + ".txt");
    play.play(keys, country.code, GameRounds::all(Aim::right));
    keys.key("Enter");
  }
  keys.wait(8).text("end.txt");
  const Result r = run_program("lumaro", keys.quit(), headless().install_tail());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const Country& country : countries)
    EXPECT_EQ(trimmed(grid_row(read_lines(out(std::string("game_") + country.code + ".txt")), title_row))
                  .substr(0, std::string(country.title).size()),
              country.title);
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("LIT", 2, 2, 2));
  EXPECT_EQ(cells(read_lines(out("end.txt")), 1, 1, 37), "Sie haben alle Ereignisse erfolgreich");
}

}  // namespace
}  // namespace game_test
