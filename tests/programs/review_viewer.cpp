// The viewer against its item rules, the chapters a country's progress opens,
// a command tail without a folder, and the whole game played through the game
// stand-in to the end-of-game screen.
#include <map>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class ReviewViewer : public ViewerRun {};

const std::string enter_line = "Dr\xC3\xBC" "cken Sie hier ENTER        ";  // as the UTF-8 grid shows it

// The 30 cells of the text window in row r (columns 2..31).
std::string window_row(const std::vector<std::string>& grid, int row) { return cells(grid, row, 2, 30); }

// Chapter and help files written by the item rules: what the window shows.
TEST_F(ReviewViewer, ItemRulesOfChapterAndHelpFiles) {
  const std::string long_text = padded("Eine lange Zeile mit Inhalt");
  // Lines 3 to 18 after two lines of each case's own.
  std::string from_three;
  for (int n = 3; n <= 18; ++n) from_three += record(7, n, "L" + std::to_string(n), padded("Zeile " + std::to_string(n)));
  struct Case {
    const char* name;
    std::string chapter;  // LET1.TXT
    std::string help;     // Hilfe.hlf; empty: the installation's
    std::vector<const char*> keys;
    std::map<int, std::string> rows;  // window row -> its 30 cells
    std::string label;                // row 25 after the keys
    std::map<int, std::string> whole_rows = {};  // text row -> its 40 cells
  };
  std::vector<Case> cases = {
      {"an unquoted text loses its trailing blanks and leaves the older line visible",
       "7,1,L1,\"" + long_text + "\"\r\n" + "7,2,L2,Kurz     \r\n" + from_three,
       "",
       {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
        "Down", "Down", "Down"},
       {{1, "Kurz" + long_text.substr(4)}},
       "L18"},
      {"a record spread as one item per line",
       "7\r\n1\r\nEins\r\n\"" + padded("Erste") + "\"\r\n12\r\n222\r\nZwei\r\n\"" + padded("Zweite") + "\"\r\n",
       "",
       {"Down"},
       {{1, padded("Erste")}, {2, padded("Zweite")}, {3, enter_line}},
       "Zwei"},
      {"the last record without a line end",
       record(7, 1, "Eins", padded("Erste")) + "7,2,\"Zwei\",\"" + padded("Letzte") + "\"",
       "",
       {"Down"},
       {{1, padded("Erste")}, {2, padded("Letzte")}, {3, enter_line}},
       "Zwei"},
      {"an unquoted help line with a comma gives two help lines",
       record(7, 1, "L1", padded("Zeile 1")) + record(7, 2, "L2", padded("Zeile 2")) + from_three,
       "Eins,   zwei\r\n\"" + padded("Drei") + "\"\r\n",
       {"F1"},
       // Unquoted, they lose their blanks and write over only their own cells.
       {{1, "Eins" + padded("Zeile 1").substr(4)}, {2, "zwei" + padded("Zeile 2").substr(4)}, {3, padded("Drei")},
        // Below the short help the chapter's rows stay.
        {4, padded("Zeile 4")}, {17, padded("Zeile 17")}},
       ""},
  };
  // Too long for the window: 35 characters run into the key bar, 40 do not
  // fit from column 2 and are written from column 1 of the next row.
  cases.push_back({"texts longer than the window",
                   record(7, 1, "A", std::string(40, 'A')) + record(7, 2, "Z", padded("Zwei")) +
                       record(7, 3, "B", std::string(35, 'B')),
                   "",
                   {},
                   {{1, std::string(30, ' ')}, {2, padded("Zwei")}},
                   "",
                   {{1, std::string(31, ' ') + "   F1:   "},
                    {2, "A" + padded("Zwei") + std::string(9, 'A')},
                    {3, " " + std::string(35, 'B') + ":   "}}});
  const std::string installed_help = read_bytes(folder / "Hilfe.hlf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_common("LET", 1, 1, 1);
    write_bytes(folder / "LET1.TXT", c.chapter);
    write_bytes(folder / "Hilfe.hlf", c.help.empty() ? installed_help : c.help);
    KeyScript script;
    for (const char* key : c.keys) script.key(key);
    const Result r = run(script.text("s.txt").quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("s.txt"));
    for (const auto& [row, text] : c.rows) EXPECT_EQ(window_row(grid, row), text) << "row " << row;
    for (const auto& [row, text] : c.whole_rows) EXPECT_EQ(cells(grid, row, 1, 40), text) << "row " << row;
    EXPECT_EQ(cells(grid, 25, 1, 40), c.label + std::string(40 - c.label.size(), ' '));
  }
}

