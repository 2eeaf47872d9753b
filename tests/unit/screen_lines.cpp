// Lines, boxes and filled boxes: clipping at every edge, the current graphics
// position, the default colour, rounding, and pixels.
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace {

using namespace screen_test;

// Each row of the table gives two end points, a shape and the area that should light up, and the
// parameterised test draws it on a graphics screen and measures the result. The coordinates are
// doubles because rounding to pixels is part of what is tested. The single tests after it cover
// the state one drawing call leaves for the next: the graphics position, the text colour and the
// pages.
struct LineCase {
  const char* name;
  double x1, y1, x2, y2;
  svc::Shape shape;
  // With a count of 0 the edges carry no meaning and the test skips them, so {0} is enough.
  LitArea expected;  // count, left, top, right, bottom
};

constexpr auto line = svc::Shape::line;
constexpr auto box = svc::Shape::box;
constexpr auto filled = svc::Shape::filled_box;

// The box from (10,10) to (19,14) has two rows of 10 pixels and two sides of 3 between them, 26 in
// all. The one from (300,190) keeps 20 pixels of its top edge and 10 of its left edge, which share
// a corner, so 29. The line to (330,243) leaves the screen after row 199, where x is 300 + 19 * 30
// / 63, about 309.
const std::vector<LineCase> line_cases = {
    {"horizontal line inside", 10, 20, 29, 20, line, {20, 10, 20, 29, 20}},
    {"vertical line, end points swapped", 5, 30, 5, 10, line, {21, 5, 10, 5, 30}},
    {"diagonal", 0, 0, 9, 9, line, {10, 0, 0, 9, 9}},
    {"shallow line covers every column", 0, 0, 99, 10, line, {100, 0, 0, 99, 10}},
    {"horizontal line past both sides", -5, 10, 400, 10, line, {320, 0, 10, 319, 10}},
    {"line to x 330 y 243 is clipped", 300, 180, 330, 243, line, {20, 300, 180, 309, 199}},
    {"line wholly off the screen", 330, 243, 400, 300, line, {0}},
    {"line on row -1", 0, -1, 319, -1, line, {0}},
    {"box inside", 10, 10, 19, 14, box, {26, 10, 10, 19, 14}},
    {"box reaching past the bottom right", 300, 190, 330, 243, box, {29, 300, 190, 319, 199}},
    {"box round the whole screen", -1, -1, 320, 200, box, {0}},
    {"box with corners given the other way", 19, 14, 10, 10, box, {26, 10, 10, 19, 14}},
    {"filled box inside", 10, 10, 19, 14, filled, {50, 10, 10, 19, 14}},
    {"filled box past the bottom right", 310, 195, 330, 243, filled, {50, 310, 195, 319, 199}},
    {"filled box over everything", -1, -1, 330, 243, filled, {64000, 0, 0, 319, 199}},
    {"filled box corners swapped", 19, 14, 10, 10, filled, {50, 10, 10, 19, 14}},
    {"rounding: 10.5 to 10, 11.5 to 12", 10.5, 3, 11.5, 3, line, {3, 10, 3, 12, 3}},
    {"absurd coordinates end quickly", -1e9, -1e9, 1e9, 1e9, line, {200, 0, 0, 199, 199}},
};

class Lines : public GraphicsScreen, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, LightExactlyTheClippedPixels) {
  const LineCase& c = GetParam();
  svc::draw_line(c.x1, c.y1, c.x2, c.y2, 4, c.shape);
  LitArea got = lit_area();
  EXPECT_EQ(got.count, c.expected.count) << c.name;
  if (c.expected.count > 0) {
    EXPECT_EQ(got.left, c.expected.left) << c.name;
    EXPECT_EQ(got.top, c.expected.top) << c.name;
    EXPECT_EQ(got.right, c.expected.right) << c.name;
    EXPECT_EQ(got.bottom, c.expected.bottom) << c.name;
  }
  // A pixel in a colour other than 4 fails here even if the count and the edges match.
  EXPECT_EQ(lit_area([](int p) { return p != 0 && p != 4; }).count, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Lines, ::testing::ValuesIn(line_cases),
                         [](const auto& info) { return case_name(info.param.name); });

using Drawing = GraphicsScreen;

TEST_F(Drawing, MissingFirstPointStartsAtTheLastPointDrawn) {
  svc::draw_line(10, 10, 20, 10, 2);
  svc::draw_line_to(20, 30, 3);
  for (int y = 11; y <= 30; ++y) EXPECT_EQ(pixel(20, y), 3) << y;
  svc::draw_line_to(25, 35, 3, svc::Shape::filled_box);  // from (20,30)
  // These two corners are on neither end point, so a plain line between the points would leave
  // them dark.
  EXPECT_EQ(pixel(20, 35), 3);
  EXPECT_EQ(pixel(25, 30), 3);
  EXPECT_EQ(pixel(26, 35), 0);
  EXPECT_EQ(svc::display().graphics_x, 25);
  EXPECT_EQ(svc::display().graphics_y, 35);
}

TEST_F(Drawing, LastPointOffTheScreenIsKept) {
  svc::draw_line(0, 0, 330, 243, 1);
  svc::draw_line_to(310, 190, 5);  // comes back onto the screen from (330,243)
  EXPECT_EQ(pixel(310, 190), 5);
  // The line crosses row 199 near x 313. A start pulled back to the corner would have lit
  // (319,199).
  EXPECT_EQ(pixel(319, 199), 0);  // the line enters at the edge, the corner pixel is not on it
  EXPECT_EQ(svc::display().graphics_x, 310);
}

TEST_F(Drawing, ColourOmittedIsTheTextColour) {
  svc::set_text_colour(12);
  svc::draw_line(0, 0, 5, 0);
  svc::draw_line_to(5, 5);
  EXPECT_EQ(pixel(3, 0), 12);
  EXPECT_EQ(pixel(5, 3), 12);
}

TEST_F(Drawing, ColourOutOfRangeIsFatalAndDrawsNothing) {
  EXPECT_THROW(svc::draw_line(0, 0, 10, 0, 16), svc::FatalError);
  EXPECT_THROW(svc::set_pixel(1, 1, -1), svc::FatalError);
  // The colour is checked before drawing starts, so a refused call leaves no partial line.
  EXPECT_EQ(lit_area().count, 0);
}

TEST_F(Drawing, PixelsRoundAndReadBack) {
  svc::set_pixel(10.5, 3.5, 7);  // halves to even: (10, 4)
  EXPECT_EQ(svc::get_pixel(10, 4), 7);
  EXPECT_EQ(svc::get_pixel(10.4, 4.4), 7);
  EXPECT_EQ(lit_area().count, 1);
  svc::set_pixel(400, -3, 7);  // off the screen: nothing, no failure
  EXPECT_EQ(lit_area().count, 1);
}

TEST_F(Drawing, GetPixelOffTheScreenIsMinusOne) {
  fill_page(9);
  // 319.5 rounds to the even 320, one past the edge. 1e20 fits no int, so the range has to be
  // tested before any conversion.
  for (auto [x, y] : std::vector<std::pair<double, double>>{{-1, 0}, {320, 0}, {0, 200}, {0, -1}, {319.5, 0}, {1e20, 5}})
    EXPECT_EQ(svc::get_pixel(x, y), -1) << x << "," << y;
  EXPECT_EQ(svc::get_pixel(319, 199), 9);
  EXPECT_EQ(svc::get_pixel(0, 0), 9);
}

TEST_F(Drawing, PagesKeepTheirContents) {
  // The first number is the page drawn on and read by get_pixel, the second the page shown.
  svc::set_pages(1, 0);
  svc::set_pixel(5, 5, 3);
  EXPECT_EQ(svc::display().pages[0][5 * 320 + 5], 0);
  EXPECT_EQ(svc::display().pages[1][5 * 320 + 5], 3);
  svc::copy_page(1, 4);
  svc::set_pages(0, 0);
  EXPECT_EQ(svc::get_pixel(5, 5), 0);
  svc::copy_page(4, 0);
  EXPECT_EQ(svc::get_pixel(5, 5), 3);
  EXPECT_THROW(svc::set_pages(8, 0), svc::FatalError);
  EXPECT_THROW(svc::copy_page(0, -1), svc::FatalError);
}

TEST_F(Drawing, ClearScreenClearsOnlyTheActivePage) {
  svc::set_pixel(1, 1, 3);
  svc::set_pages(1, 0);
  svc::set_pixel(1, 1, 4);
  svc::locate(5, 5);
  svc::clear_screen();
  EXPECT_EQ(svc::get_pixel(1, 1), 0);
  // 321 is 1 * 320 + 1, the same pixel (1,1) on page 0.
  EXPECT_EQ(svc::display().pages[0][321], 3);
  EXPECT_EQ(svc::cursor_row(), 1);
  EXPECT_EQ(svc::cursor_column(), 1);
}

TEST(DrawingOnTheTextScreen, IsAnIllegalCall) {
  svc::reset_display();
  EXPECT_THROW(svc::draw_line(0, 0, 1, 1, 1), svc::FatalError);
  EXPECT_THROW(svc::set_pixel(0, 0, 0), svc::FatalError);
  EXPECT_THROW(svc::flood_fill(0, 0, 1), svc::FatalError);
}

}  // namespace
