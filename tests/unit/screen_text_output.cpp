// print_text's rule for where text goes, on the graphics grid and on the text
// screen, and the fatal errors of locate and set_text_colour.
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "unit_fixture.h"

namespace {

using namespace screen_test;

// One print_text call of a case. A case locates the cursor, makes its prints in order and then
// checks one cell, the cursor and the pending wrap; the same run_case serves the 40 columns of the
// graphics grid and the 80 of the text screen. The later tests cover what printing leaves behind,
// such as pixels, scrolling, pages and the echo to standard output.
struct Print {
  std::string text;
  svc::LineEnd end;
};

struct PrintCase {
  const char* name;
  int row, column;             // locate before the prints
  std::vector<Print> prints;
  char probe;                  // a character whose cell is checked
  int probe_row, probe_column;
  int cursor_row, cursor_column;
  // True when the last character filled the last column: the cursor stays on it, and the move to
  // the next row waits for the next text or line end.
  bool wrap_pending;
};

// The letters repeat after Z, so a probe can be worked out from its position: the 41st letter has
// i = 40, and 40 % 26 = 14 gives O.
std::string letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

// Character at a cell of the visible grid (ASCII only).
char grid_char(int row, int column) {
  // The row must be from 1 to 25, as it is used as an index unchecked. The vector has to outlive
  // the reference taken from it.
  auto lines = svc::visible_text_grid();
  const std::string& line = lines[static_cast<std::size_t>(row - 1)];
  // Trailing blanks are dropped from the grid, so a column past the end of the line reads as a
  // blank.
  return static_cast<std::size_t>(column) <= line.size() ? line[static_cast<std::size_t>(column - 1)] : ' ';
}

void run_case(const PrintCase& c) {
  svc::locate(c.row, c.column);
  for (const Print& p : c.prints) svc::print_text(p.text, p.end);
  EXPECT_EQ(grid_char(c.probe_row, c.probe_column), c.probe);
  EXPECT_EQ(svc::cursor_row(), c.cursor_row);
  EXPECT_EQ(svc::cursor_column(), c.cursor_column);
  EXPECT_EQ(svc::display().wrap_pending, c.wrap_pending);
}

// A text that does not fit into the rest of its row starts on the next one: from column 38 only
// three cells are left, so ABCD moves to row 4. A text longer than a whole row is split: 45
// letters from column 1 put 40 on row 3 and 5 on row 4, with the cursor in column 6. On row 25 the
// same moves scroll, so 42 letters end with their first 40 on row 24 and the cursor in column 3 of
// row 25.
const std::vector<PrintCase> graphics_cases = {
    {"fits into the rest of the row", 3, 10, {{"ABC", svc::no_newline}}, 'A', 3, 10, 3, 13, false},
    {"too long for the rest: next row first", 3, 38, {{"ABCD", svc::no_newline}}, 'A', 4, 1, 4, 5, false},
    {"longer than a row from column 1 wraps", 3, 1, {{letters(45), svc::no_newline}}, 'O', 4, 1, 4, 6, false},
    {"ending in column 40 stays there", 3, 37, {{"ABCD", svc::no_newline}}, 'D', 3, 40, 3, 40, true},
    {"a whole row from column 1", 7, 1, {{letters(40), svc::no_newline}}, 'N', 7, 40, 7, 40, true},
    {"ending in column 40 of row 25 does not scroll", 25, 37, {{"ABCD", svc::no_newline}}, 'A', 25, 37, 25, 40,
     true},
    {"line end after a pending wrap moves one row", 3, 37, {{"ABCD", svc::newline}}, 'A', 3, 37, 4, 1, false},
    {"text after a pending wrap starts the next row", 3, 37,
     {{"ABCD", svc::no_newline}, {"E", svc::no_newline}}, 'E', 4, 1, 4, 2, false},
    {"empty line end after a pending wrap", 3, 37, {{"ABCD", svc::no_newline}, {"", svc::newline}}, 'D', 3, 40, 4,
     1, false},
    {"line end on row 25 scrolls", 25, 1, {{"X", svc::newline}}, 'X', 24, 1, 25, 1, false},
    {"moving below row 25 scrolls first", 25, 30, {{letters(16), svc::no_newline}}, 'A', 25, 1, 25, 17, false},
    {"wrapping below row 25 scrolls", 25, 1, {{letters(42), svc::no_newline}}, 'A', 24, 1, 25, 3, false},
    {"an empty text without line end does nothing", 5, 7, {{"", svc::no_newline}}, ' ', 5, 7, 5, 7, false},
    {"an empty text with line end", 5, 7, {{"", svc::newline}}, ' ', 5, 7, 6, 1, false},
    {"a second text continues the row", 2, 1, {{"AB", svc::no_newline}, {"CD", svc::newline}}, 'C', 2, 3, 3, 1,
     false},
};

class PrintRule : public GraphicsScreen, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintRule, PlacesTextAndCursor) { run_case(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Graphics, PrintRule, ::testing::ValuesIn(graphics_cases),
                         [](const auto& info) { return case_name(info.param.name); });

// The same rule with a limit of 80: 83 letters put three on row 3, the last with i = 82, and 82 %
// 26 = 4 gives E.
const std::vector<PrintCase> text_screen_cases = {
    {"80 columns: fits up to column 80", 2, 77, {{"ABCD", svc::no_newline}}, 'D', 2, 80, 2, 80, true},
    {"80 columns: too long for the rest", 2, 78, {{"ABCD", svc::no_newline}}, 'A', 3, 1, 3, 5, false},
    {"80 columns: wraps after column 80", 2, 1, {{letters(83), svc::no_newline}}, 'E', 3, 3, 3, 4, false},
    {"line end on row 25 scrolls", 25, 1, {{"X", svc::newline}}, 'X', 24, 1, 25, 1, false},
    {"column 41 exists", 4, 41, {{"Q", svc::no_newline}}, 'Q', 4, 41, 4, 42, false},
};

class TextScreenPrintRule : public TextScreen, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(TextScreenPrintRule, PlacesTextAndCursor) {
  ::testing::internal::CaptureStdout();
  run_case(GetParam());
  ::testing::internal::GetCapturedStdout();
}

INSTANTIATE_TEST_SUITE_P(TextScreen, TextScreenPrintRule, ::testing::ValuesIn(text_screen_cases),
                         [](const auto& info) { return case_name(info.param.name); });

using GraphicsText = GraphicsScreen;

TEST_F(GraphicsText, CharacterOverwritesItsWholeCellOnBlack) {
  fill_page(9);
  svc::set_text_colour(14);
  svc::locate(2, 3);
  svc::print_text("A", svc::no_newline);
  // The font holds eight bytes a character, one for each pixel row from the top, with the leftmost
  // pixel in the highest bit. Clear bits are expected as 0, not the 9 that was there, because the
  // cell is overwritten whole.
  const std::uint8_t* glyph = &svc::font8x8['A' * 8];
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx)
      EXPECT_EQ(pixel(16 + gx, 8 + gy), (glyph[gy] & (0x80 >> gx)) ? 14 : 0) << gx << "," << gy;
  EXPECT_EQ(pixel(15, 8), 9);  // the cells around are untouched
  EXPECT_EQ(pixel(24, 8), 9);
  EXPECT_EQ(pixel(16, 7), 9);
  EXPECT_EQ(pixel(16, 16), 9);
}

