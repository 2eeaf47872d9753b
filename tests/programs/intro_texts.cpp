// The introductory texts of the demonstration, run in the real menu program:
// the title box, the flag-coloured window, the installed texts inside them,
// long lines that wrap, the running lines, the keys and the failures of a bad
// text file. The demonstration starts at once when the
// hand-over file's counters add up to 0.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

const std::string marquee =
    "'Das ORVELANT'  * * *  von Bertholdo Tarvekow und Elka Wendrik  * * *  programmiert f\u00fcr den Wettbewerb "
    "'Jugend erkundet die Nachbarn im Nordosten', 1995  * * *  ";
const std::string press_key = "Dr\u00fccken Sie eine beliebige Taste um in das Auswahlmen\u00fc zur\u00fcck zu kommen ...   ";

const std::vector<std::vector<int>> flag_colour_rows = {
    {9, 9, 9, 9, 9, 8, 8, 8, 8, 8, 15, 15, 15, 15, 15},
    {4, 4, 4, 4, 4, 4, 15, 15, 15, 4, 4, 4, 4, 4, 4},
    {14, 14, 14, 14, 14, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4},
};

const std::vector<std::string> text_files = {"SINN.TXT", "STARTMEN.TXT", "SPIEL.TXT", "TEXTBET.TXT"};

// n characters of running letters, so that every column is told apart.
std::string running_letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

// The items of an installed text file (code page 437, one item a line here:
// the title unquoted, every other line quoted), as UTF-8.
std::vector<std::string> items_of(const std::string& bytes) {
  std::vector<std::string> items;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    items.push_back(svc::cp437_to_utf8(line));
  }
  return items;
}

// Columns 1 to 5 of a window row in a text grid: the frame, no characters.
const std::string frame_cells = "\u2592\u2592\u2592\u2592\u2592";

// When the window shows its text from the item on (from 1): one step a scroll.
std::string time_of_step(int step) { return std::to_string((step - 1) * intro_step_seconds + 1.0); }

// A text file of the given lines (plain ASCII is code page 437 as it is).
std::string text_file(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Numbered lines "Zeile 1" ... for a window that shows where it stands.
std::vector<std::string> numbered(const std::string& title, int count) {
  std::vector<std::string> lines = {title};
  for (int i = 2; i <= count; ++i) lines.push_back("Zeile " + std::to_string(i));
  return lines;
}

// The UTF-8 characters of a text.
std::vector<std::string> characters_of(const std::string& text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    characters.push_back(text.substr(i, n));
    i += n;
  }
  return characters;
}

// The characters of the text (0 for the first) from which a running line
// shown from a column can start: the windows onto the text that it shows.
std::vector<std::size_t> window_starts(const std::string& shown, const std::string& text, std::size_t width) {
  const std::vector<std::string> characters = characters_of(text);
  std::vector<std::size_t> starts;
  for (std::size_t start = 0; start < characters.size(); ++start) {
    std::string window;
    for (std::size_t k = 0; k < width; ++k) window += characters[(start + k) % characters.size()];
    if (shown.starts_with(window)) starts.push_back(start);
  }
  return starts;
}

bool is_window_onto(const std::string& shown, const std::string& text, std::size_t width) {
  return !window_starts(shown, text, width).empty();
}

class IntroTexts : public MenuRun {
 protected:
  void SetUp() override {
    MenuRun::SetUp();
    write_common("EST", 0, 0, 0);
  }
  void write_text(int number, const std::vector<std::string>& lines) {
    write_bytes(folder / text_files[static_cast<std::size_t>(number - 1)], text_file(lines));
  }
  // Short texts, so that the rotation comes round quickly: 3 items, 6 s each.
  void write_short_texts() {
    for (int k = 1; k <= 4; ++k) write_text(k, {"Text " + std::to_string(k), "a", "b"});
  }
};

