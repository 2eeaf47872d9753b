// The chapters the viewer shows: the item rules of chapter and help files,
// and the chapters a country's progress opens.
#include <map>
#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace viewer_test {
namespace {

using ViewerChapters = ViewerRun;

const std::string enter_line = "Dr\xC3\xBC" "cken Sie hier ENTER        ";  // as the UTF-8 grid shows it

// Chapter and help files written by the item rules: what the window shows.
TEST_F(ViewerChapters, ItemRulesOfChapterAndHelpFiles) {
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
TEST_F(ViewerChapters, TheCountrysProgressSaysWhichChaptersAreLoaded) {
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

}  // namespace
}  // namespace viewer_test