TEST_F(GraphicsText, ScrollMovesTheActivePageUpByEightRows) {
  // Scrolling by one text row moves pixel row 8 to row 0 and row 199 to row 191. The eight rows
  // that come in at the bottom are black.
  svc::draw_line(0, 8, 319, 8, 5);
  svc::draw_line(0, 199, 319, 199, 6);
  svc::locate(25, 1);
  svc::print_text("", svc::newline);
  EXPECT_EQ(pixel(100, 0), 5);
  EXPECT_EQ(pixel(100, 8), 0);
  EXPECT_EQ(pixel(100, 191), 6);
  for (int y = 192; y < 200; ++y) EXPECT_EQ(pixel(100, y), 0);
}

TEST_F(GraphicsText, TextGoesToTheActivePage) {
  svc::set_pages(1, 0);
  svc::print_text("Hallo", svc::newline);
  EXPECT_EQ(svc::visible_text_grid()[0], "");
  svc::set_pages(1, 1);
  EXPECT_EQ(svc::visible_text_grid()[0], "Hallo");
}

TEST_F(GraphicsText, EveryPrintBumpsTheGeneration) {
  auto before = svc::display().generation;
  svc::print_text("x", svc::no_newline);
  EXPECT_GT(svc::display().generation, before);
}

struct Rejected {
  const char* name;
  bool graphics;
  double row, column;
};