// Chapters 1 up to the country's progress number are loaded one after the
// other; only a progress of exactly 1 adds the viewer's own Enter line.
TEST_F(ReviewViewer, TheCountrysProgressSaysWhichChaptersAreLoaded) {
  struct Case {
    const char* progress;  // Latvia's number in COMMON.TMP
    bool files;            // LET1.TXT (3 lines) and LET2.TXT (2 lines) there
    std::vector<std::string> rows;  // window rows 1..6
    bool enter_leaves;     // Enter on line 4 starts the game
  };
  const std::string none(30, ' ');
  const Case cases[] = {
      {"0", false, {none, none, none, none, none, none}, false},
      {"1", true, {padded("Zeile 1"), padded("Zeile 2"), padded("Zeile 3"), enter_line, none, none}, true},
      {"2", true, {padded("Zeile 1"), padded("Zeile 2"), padded("Zeile 3"), padded("Zeile 4"), padded("Zeile 5"), none}, false},
      // Not exactly 1: chapter 1 only, and no Enter line.
      {"1.5", true, {padded("Zeile 1"), padded("Zeile 2"), padded("Zeile 3"), none, none, none}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("progress ") + c.progress);
    fs::remove(folder / "LET1.TXT");
    fs::remove(folder / "LET2.TXT");
    fs::remove(folder / "ZEIT.TMP");
    if (c.files) {
      write_chapter("LET1.TXT", 3);
      write_chapter("LET2.TXT", 2, {}, 4);
    }
    write_bytes(folder / "COMMON.TMP", std::string("LET\r\n 1 \r\n ") + c.progress + " \r\n 1 \r\n");
    const Result r = run(KeyScript().text("first.txt").key("Down", 3).text("moved.txt").key("Enter").quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // A document shorter than the window never scrolls.
    for (const char* name : {"first.txt", "moved.txt"}) {
      const auto grid = read_lines(out(name));
      for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(window_row(grid, row), c.rows[static_cast<std::size_t>(row - 1)]) << name << " row " << row;
    }
    EXPECT_EQ(fs::exists(folder / "ZEIT.TMP"), c.enter_leaves);
  }
}

// A tail of the printer port alone leaves the folder empty: every file is
// looked for, written and printed from the current folder.
TEST(ReviewViewerTail, APrinterPortAloneMeansTheCurrentFolder) {
  for (const char* port : {"LPT1", "lpt1"}) {
    SCOPED_TRACE(port);
    orvelant_test::HeadlessRun run;
    copy_installation(run.dir(), run.install());
    orvelant_test::write_bytes(run.dir() / "COMMON.TMP", common_bytes("LIT", 2, 1, 1));
    const fs::path printer = run.printer("LPT1");
    run.script({"1 text @s.txt", "1.2 key F3", "1.4 key Esc", "5 quit"});
    const orvelant_test::Result r = run.run("pelix", {port});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(window_row(orvelant_test::read_lines(run.dir() / "s.txt"), 1), padded("LITAUEN: DIE GESCHICHTE"));
    EXPECT_TRUE(fs::exists(run.dir() / "CHECK.TMP"));
    EXPECT_EQ(orvelant_test::read_bytes(run.dir() / "COMMON.TMP"), common_bytes("LIT", 2, 1, 1));
    EXPECT_TRUE(orvelant_test::read_bytes(printer).starts_with(std::string(9, ' ') + "1009 Erste Erw"));
    // Nothing went to the installation folder.
    EXPECT_FALSE(fs::exists(run.install() / "CHECK.TMP"));
  }
}

// With the installed texts, each country's first chapter, its Enter line and
// "J" in the game raise that country's counter; after the third the menu
// program shows the end-of-game screen.
TEST_F(ReviewViewer, TheGameCanBePlayedThroughToTheEndOfGameScreen) {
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
