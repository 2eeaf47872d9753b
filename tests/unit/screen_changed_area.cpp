// Where the screen was drawn on, for the hosts that compare and copy only
// that part: every pixel a drawing changes lies in the area taken after it,
// the area is no larger than the drawing's box, and what shows another page
// or text is all of the screen.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "tests/unit/screen_fixture.h"

namespace screen_test {
namespace {

using Changed = GraphicsScreen;

bool in_a_part(const svc::ScreenArea& area, int x, int y) {
  bool in = false;
  area.for_each_part([&](const svc::ScreenArea::Part& p) { in = in || (x >= p.x0 && x <= p.x1 && y >= p.y0 && y <= p.y1); });
  return in;
}

int pixels_in_parts(const svc::ScreenArea& area) {
  int count = 0;
  for (int y = 0; y < svc::screen_height; ++y)
    for (int x = 0; x < svc::screen_width; ++x) count += in_a_part(area, x, y);
  return count;
}

// A box's outline is its four sides: what they enclose is neither compared
// nor copied by a host, which is all the main screen's shimmer draws.
TEST_F(Changed, ABoxOutlineIsItsFourSides) {
  svc::take_changed_area();
  svc::draw_line(18, 15, 102, 66, 15, svc::Shape::box);
  const svc::ScreenArea area = svc::take_changed_area();
  EXPECT_FALSE(in_a_part(area, 60, 40));
  EXPECT_EQ(pixels_in_parts(area), 2 * 85 + 2 * 52 - 4);
  EXPECT_EQ((std::array{area.x0, area.y0, area.x1, area.y1}), (std::array{18, 15, 102, 66}));
}

// Parts add up until there are too many: then one, the box around them all.
TEST_F(Changed, PartsAddUpToOneAroundThemAll) {
  const auto outlines = [](int count) {
    return [count] {  // 3x3 boxes, 10 pixels apart on a row
      for (int i = 0; i < count; ++i) svc::draw_line(10 * i, 0, 10 * i + 2, 2, 15, svc::Shape::box);
    };
  };
  const struct {
    const char* name;
    std::function<void()> draw;
    int pixels;  // that the parts hold
  } cases[] = {
      {"one outline", outlines(1), 8},
      {"two outlines", outlines(2), 16},
      {"more sides than parts", outlines(3), 23 * 3},
      {"pixels inside a box drawn before take no part",
       [] {
         svc::draw_line(0, 0, 9, 9, 4, svc::Shape::filled_box);
         for (int i = 0; i < 8; ++i) svc::set_pixel(i + 1, 5, 1);
         svc::draw_line(50, 0, 52, 2, 15, svc::Shape::box);
       },
       100 + 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    svc::take_changed_area();
    c.draw();
    const svc::ScreenArea area = svc::take_changed_area();
    EXPECT_EQ(pixels_in_parts(area), c.pixels);
  }
}

TEST_F(Changed, EveryDrawnPixelLiesInTheAreaTakenAfterIt) {
  std::vector<std::int16_t> image(200);
  svc::draw_line(2, 2, 9, 7, 15, svc::Shape::filled_box);
  svc::get_image(2, 2, 9, 7, image);
  struct Case {
    const char* name;
    std::function<void()> draw;
    svc::ScreenArea most;  // the largest area the drawing may take
  };
  const Case cases[] = {
      {"a line", [] { svc::draw_line(300, 150, 40, 20, 4); }, {false, 40, 20, 300, 150}},
      {"a box", [] { svc::draw_line(10, 10, 85, 52, 14, svc::Shape::box); }, {false, 10, 10, 85, 52}},
      {"a filled box past the edge", [] { svc::draw_line(-50, 190, 30, 400, 2, svc::Shape::filled_box); },
       {false, 0, 190, 30, 199}},
      {"a pixel", [] { svc::set_pixel(319, 0, 9); }, {false, 319, 0, 319, 0}},
      {"a circle", [] { svc::draw_circle(160, 100, 40, 12, 0.5); }, {false, 119, 79, 201, 121}},
      {"an image", [&] { svc::put_image(100, 120, image, svc::image_xor); }, {false, 100, 120, 107, 125}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    svc::take_changed_area();
    const svc::Page before = active();
    c.draw();
    const svc::ScreenArea area = svc::take_changed_area();
    ASSERT_FALSE(area.whole);
    EXPECT_GE(area.x0, c.most.x0);
    EXPECT_GE(area.y0, c.most.y0);
    EXPECT_LE(area.x1, c.most.x1);
    EXPECT_LE(area.y1, c.most.y1);
    int changed = 0;
    for (int y = 0; y < svc::screen_height; ++y)
      for (int x = 0; x < svc::screen_width; ++x) {
        if (before[static_cast<std::size_t>(y * svc::screen_width + x)] == pixel(x, y)) continue;
        ++changed;
        EXPECT_TRUE(x >= area.x0 && x <= area.x1 && y >= area.y0 && y <= area.y1) << x << "," << y;
        EXPECT_TRUE(in_a_part(area, x, y)) << x << "," << y;
      }
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(svc::take_changed_area().empty()) << "taken once";
  }
}

TEST_F(Changed, AnotherPageTextAFillOrAModeIsAllOfTheScreen) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a page shown", [] { svc::set_pages(1, 1); }},
      {"a page copied", [] { svc::copy_page(1, 0); }},
      {"text", [] { svc::print_text("A", svc::LineEnd::newline); }},
      {"a fill", [] { svc::flood_fill(5, 5, 3); }},
      {"a cleared screen", [] { svc::clear_screen(); }},
      {"the mode", [] { svc::set_graphics_mode(); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    svc::set_pages(0, 0);
    svc::take_changed_area();
    svc::set_pixel(3, 3, 1);  // a box before does not make it smaller
    change();
    EXPECT_TRUE(svc::take_changed_area().whole);
  }
}

}  // namespace
}  // namespace screen_test