// The screen mode differs from case to case, so the test sets it itself, and TearDown undoes it
// for the tests that follow.
class LocateOutOfRange : public ::testing::TestWithParam<Rejected> {
 protected:
  void TearDown() override { svc::reset_display(); }
};

TEST_P(LocateOutOfRange, IsAFatalIllegalCall) {
  svc::reset_display();
  if (GetParam().graphics) svc::set_graphics_mode();
  // A known place off the home position, so that a refused locate can be seen to leave the cursor
  // alone.
  svc::locate(3, 4);
  EXPECT_EQ(unit_test::failure_of([] { svc::locate(GetParam().row, GetParam().column); }), svc::message::illegal_call);
  EXPECT_EQ(svc::cursor_row(), 3);
  EXPECT_EQ(svc::cursor_column(), 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocateOutOfRange,
                         ::testing::Values(Rejected{"row 0", true, 0, 1}, Rejected{"row 26", true, 26, 1},
                                           Rejected{"column 41 in graphics", true, 1, 41},
                                           Rejected{"column 0", true, 1, 0},
                                           Rejected{"row 0.5 rounds to 0", true, 0.5, 1},
                                           Rejected{"column 40.6 rounds to 41", true, 1, 40.6},
                                           Rejected{"column 81 on the text screen", false, 1, 81},
                                           Rejected{"row 26 on the text screen", false, 26, 80}),
                         [](const auto& info) { return case_name(info.param.name); });

TEST(Locate, RoundsHalvesToEven) {
  svc::reset_display();
  svc::set_graphics_mode();
  svc::locate(2.5, 39.5);
  EXPECT_EQ(svc::cursor_row(), 2);
  EXPECT_EQ(svc::cursor_column(), 40);
  // Rounding halves up would make 40.5 into 41, which is outside the graphics grid and fatal.
  svc::locate(25.4, 40.5);  // 40.5 -> 40
  EXPECT_EQ(svc::cursor_row(), 25);
  EXPECT_EQ(svc::cursor_column(), 40);
  svc::reset_display();
}

TEST(TextColour, OutsideZeroToFifteenIsFatal) {
  svc::reset_display();
  // 15.5 rounds to the even 16 and -0.6 to -1, both just outside, while 14.5 and -0.5 below round
  // to 14 and 0 and are accepted.
  for (double bad : {-1.0, 16.0, 15.5, -0.6, 1e12}) {
    svc::set_text_colour(3);
    EXPECT_THROW(svc::set_text_colour(bad), svc::FatalError) << bad;
    EXPECT_EQ(svc::text_colour(), 3) << bad;
  }
  svc::set_text_colour(14.5);  // halves to even
  EXPECT_EQ(svc::text_colour(), 14);
  svc::set_text_colour(-0.5);
  EXPECT_EQ(svc::text_colour(), 0);
  svc::reset_display();
}

TEST_F(TextScreen, StartsEmptyInColourSevenAtTheHome) {
  EXPECT_FALSE(svc::display().graphics);
  EXPECT_EQ(svc::text_colour(), 7);
  EXPECT_EQ(svc::cursor_row(), 1);
  EXPECT_EQ(svc::cursor_column(), 1);
  for (const auto& line : svc::visible_text_grid()) EXPECT_EQ(line, "");
}

TEST_F(TextScreen, PrintsAreEchoedToStandardOutputAsUtf8) {
  ::testing::internal::CaptureStdout();
  svc::set_text_colour(14);
  // The literal is split because a hex escape takes every hex digit after it, and the e would
  // become part of it.
  svc::print_text("Gr\x81\xe1" "e", svc::newline);
  svc::print_text("Zeile ", svc::no_newline);
  svc::print_text("2\xfd", svc::newline);
  // From column 78 three cells are left, so abcd goes to row 11. Together with the locate this
  // adds a single empty line to the echo, not one for each row skipped.
  svc::locate(10, 78);
  svc::print_text("abcd", svc::no_newline);  // moves to the next row first
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Gr\u00fc\u00dfe\nZeile 2\u00b2\n\nabcd");
  auto grid = svc::visible_text_grid();
  EXPECT_EQ(grid[0], "Gr\u00fc\u00dfe");
  EXPECT_EQ(grid[1], "Zeile 2\u00b2");
  EXPECT_EQ(grid[10], "abcd");
  EXPECT_EQ(svc::display().text_screen[0].colour, 14);
}

// The echo held back (by a window host yet to find its display) comes out
// in order once released, or never once dropped; the screen has it either way.
TEST_F(TextScreen, AHeldEchoIsWrittenOnReleaseOrDropped) {
  ::testing::internal::CaptureStdout();
  svc::hold_terminal_echo();
  svc::print_text("Titel", svc::newline);
  svc::print_text("Zeile", svc::no_newline);
  // Reading the capture here, before the release, shows that nothing was written during the hold.
  const std::string while_held = ::testing::internal::GetCapturedStdout();
  ::testing::internal::CaptureStdout();
  svc::release_terminal_echo();
  svc::print_text(" 2", svc::newline);
  EXPECT_EQ(while_held, "");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Titel\nZeile 2\n");

  ::testing::internal::CaptureStdout();
  svc::hold_terminal_echo();
  svc::print_text("weg", svc::newline);
  // The drop discards what was held up to then, so only da reaches the output.
  svc::drop_terminal_echo();
  svc::print_text("da", svc::newline);
  svc::release_terminal_echo();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "da\n");
  EXPECT_EQ(svc::visible_text_grid()[2], "weg");
}

