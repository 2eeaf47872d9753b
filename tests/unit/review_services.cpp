// Colour codes of marked lines whose digits hold a decimal point: the digits
// are read as a decimal number and the colour is that real value, rounded.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "formats/marked_line.h"
#include "services/host/host.h"
#include "services/screen.h"
#include "services/screen/display.h"
#include "services/system.h"

namespace {

// The colours of the lit pixels of a cell of the active page.
std::set<int> lit_colours(int row, int column) {
  const auto& page = svc::display().pages[static_cast<std::size_t>(svc::display().active_page)];
  std::set<int> colours;
  for (int y = 8 * (row - 1); y < 8 * row; ++y)
    for (int x = 8 * (column - 1); x < 8 * column; ++x)
      if (const int c = page[static_cast<std::size_t>(y * svc::screen_width + x)]; c != 0) colours.insert(c);
  return colours;
}

class MarkedLineNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    svc::host::use_null_host();
    svc::reset_display();
    svc::set_graphics_mode();
  }
  void TearDown() override { svc::reset_display(); }
};

// The digits of a code are read as a decimal number, and a point can go on
// with one: the value is a real colour, rounded halves to even, and only an
// exact 0 stands for white.
TEST_F(MarkedLineNumbers, APointInTheDigitsGivesARealColour) {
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
    EXPECT_EQ(lit_colours(2, 1), expected);
    EXPECT_EQ(lit_colours(2, 2), expected);
    EXPECT_TRUE(lit_colours(2, 3).empty());
    EXPECT_EQ(svc::text_colour(), 15);
  }
}

}  // namespace