TEST_F(IntroTexts, TheTitleBoxFollowsTheTitleLength) {
  struct Case {
    int length, column, x1, x2;
  };
  // m = 20 - n/2: an odd n puts the box half a cell off, and the column rounds half to even.
  const Case cases[] = {{5, 18, 127, 168}, {6, 17, 127, 176}, {7, 16, 119, 176}, {38, 1, -1, 304}};
  for (const Case& c : cases) {
    SCOPED_TRACE("title length " + std::to_string(c.length));
    const std::string title = running_letters(c.length);
    write_text(1, {"  " + title + "  ", "eins", "zwei"});
    const Result r = run({"0.5 snap @title.png", "0.5 text @title.txt", "1 quit"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("title.txt"));
    EXPECT_TRUE(from_column(grid_row(grid, 3), c.column).starts_with(title)) << grid_row(grid, 3);
    EXPECT_EQ(cell_colours(read_png(out("title.png")), 3, c.column), std::vector<int>{11});

    const Picture p = read_png(out("title.png"));
    for (int y : {14, 25}) {
      SCOPED_TRACE("y " + std::to_string(y));
      // The outline's corners, and nothing of it outside them.
      if (c.x1 >= 0) {
        EXPECT_EQ(p.at(c.x1, y), 13);
        EXPECT_NE(p.at(c.x1 - 1, y), 13);
      } else {
        EXPECT_EQ(p.at(0, y), 13);
      }
      EXPECT_EQ(p.at(c.x2, y), 13);
      EXPECT_NE(p.at(c.x2 + 1, y), 13);
    }
    // Inside the box, between the outline and the title row, it is black.
    EXPECT_EQ(p.at(c.x2 - 1, 15), 0);
    EXPECT_EQ(p.at(std::max(c.x1 + 1, 0), 24), 0);
  }
}

TEST_F(IntroTexts, TheFrameIs38RectanglesInTheFadeColours) {
  write_text(1, {"Rahmen", "eins"});
  const Result r = run({"0.5 snap @frame.png", "1 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Picture p = read_png(out("frame.png"));
  const int fade[] = {0, 8, 7, 15, 7, 8};
  for (int i = 1; i <= 38; ++i) {
    SCOPED_TRACE("rectangle " + std::to_string(i));
    const int colour = fade[(i - 1) % 6];
    // Corners and the middle of the left and right sides (rows 6 to 20 of the
    // window never reach x 38 on the left; the right side at y 100 is clear).
    EXPECT_EQ(p.at(i, i), colour);
    EXPECT_EQ(p.at(320 - i, 200 - i), colour);
    EXPECT_EQ(p.at(i, 100), colour);
    EXPECT_EQ(p.at(320 - i, 100), colour);
  }
  EXPECT_EQ(p.at(0, 100), 0);  // outside the outermost rectangle
}

TEST_F(IntroTexts, TheWindowScrollsOneLineEveryThreeSecondsInOneFlagsColours) {
  write_text(1, numbered("Fenster", 20));
  const Result r = run({"0.5 text @step1.txt", "0.5 snap @step1.png", "3.6 text @step2.txt", "6.7 text @step3.txt",
                        "7 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::pair<std::string, int>> steps = {{"step1.txt", 1}, {"step2.txt", 2}, {"step3.txt", 3}};
  for (const auto& [file, first] : steps) {
    SCOPED_TRACE(file);
    const auto grid = read_lines(out(file));
    for (int k = 0; k < 15; ++k) {
      const int line = first + k;
      const std::string expected = line == 1 ? "Fenster" : "Zeile " + std::to_string(line);
      EXPECT_TRUE(from_column(grid_row(grid, 6 + k), 6).starts_with(expected)) << "row " << 6 + k;
    }
  }
  // Every row in the colour of the same flag, row by row.
  const Picture p = read_png(out("step1.png"));
  bool one_flag = false;
  for (const auto& flag : flag_colour_rows) {
    bool all = true;
    for (int k = 0; k < 15; ++k) all = all && cell_colours(p, 6 + k, 6) == std::vector<int>{flag[static_cast<std::size_t>(k)]};
    one_flag = one_flag || all;
  }
  EXPECT_TRUE(one_flag);
}

TEST_F(IntroTexts, TheRunningLinesStartAtTheirFirstCharacterAndRunOn) {
  write_text(1, numbered("Laufschrift", 30));
  // The marquee moves every three clock ticks and reaches its end after about 25 s.
  std::vector<std::string> script = {"0.2 text @start.txt", "0.5 text @early.txt", "9 text @later.txt"};
  for (int k = 0; k < 12; ++k) script.push_back(std::to_string(24 + k * 0.25) + " text @wrap" + std::to_string(k) + ".txt");
  script.push_back("28 quit");
  const Result r = run(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto start = read_lines(out("start.txt"));
  EXPECT_EQ(from_column(grid_row(start, 22), 13).substr(0, 14), marquee.substr(0, 14));
  const auto early = read_lines(out("early.txt"));
  EXPECT_TRUE(from_column(grid_row(early, 24), 10).starts_with("Dr\u00fccken Sie eine bel")) << grid_row(early, 24);
  const auto later = read_lines(out("later.txt"));
  const std::string shown_marquee = from_column(grid_row(later, 22), 13);
  const std::string shown_press_key = from_column(grid_row(later, 24), 10);
  EXPECT_TRUE(is_window_onto(shown_marquee, marquee, 14)) << shown_marquee;
  EXPECT_TRUE(is_window_onto(shown_press_key, press_key, 20)) << shown_press_key;
  EXPECT_FALSE(shown_marquee.starts_with(marquee.substr(0, 14)));
  // Past its end the window goes on with the text's start.
  bool wrapped = false;
  for (int k = 0; k < 12; ++k) {
    const std::string shown = from_column(grid_row(read_lines(out("wrap" + std::to_string(k) + ".txt")), 22), 13);
    EXPECT_TRUE(is_window_onto(shown, marquee, 14)) << shown;
    wrapped = wrapped || shown.find("*  'Da") != std::string::npos;
  }
  EXPECT_TRUE(wrapped);
}

// Every position in turn, the last one too, then the first again: looked at
// more often than either line moves, from before the marquee's end to past
// the other line's.
TEST_F(IntroTexts, TheRunningLinesShowEveryPositionOnceARound) {
  write_text(1, numbered("Laufschrift", 30));
  std::vector<std::string> script;
  const int looks = 200;
  for (int k = 0; k < looks; ++k) script.push_back(std::to_string(23 + k * 0.05) + " text @look" + std::to_string(k) + ".txt");
  script.push_back("34 quit");
  const Result r = run(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  struct Line {
    const char* name;
    int row, column;
    const std::string& text;
    std::size_t width;
  };
  const Line lines[] = {{"marquee", 22, 13, marquee, 14}, {"press a key", 24, 10, press_key, 20}};
  for (const Line& line : lines) {
    SCOPED_TRACE(line.name);
    const std::size_t length = characters_of(line.text).size();
    std::vector<std::size_t> positions;  // each position shown, once for as long as it stands
    for (int k = 0; k < looks; ++k) {
      const std::string shown =
          from_column(grid_row(read_lines(out("look" + std::to_string(k) + ".txt")), line.row), line.column);
      const auto starts = window_starts(shown, line.text, line.width);
      ASSERT_EQ(starts.size(), 1u) << shown;
      if (positions.empty() || positions.back() != starts[0]) positions.push_back(starts[0]);
    }
    bool wrapped = false;
    for (std::size_t i = 1; i < positions.size(); ++i) {
      EXPECT_EQ(positions[i], (positions[i - 1] + 1) % length) << "from position " << positions[i - 1];
      wrapped = wrapped || positions[i] == 0;
    }
    EXPECT_TRUE(wrapped);
  }
}

// The lines go on moving after midnight.
TEST_F(IntroTexts, TheRunningLinesMoveOnAcrossMidnight) {
  write_text(1, numbered("Mitternacht", 30));
  // Midnight falls 5 s in.
  const Result r = run({"7 text @after.txt", "9 text @later.txt", "10 quit"}, {"<default>"}, {"ORVELANT_CLOCK=23:59:55"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto after = read_lines(out("after.txt"));
  const auto later = read_lines(out("later.txt"));
  EXPECT_NE(from_column(grid_row(later, 22), 13), from_column(grid_row(after, 22), 13));
  EXPECT_NE(from_column(grid_row(later, 24), 10), from_column(grid_row(after, 24), 10));
  EXPECT_TRUE(is_window_onto(from_column(grid_row(later, 22), 13), marquee, 14));
}

TEST_F(IntroTexts, TheRunningLinesContinueWhereTheyStoppedOnTheNextVisit) {
  write_short_texts();
  const Result r = run({"4.9 text @left.txt", "5 key Esc", "5.5 key d", "5.9 text @back.txt", "6.5 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string left = from_column(grid_row(read_lines(out("left.txt")), 22), 13);
  const std::string back = from_column(grid_row(read_lines(out("back.txt")), 22), 13);
  EXPECT_TRUE(is_window_onto(back, marquee, 14)) << back;
  // A few characters on from where it stood, not back at the start.
  EXPECT_FALSE(back.starts_with(marquee.substr(0, 14))) << back;
  // (Both windows lie in the plain ASCII part of the running text.)
  bool moved_on = false;
  for (std::size_t k = 1; k <= 3; ++k) moved_on = moved_on || back.substr(0, 14 - k) == left.substr(k, 14 - k);
  EXPECT_TRUE(moved_on) << left << " / " << back;
}

TEST_F(IntroTexts, ASingleItemShowsTheTitleAndGoesOnToTheNextText) {
  write_text(1, {"Nur ein Titel"});
  write_text(2, {"Zweiter Text", "eins", "zwei"});
  const Result r = run({"0.4 text @next.txt", "1 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto grid = read_lines(out("next.txt"));
  EXPECT_NE(grid_row(grid, 3).find("Zweiter Text"), std::string::npos) << grid_row(grid, 3);
  EXPECT_TRUE(from_column(grid_row(grid, 7), 6).starts_with("eins"));
}

TEST_F(IntroTexts, TheFilesOfTheInstallationRotate) {
  // The installed texts: each title appears in turn, one text after the other.
  const Result r = run({"0.5 text @first.txt", "1 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto grid = read_lines(out("first.txt"));
  EXPECT_NE(grid_row(grid, 3).find("Wozu dient das Programm?"), std::string::npos) << grid_row(grid, 3);

  write_short_texts();
  const Result rotation = run({"1 text @t1.txt", "7 text @t2.txt", "13 text @t3.txt", "19 text @t4.txt", "20 quit"});
  ASSERT_EQ(rotation.exit_code, 0) << rotation.err;
  for (int k = 1; k <= 4; ++k) {
    const auto g = read_lines(out("t" + std::to_string(k) + ".txt"));
    EXPECT_NE(grid_row(g, 3).find("Text " + std::to_string(k)), std::string::npos) << grid_row(g, 3);
  }
}

TEST_F(IntroTexts, AnyKeyLeadsToTheMainScreenAndIsUsedUp) {
  write_short_texts();
  // Esc would ask whether to quit if the main screen saw it.
  const std::vector<std::string> keys = {"Esc", "Down", "F1", "x"};
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    const Result r = run({"2 key " + key, "3 text @main.txt", "4 quit"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("main.txt"));
    EXPECT_TRUE(shows_main_screen(grid));
    EXPECT_EQ(from_column(grid_row(grid, 1), 28), "ESTLAND");  // Down was not passed on either
    for (const auto& line : grid) EXPECT_EQ(line.find("(J/N)"), std::string::npos) << line;
  }
}

TEST_F(IntroTexts, DAfterLeavingDuringTheFourthTextShowsTheMapAtOnceThenTheFirstText) {
  write_short_texts();
  // Texts 1..4 from 0, 6, 12 and 18 s; leave during text 4, come back by "D".
  const Result r = run({"20 key Esc", "21 text @main.txt", "22 key d", "22.3 snap @map.png", "22.3 text @map.txt",
                        "79 text @first.txt", "80 quit"},
                       {"<default>"}, {"ORVELANT_TONES=" + out("tones.txt").string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(shows_main_screen(read_lines(out("main.txt"))));
  const Picture map = read_png(out("map.png"));
  EXPECT_EQ(map.at(35, 36), 9);
  EXPECT_EQ(map.at(50, 100), 10);
  EXPECT_EQ(map.at(50, 130), 13);
  // The credits of the repeating demonstration take about 54 s, then text 1.
  const auto first = read_lines(out("first.txt"));
  EXPECT_NE(grid_row(first, 3).find("Text 1"), std::string::npos) << grid_row(first, 3);
  // No melody on the repeating demonstration.
  for (const auto& line : read_lines(out("tones.txt"))) {
    EXPECT_TRUE(line.empty() || line.find(",0,") != std::string::npos) << line;
  }
}

TEST_F(IntroTexts, BadTextFilesAreFatal) {
  const std::string three_thousand_and_one = text_file(numbered("Zeile 1", 3001));
  const BadFile cases[] = {
      {"missing", true, "", "Datei nicht gefunden"},
      {"empty", false, "", "Eingabe \u00fcber das Ende der Datei hinaus"},
      {"3001 items", false, three_thousand_and_one, "Index au\u00dferhalb des definierten Bereichs"},
      {"39-character title", false, text_file({running_letters(39), "eins"}), "Funktionsaufruf unzul\u00e4ssig"},
  };
  for (const BadFile& c : cases) expect_fatal_report("SINN.TXT", c, 2);
}

TEST_F(IntroTexts, ThreeThousandItemsAreAcceptedAndScrollToTheirEnd) {
  write_text(1, numbered("Lang", 3000));
  write_text(2, numbered("Danach", 40));
  // One step every 55 clock ticks (3.02 s): the last steps show rows past the
  // table's 3000 entries, which stay as they were; then the next text follows.
  const std::string last = std::to_string(2998 * intro_step_seconds + 1);
  const Result r = run({"0.5 text @long.txt", last + " text @last.txt", "9120 text @next.txt", "9121 quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto grid = read_lines(out("long.txt"));
  EXPECT_TRUE(from_column(grid_row(grid, 7), 6).starts_with("Zeile 2"));
  const auto end = read_lines(out("last.txt"));
  EXPECT_TRUE(from_column(grid_row(end, 6), 6).starts_with("Zeile 2999 "));
  EXPECT_TRUE(from_column(grid_row(end, 7), 6).starts_with("Zeile 3000 "));
  EXPECT_NE(grid_row(read_lines(out("next.txt")), 3).find("Danach"), std::string::npos);
}

TEST_F(IntroTexts, StepsGoOnAcrossMidnight) {
  write_short_texts();
  // Midnight falls during text 1, 5 s in.
  const Result r = run({"7 text @t2.txt", "13 text @t3.txt", "14 quit"}, {"<default>"}, {"ORVELANT_CLOCK=23:59:55"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(grid_row(read_lines(out("t2.txt")), 3).find("Text 2"), std::string::npos);
  EXPECT_NE(grid_row(read_lines(out("t3.txt")), 3).find("Text 3"), std::string::npos);
}

TEST_F(IntroTexts, InstalledTitlesStayInsideTheirBoxAndLinesInsideTheWindow) {
  // Each installed text is shown as the first text of the demonstration.
  const std::vector<std::string> names = {"SINN.TXT", "STARTMEN.TXT", "SPIEL.TXT", "TEXTBET.TXT"};
  std::vector<std::string> files;
  for (const auto& name : names) files.push_back(read_bytes(folder / name));
  for (std::size_t f = 0; f < names.size(); ++f) {
    SCOPED_TRACE(names[f]);
    const std::vector<std::string> items = items_of(files[f]);
    const int n = static_cast<int>(items.size());
    ASSERT_GE(n, 17);
    write_bytes(folder / "SINN.TXT", files[f]);
    write_common("EST", 0, 0, 0);
    // Steps 1 and 16 and the last one show every item at least once.
    const std::vector<int> steps = {1, 16, n - 1};
    std::vector<std::string> script = {"0.5 snap @title.png"};
    for (int s : steps) script.push_back(time_of_step(s) + " text @step" + std::to_string(s) + ".txt");
    script.push_back(time_of_step(n - 1) + " quit");
    const Result r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    // The box's outline on its top row gives its left and right edge; no
    // pixel of the title (light cyan) lies on or beyond them.
    const Picture p = read_png(out("title.png"));
    int x1 = screen_width, x2 = -1;
    for (int x = 0; x < screen_width; ++x)
      if (p.at(x, 14) == 13) {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
      }
    ASSERT_LT(x1, x2);
    int title_pixels = 0;
    for (int y = 16; y < 24; ++y)
      for (int x = 0; x < screen_width; ++x)
        if (p.at(x, y) == 11) {
          ++title_pixels;
          EXPECT_TRUE(x > x1 && x < x2) << "title pixel at x " << x << " outside the box " << x1 << ".." << x2;
        }
    EXPECT_GT(title_pixels, 0);

    // Every window row holds its item from column 6 and the frame left of it
    // (cells of plain pixels show as shading), so no line ran over into the
    // next row.
    for (int s : steps) {
      SCOPED_TRACE("step " + std::to_string(s));
      const auto grid = read_lines(out("step" + std::to_string(s) + ".txt"));
      for (int k = 0; k < 15 && s + k <= n; ++k) {
        const std::string row = grid_row(grid, 6 + k);
        EXPECT_TRUE(from_column(row, 6).starts_with(items[static_cast<std::size_t>(s + k - 1)])) << "row " << 6 + k << ": " << row;
        EXPECT_TRUE(row.starts_with(frame_cells)) << "row " << 6 + k << ": " << row;
      }
    }
  }
}

TEST_F(IntroTexts, ALineLongerThanTheWindowGoesOnFromColumnOneOfTheNextRow) {
  struct Case {
    int length;
    int rows;  // rows the long line takes from column 1
  };
  const Case cases[] = {{35, 0}, {36, 1}, {40, 1}, {45, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("line of " + std::to_string(c.length));
    const std::string line = running_letters(c.length);
    write_common("EST", 0, 0, 0);
    write_text(1, {"Umbruch", line, "danach"});
    const Result r = run({"0.5 text @window.txt", "1 quit"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("window.txt"));
    EXPECT_TRUE(from_column(grid_row(grid, 6), 6).starts_with("Umbruch"));
    if (c.rows == 0) {
      // It fills columns 6 to 40 exactly and the next item follows in row 8.
      EXPECT_TRUE(from_column(grid_row(grid, 7), 6).starts_with(line)) << grid_row(grid, 7);
      EXPECT_TRUE(from_column(grid_row(grid, 8), 6).starts_with("danach")) << grid_row(grid, 8);
      continue;
    }
    // Row 7 keeps only the frame; the line stands from column 1 of row 8 on,
    // 40 characters a row, and every later window row is one further down.
    EXPECT_TRUE(grid_row(grid, 7).starts_with(frame_cells)) << grid_row(grid, 7);
    EXPECT_EQ(from_column(grid_row(grid, 7), 6).substr(0, 30).find_first_not_of(' '), std::string::npos) << grid_row(grid, 7);
    for (int k = 0; k < c.rows; ++k)
      EXPECT_TRUE(grid_row(grid, 8 + k).starts_with(line.substr(static_cast<std::size_t>(40 * k), 40))) << grid_row(grid, 8 + k);
    EXPECT_TRUE(from_column(grid_row(grid, 8 + c.rows), 6).starts_with("danach")) << grid_row(grid, 8 + c.rows);
  }
}

}  // namespace
}  // namespace menu_test
