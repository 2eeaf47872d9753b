// Files the game cannot play from: it says in German what is wrong with
// which file and line, takes Enter or Esc back to the menu, and leaves
// COMMON.TMP as it was read; nothing is counted, nothing ends in a crash.
#include <string>

#include "game_fixture.h"
#include "menu_fixture.h"

namespace game_test {
namespace {

class GameBadFiles : public GameRun {};

std::string questions(int count, int first_year = 1300) {
  std::string file;
  for (int n = 0; n < count; ++n)
    file += std::to_string(first_year + 5 * n) + ",\"Frage " + std::to_string(n + 1) + "\"\r\n";
  return file;
}

TEST_F(GameBadFiles, EachSaysWhatIsWrongWhereAndGoesBackWithNothingCounted) {
  struct Case {
    const char* name;
    const char* file;                  // of the installation; "" for none to change
    std::optional<std::string> bytes;  // nullopt: the file is removed
    std::string place, reason;         // rows 7 and 8 of the frame
    const char* key = "Enter";
    std::string common = common_bytes("EST", 1, 1, 1);
  };
  const std::string five = questions(5);
  const Case cases[] = {
      {"no question file", "ESTSPIEL.TXT", std::nullopt, "ESTSPIEL.TXT:", "Die Datei fehlt."},
      {"an empty one", "ESTSPIEL.TXT", "", "ESTSPIEL.TXT:", "Die Datei enth\u00e4lt keine Frage."},
      {"five questions", "ESTSPIEL.TXT", five, "ESTSPIEL.TXT:", "Nur 5 Fragen; eine Runde braucht 6.", "Esc"},
      {"a year before the ruler", "ESTSPIEL.TXT", five + "1150,\"Vorher\"\r\n",
       "ESTSPIEL.TXT, Zeile 6:", "Das Jahr 1150 liegt vor 1200."},
      {"a year after it", "ESTSPIEL.TXT", "1951,\"Danach\"\r\n" + five,
       "ESTSPIEL.TXT, Zeile 1:", "Das Jahr 1951 liegt nach 1950."},
      {"no number", "ESTSPIEL.TXT", questions(2) + "12x0,\"Tippfehler\"\r\n" + five,
       "ESTSPIEL.TXT, Zeile 3:", "\u00bb12x0\u00ab ist keine Jahreszahl."},
      {"a long item as the year", "ESTSPIEL.TXT", std::string(300, 'y') + ",\"F\"\r\n" + five,
       "ESTSPIEL.TXT, Zeile 1:", "\u00bb" + std::string(10, 'y') + "...\u00ab ist keine Jahreszahl."},
      {"a question too long", "ESTSPIEL.TXT", five + "1400,\"" + std::string(39, 'q') + "\"\r\n",
       "ESTSPIEL.TXT, Zeile 6:", "Frage mit 39 Zeichen; erlaubt sind 38."},
      // The line of the question itself, where a record is spread over lines.
      {"spread over lines", "ESTSPIEL.TXT", five + "1400\r\n\"" + std::string(45, 'q') + "\"\r\n",
       "ESTSPIEL.TXT, Zeile 7:", "Frage mit 45 Zeichen; erlaubt sind 38."},
      {"an empty question", "ESTSPIEL.TXT", "1400,\"   \"\r\n" + five, "ESTSPIEL.TXT, Zeile 1:", "Die Frage ist leer."},
      {"a year without its question", "ESTSPIEL.TXT", questions(6) + "1400\r\n",
       "ESTSPIEL.TXT, Zeile 7:", "Nach der Jahreszahl fehlt die Frage."},
      {"more than the table holds", "ESTSPIEL.TXT", questions(101, 1200),
       "ESTSPIEL.TXT, Zeile 101:", "Mehr als 100 Fragen."},
      // NUL shows as a blank.
      {"binary bytes", "ESTSPIEL.TXT",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0,\xff\xfe\r\n",
                   16),
       "ESTSPIEL.TXT, Zeile 1:", "\u00bb\u2302ELF\u263b\u263a\u263a   \u00ab ist keine Jahreszahl."},
      {"no chapter 1", "EST1.TXT", std::nullopt, "EST1.TXT:", "Die Datei fehlt."},
      {"a code that names no country", "", "", "COMMON.TMP, Zeile 1:", "Unbekanntes Land \u00bbXYZ\u00ab.", "Esc",
       common_bytes("XYZ", 1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    copy_installation(folder);
    write_bytes(folder / "ZEIT.TMP", viewer_strip());
    write_bytes(folder / "COMMON.TMP", c.common);
    if (*c.file) {
      if (c.bytes) {
        write_bytes(folder / c.file, *c.bytes);
      } else {
        fs::remove(folder / c.file);
      }
    }
    // Keys that are not the way back are not taken.
    KeyScript keys = script();
    keys.text("bad.txt").keys({"J", "Space", "Down", "N"}).text("still.txt").key(c.key).wait(2).text("menu.txt");
    const Result r = run(keys.quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto bad = read_lines(out("bad.txt"));
    EXPECT_EQ(frame_text(bad, asking_row), "Das Spiel kann nicht beginnen.");
    EXPECT_EQ(frame_text(bad, question_row), c.place);
    EXPECT_EQ(frame_text(bad, question_row + 1), c.reason);
    EXPECT_EQ(cells(bad, message_row, 2, 34), "Der Spielstand bleibt, wie er war.");
    EXPECT_EQ(read_lines(out("still.txt")), bad);
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), c.common);
    EXPECT_NE(grid_row(read_lines(out("menu.txt")), title_row), grid_row(bad, title_row));
  }
}

}  // namespace
}  // namespace game_test
