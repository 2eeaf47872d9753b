// print_marked_line on the null host: which characters reach the screen, in
// which colour (also for codes whose digits hold a decimal point), and where
// the line leaves the cursor and the colour.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "formats/marked_line.h"
#include "hosts/interface/host.h"
#include "hosts/null/null_host.h"
#include "services/screen.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "tests/unit/screen_fixture.h"
#include "tests/unit/unit_fixture.h"

namespace {

// The colours of the lit pixels of a cell of the active page.
std::set<int> cell_colours(int row, int column) {
  std::set<int> colours;
  for (int y = 8 * (row - 1); y < 8 * row; ++y)
    for (int x = 8 * (column - 1); x < 8 * column; ++x)
      if (const int c = screen_test::pixel(x, y); c != 0) colours.insert(c);
  return colours;
}

class MarkedLine : public screen_test::GraphicsScreen {
 protected:
  void SetUp() override {
    svc::host::use_null_host();
    GraphicsScreen::SetUp();
  }
};

struct Case {
  const char* name;
  std::string line;    // code page 437
  int colour_before;   // text colour when the line starts
  std::string shown;   // the visible characters from column 1 (UTF-8)
  std::vector<int> colours;  // per shown character; 0 for a blank
};

const Case cases[] = {
    {"code 0 means white", "'0'AB", 4, "AB", {15, 15}},
    {"two digits", "'12'AB", 4, "AB", {12, 12}},
    {"one digit and a letter", "'1X'AB", 4, "AB", {1, 1}},
    {"leading blank in the digits", "' 5'AB", 4, "AB", {5, 5}},
    {"a sign with its digit", "'+5'AB", 4, "AB", {5, 5}},
    {"a sign alone reads as no number", "'-'AB", 4, "AB", {15, 15}},
    {"no digits at all", "'xy'AB", 4, "AB", {15, 15}},
    {"fourth character not looked at", "'10XAB", 4, "AB", {10, 10}},
    {"no codes keeps the colour", "AB", 4, "AB", {4, 4}},
    {"code at the very end", "AB'9'", 4, "AB", {4, 4}},
    {"quote in the last place", "AB'", 6, "AB", {6, 6}},
    {"several codes", "'9'ES'4'T'10'X", 15, "ESTX", {9, 9, 4, 10}},
    {"fact-sheet area row", "'15' 45100 km\xfd   ", 2, " 45100 km\u00b2", {0, 15, 15, 15, 15, 15, 0, 15, 15, 15}},
    {"fact-sheet capital row", "'4' Tallin      ", 15, " Tallin", {0, 4, 4, 4, 4, 4, 4}},
};

TEST_F(MarkedLine, ShowsTheCharactersInTheColoursOfTheirCodes) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    svc::clear_screen();
    svc::locate(3, 1);
    svc::set_text_colour(c.colour_before);
    formats::print_marked_line(c.line);

    const auto grid = svc::visible_text_grid();
    ASSERT_GE(grid.size(), 3u);
    EXPECT_EQ(grid[2], c.shown);
    for (std::size_t i = 0; i < c.colours.size(); ++i) {
      const std::set<int> expected = c.colours[i] == 0 ? std::set<int>{} : std::set<int>{c.colours[i]};
      EXPECT_EQ(cell_colours(3, static_cast<int>(i) + 1), expected) << "column " << i + 1;
    }
    // Nothing beyond the shown characters, the codes included, reached the row.
    for (int column = static_cast<int>(c.colours.size()) + 1; column <= 40; ++column)
      EXPECT_TRUE(cell_colours(3, column).empty()) << "column " << column;
    // The line ends in white, at column 1 of the next row.
    EXPECT_EQ(svc::text_colour(), 15);
    EXPECT_EQ(svc::cursor_row(), 4);
    EXPECT_EQ(svc::cursor_column(), 1);
  }
}

TEST_F(MarkedLine, StartsWhereTheCursorStands) {
  svc::locate(6, 28);
  formats::print_marked_line("'9'LETTLAND   ");
  EXPECT_EQ(svc::visible_text_grid()[5], std::string(27, ' ') + "LETTLAND");
  EXPECT_EQ(cell_colours(6, 28), std::set<int>{9});
  EXPECT_EQ(svc::cursor_row(), 7);
}

TEST_F(MarkedLine, ACodeAbove15IsAnIllegalCall) {
  // A negative value is no colour either.
  for (const char* line : {"'16'A", "'99'A", "'-1'A"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(unit_test::failure_of([&] { formats::print_marked_line(line); }), svc::message::illegal_call);
  }
}

// The digits of a code are read as a decimal number, and a point can go on
// with one: the value is a real colour, rounded halves to even, and only an
// exact 0 stands for white.
TEST_F(MarkedLine, APointInTheDigitsGivesARealColour) {
  struct Case {
    const char* line;
    int colour;  // of "AB"; 0: black on black, nothing lit
  };
  const Case cases[] = {
      {"'.5'AB", 0},   // 0.5 rounds to the even 0: black, not white
      {"'.9'AB", 1},   // 0.9 rounds to 1
      {"'1.'AB", 1},   // the point ends nothing: 1
      {"'9.'AB", 9},
      {"'.'AB", 15},   // one character, a point alone: no number, white
      {"'-.'AB", 15},  // a sign and a point: no number, white
      {"'.0'AB", 15},  // exactly 0: white
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    svc::clear_screen();
    svc::locate(2, 1);
    svc::set_text_colour(4);
    formats::print_marked_line(c.line);
    const std::set<int> expected = c.colour == 0 ? std::set<int>{} : std::set<int>{c.colour};
    EXPECT_EQ(cell_colours(2, 1), expected);
    EXPECT_EQ(cell_colours(2, 2), expected);
    EXPECT_TRUE(cell_colours(2, 3).empty());
    EXPECT_EQ(svc::text_colour(), 15);
  }
}

}  // namespace
