// What the hosts see: the visible screen as palette indices and the text
// grid recognised from it.
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "services/base/cp437.h"

namespace {

using namespace screen_test;

using Rendering = GraphicsScreen;

// Drawing goes to the active page while the rendered image follows the visible one, so the pixel
// set on page 1 stays out of the image until set_pages(1, 1) shows that page. The later tests do
// the same for text: print_text puts code page 437 bytes on the screen, and visible_text_grid
// gives them back as UTF-8 rows.
TEST_F(Rendering, GraphicsModeShowsTheVisiblePage) {
  svc::set_pixel(3, 4, 9);
  svc::set_pages(1, 0);
  svc::set_pixel(5, 6, 10);
  auto image = svc::render_visible_screen();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  ASSERT_EQ(image.pixels.size(), 64000u);
  EXPECT_EQ(image.pixels[4 * 320 + 3], 9);
  EXPECT_EQ(image.pixels[6 * 320 + 5], 0);
  svc::set_pages(1, 1);
  EXPECT_EQ(svc::render_visible_screen().pixels[6 * 320 + 5], 10);
}

TEST_F(TextScreen, TextScreenRendersAs640By200Cells) {
  ::testing::internal::CaptureStdout();
  svc::set_text_colour(14);
  svc::locate(2, 80);
  svc::print_text("\xdb", svc::no_newline);  // the full block: every pixel lit
  ::testing::internal::GetCapturedStdout();
  auto image = svc::render_visible_screen();
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 200);
  // Row 2, column 80 is the cell with x from 79 * 8 = 632 to 639 and y from 8 to 15. The two
  // pixels checked after the loop lie just above it and just left of it.
  for (int y = 8; y < 16; ++y)
    for (int x = 632; x < 640; ++x) ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * 640 + x)], 14);
  EXPECT_EQ(image.pixels[7 * 640 + 639], 0);
  EXPECT_EQ(image.pixels[8 * 640 + 631], 0);
}

TEST(Palette, IsTheStandardSixteenColours) {
  EXPECT_EQ(svc::palette[0], 0x000000u);
  EXPECT_EQ(svc::palette[6], 0xAA5500u);
  EXPECT_EQ(svc::palette[7], 0xAAAAAAu);
  EXPECT_EQ(svc::palette[8], 0x555555u);
  EXPECT_EQ(svc::palette[14], 0xFFFF55u);
  EXPECT_EQ(svc::palette[15], 0xFFFFFFu);
}

struct GridCase {
  const char* name;
  std::string cp437;  // printed at row 1, column 1 in colour 14
  std::string utf8;
};

class GridRecognition : public GraphicsScreen, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridRecognition, ReadsBackWhatWasPrinted) {
  svc::set_text_colour(14);
  svc::print_text(GetParam().cp437, svc::no_newline);
  EXPECT_EQ(svc::visible_text_grid()[0], GetParam().utf8);
}

// A printed blank looks the same as an empty cell, so blanks at the end of a row cannot be told
// from unused cells and are dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, GridRecognition,
    ::testing::Values(GridCase{"ascii", "ESTLAND 45.227 km", "ESTLAND 45.227 km"},
                      GridCase{"umlauts and sharp s", "\x84\x94\x81\x8e\x99\x9a\xe1", "äöüÄÖÜß"},
                      GridCase{"square and arrows", "km\xfd \x18\x19", "km² ↑↓"},
                      GridCase{"line drawing", "\xb3\xc4\xda", "│─┌"},
                      GridCase{"trailing blanks dropped", "ab   ", "ab"},
                      GridCase{"inner blanks kept", "a  b", "a  b"}),
    [](const auto& info) { return case_name(info.param.name); });

TEST_F(Rendering, GridHasTwentyFiveRowsAndMarksUnknownCells) {
  // Pixel row 8 is the top line of the cell at row 2, column 1, so the mark is expected in the
  // second grid row.
  svc::draw_line(0, 8, 7, 8, 4);  // one line of a cell: no glyph looks like that
  svc::locate(2, 3);
  svc::print_text("x", svc::no_newline);
  auto grid = svc::visible_text_grid();
  ASSERT_EQ(grid.size(), 25u);
  EXPECT_EQ(grid[0], "");
  EXPECT_EQ(grid[1], "\u2592 x");
}

TEST_F(Rendering, GlyphsAreRecognisedInAnyColour) {
  // Colour 0 is left out because it would be black on black, with no pixels to recognise.
  for (int colour = 1; colour < 16; ++colour) {
    svc::set_text_colour(colour);
    svc::locate(3, colour);
    svc::print_text("\x8e", svc::no_newline);
  }
  EXPECT_EQ(svc::visible_text_grid()[2], "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ");
}

TEST_F(TextScreen, TextScreenGridHasEightyColumns) {
  ::testing::internal::CaptureStdout();
  // The two characters fill columns 79 and 80 of the last row, and the wrap stays pending, so
  // nothing scrolls away.
  svc::locate(25, 79);
  svc::print_text("\x01\x84", svc::no_newline);
  ::testing::internal::GetCapturedStdout();
  auto grid = svc::visible_text_grid();
  ASSERT_EQ(grid.size(), 25u);
  EXPECT_EQ(grid[24], std::string(78, ' ') + "☺ä");
}

}  // namespace