TEST_F(TextScreen, ClearScreenClearsTheGridWithoutEcho) {
  ::testing::internal::CaptureStdout();
  svc::print_text("weg", svc::no_newline);
  svc::clear_screen();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "weg");
  EXPECT_EQ(svc::visible_text_grid()[0], "");
  EXPECT_EQ(svc::cursor_row(), 1);
  EXPECT_EQ(svc::cursor_column(), 1);
}

TEST_F(TextScreen, GraphicsModeStartsClearedInWhiteAtTheHome) {
  ::testing::internal::CaptureStdout();
  svc::locate(5, 5);
  svc::print_text("x", svc::no_newline);
  ::testing::internal::GetCapturedStdout();
  svc::set_graphics_mode();
  const auto& d = svc::display();
  EXPECT_TRUE(d.graphics);
  EXPECT_EQ(d.active_page, 0);
  EXPECT_EQ(d.visible_page, 0);
  EXPECT_EQ(svc::text_colour(), 15);
  EXPECT_EQ(svc::cursor_row(), 1);
  EXPECT_EQ(svc::cursor_column(), 1);
  // Every page is cleared, not just page 0, which is active and visible.
  for (const auto& page : d.pages)
    for (auto p : page) ASSERT_EQ(p, 0);
}

}  // namespace
