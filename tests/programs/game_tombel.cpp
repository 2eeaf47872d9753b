// The game stand-in: the saved strip and its explanation, "J" counting the
// chapter's event as played, "N" and Esc going back without, and the whole
// game played through it to the end-of-game screen.
#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class GameRun : public ViewerRun {
 protected:
  // A strip of 320 x 60 pixels in vertical bands of all 16 colours.
  static int strip_colour(int x, int y) { return (x / 20 + y / 30) % 16; }
  void write_strip() {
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

TEST_F(GameRun, ShowsTheStripBelowItsExplanation) {
  write_common("LIT", 1, 1, 1);
  write_strip();
  const Result r = run(KeyScript().snap("game.png").text("game.txt").quit(), "tombel");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Picture p = read_png(out("game.png"));
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(p.at(x, 140 + y), strip_colour(x, y)) << x << "," << y;
  const auto grid = read_lines(out("game.txt"));
  EXPECT_EQ(cells(grid, 2, 2, 6), "TOMBEL");
  EXPECT_EQ(cells(grid, 10, 2, 13), "Land: Litauen");
  EXPECT_EQ(cells(grid, 12, 8, 32), "Ereignis als nachgespielt zählen");
  EXPECT_EQ(cells(grid, 14, 8, 22), "zurück, ohne zu zählen");
  expect_matches_expected(out("game.png"), "viewer_game.png");
}

TEST_F(GameRun, JCountsTheEventUpToTheChaptersThereAre) {
  struct Case {
    const char* name;
    std::string before;
    std::vector<const char*> keys;
    std::string after;
    bool remove_second_chapter = false;
  };
  const Case cases[] = {
      {"J", common_bytes("LET", 1, 1, 1), {"J"}, common_bytes("LET", 1, 2, 1)},
      {"j", common_bytes("EST", 1, 2, 0), {"j"}, common_bytes("EST", 2, 2, 0)},
      {"other keys first", common_bytes("LIT", 2, 2, 1), {"x", "Enter", "J"}, common_bytes("LIT", 2, 2, 2)},
      {"N", common_bytes("LET", 1, 1, 1), {"N"}, common_bytes("LET", 1, 1, 1)},
      {"n", common_bytes("LET", 1, 1, 1), {"n"}, common_bytes("LET", 1, 1, 1)},
      {"Esc", common_bytes("LET", 1, 1, 1), {"Esc"}, common_bytes("LET", 1, 1, 1)},
      {"all chapters played", common_bytes("EST", 2, 1, 1), {"J"}, common_bytes("EST", 2, 1, 1)},
      {"only one chapter installed", common_bytes("LIT", 1, 1, 1), {"J"}, common_bytes("LIT", 1, 1, 1), true},
      {"no country", common_bytes("XYZ", 1, 1, 1), {"J"}, common_bytes("XYZ", 1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(folder / "COMMON.TMP", c.before);
    write_strip();
    if (c.remove_second_chapter) fs::remove(folder / "LIT2.TXT");
    KeyScript script;
    for (const char* key : c.keys) script.key(key);
    script.wait(2);
    const Result r = run(script.text("after.txt").quit(), "tombel");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), c.after);
    // Back in the menu program.
    EXPECT_NE(cells(read_lines(out("after.txt")), 2, 2, 6), "TOMBEL");
    if (c.remove_second_chapter) write_bytes(folder / "LIT2.TXT", read_bytes(fs::path(ORVELANT_DATA_DIR) / "LIT2.TXT"));
  }
}

TEST_F(GameRun, RefusesWithoutTheHandOverFile) {
  const Result r = run(KeyScript().quit(), "tombel");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Bitte starten Sie zuerst GALPENIX.EXE\n");
}

// The whole way from the viewer's Enter line through the game back to the
// menu, which now offers the country's second chapter.
TEST_F(GameRun, FromTheViewerThroughTheGameToTheMenu) {
  write_common("EST", 1, 1, 1);
  KeyScript script;
  // The Enter line follows the last of EST1.TXT's records.
  script.key("Down", static_cast<int>(read_lines(folder / "EST1.TXT").size())).key("Enter");
  script.wait(1);
  script.snap("game.png").key("J");
  script.wait(2);
  const Result r = run(script.quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 2, 1, 1));
  // The game showed the viewer's strip.
  const std::string zeit = read_bytes(folder / "ZEIT.TMP");
  ASSERT_EQ(zeit.size(), 19657u);
  const Picture game = read_png(out("game.png"));
  int blue = 0;
  for (int x = 0; x < 320; ++x) blue += game.at(x, 165) == 1;
  EXPECT_GT(blue, 250);  // the last line of the history chapter is near its end
}

// With the installed texts, each country's first chapter, its Enter line and
// "J" in the game raise that country's counter; after the third the menu
// program shows the end-of-game screen.
TEST_F(GameRun, TheGameCanBePlayedThroughToTheEndOfGameScreen) {
  write_common("EST", 1, 1, 1);
  struct Country {
    const char* code;
    int downs_in_menu;  // the main screen starts on Estonia
    const char* name;
  };
  const Country countries[] = {{"EST", 0, "Estland"}, {"LET", 1, "Lettland"}, {"LIT", 2, "Litauen"}};
  KeyScript script;
  for (const Country& country : countries) {
    script.wait(6);  // the main screen is up
    script.key("Down", country.downs_in_menu).key("Enter");
    script.wait(5);
    // The Enter line follows the chapter's last line.
    const auto lines = read_lines(folder / (std::string(country.code) + "1.TXT")).size();
    script.key("Down", static_cast<int>(lines)).key("Enter");
    script.wait(5);
    script.text(std::string("game_") + country.code + ".txt").key("J");
  }
  script.wait(8);
  const Result r = run(script.text("end.txt").quit(), "lumaro");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const Country& country : countries) {
    const auto game = read_lines(out(std::string("game_") + country.code + ".txt"));
    EXPECT_EQ(cells(game, 2, 2, 6), "TOMBEL") << country.code;
    EXPECT_EQ(cells(game, 10, 2, 6 + std::string(country.name).size()), std::string("Land: ") + country.name);
  }
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("LIT", 2, 2, 2));
  EXPECT_EQ(cells(read_lines(out("end.txt")), 1, 1, 37), "Sie haben alle Ereignisse erfolgreich");
}

}  // namespace
}  // namespace viewer_test
