// draw_circle: the extent of the outline for the aspect rules, and a closed
// outline, so that a fill from the centre stays inside it.
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace {

using namespace screen_test;

// Draws circles on a fresh graphics page and reads the pixels back. Each radius and aspect of the
// table goes through draw, which picks the overload, and then through three checks: extent, mirror
// symmetry, and a flood fill that would escape through a gap. Separate tests cover clipping,
// radius 0 and refused arguments. The marker -1 can't clash with a usable aspect, since a negative
// one must be fatal.
constexpr double no_aspect = -1;  // the overload without an aspect

struct CircleCase {
  const char* name;
  double radius, aspect;
  int half_width, half_height;  // extent of the outline around the centre
};

// Up to aspect 1 the radius is the half width and the half height is radius * aspect, rounded: 3 *
// 0.3 = 0.9 gives 1, and 10 * 5/6 = 8.3 gives 8. Above 1 the radius is the half height and the
// width shrinks: 30 / 1.2 = 25.
const std::vector<CircleCase> circle_cases = {
    {"map capital r2 aspect 0.6", 2, 0.6, 2, 1},
    {"map capital r3 aspect 0.3", 3, 0.3, 3, 1},
    {"r2 default aspect", 2, no_aspect, 2, 2},
    {"r3 default aspect", 3, no_aspect, 3, 2},
    {"r10 default aspect is 5/6", 10, no_aspect, 10, 8},
    {"r20 aspect 0.5", 20, 0.5, 20, 10},
    {"r10 aspect 1", 10, 1, 10, 10},
    {"r10 aspect 2 divides the width", 10, 2, 5, 10},
    {"r30 aspect 1.2", 30, 1.2, 25, 30},
    {"r1 default aspect", 1, no_aspect, 1, 1},
};

class Circle : public GraphicsScreen, public ::testing::WithParamInterface<CircleCase> {
 protected:
  void draw(int x, int y) {
    const CircleCase& c = GetParam();
    if (c.aspect == no_aspect)
      svc::draw_circle(x, y, c.radius, 15);
    else
      svc::draw_circle(x, y, c.radius, 15, c.aspect);
  }
};

TEST_P(Circle, OutlineHasTheExtentOfTheAspectRule) {
  const CircleCase& c = GetParam();
  draw(160, 100);
  LitArea a = lit_area();
  EXPECT_EQ(a.left, 160 - c.half_width);
  EXPECT_EQ(a.right, 160 + c.half_width);
  EXPECT_EQ(a.top, 100 - c.half_height);
  EXPECT_EQ(a.bottom, 100 + c.half_height);
}

TEST_P(Circle, OutlineIsSymmetric) {
  draw(160, 100);
  for (int y = 0; y < 200; ++y)
    for (int dx = 0; dx < 100; ++dx) ASSERT_EQ(pixel(160 - dx, y), pixel(160 + dx, y)) << dx << "," << y;
  // dy stops at 99 because 100 + 100 would lie below the last row, 199; row 0 therefore has no
  // mirror row.
  for (int dy = 0; dy < 100; ++dy)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, 100 - dy), pixel(x, 100 + dy)) << x << "," << dy;
}

TEST_P(Circle, CentreIsUnlitAndEnclosed) {
  draw(160, 100);
  LitArea outline = lit_area();
  EXPECT_EQ(svc::get_pixel(160, 100), 0);
  svc::flood_fill(160, 100, 4, 15);  // as the country maps fill their capitals
  LitArea filled = lit_area([](int p) { return p == 4; });
  EXPECT_GT(filled.count, 0);
  // The bounds are strict: the fill may not even touch the outline's extent, and through a gap it
  // would run on to the page edges.
  EXPECT_GT(filled.left, outline.left);
  EXPECT_LT(filled.right, outline.right);
  EXPECT_GT(filled.top, outline.top);
  EXPECT_LT(filled.bottom, outline.bottom);
}

INSTANTIATE_TEST_SUITE_P(Aspects, Circle, ::testing::ValuesIn(circle_cases),
                         [](const auto& info) { return case_name(info.param.name); });

using CircleDrawing = GraphicsScreen;

TEST_F(CircleDrawing, ClippedAtTheEdgesWithoutFailing) {
  svc::draw_circle(0, 0, 50, 7);
  svc::draw_circle(319, 199, 1e9, 7, 0.5);
  svc::draw_circle(-100, 400, 30, 7);
  EXPECT_EQ(pixel(50, 0), 7);
  EXPECT_EQ(pixel(0, 42), 7);  // 50 * 5/6 = 41.7
  EXPECT_EQ(pixel(10, 10), 0);
}

TEST_F(CircleDrawing, RadiusZeroIsTheCentrePixel) {
  svc::draw_circle(10, 10, 0, 9);
  EXPECT_EQ(lit_area().count, 1);
  EXPECT_EQ(pixel(10, 10), 9);
}

TEST_F(CircleDrawing, BadArgumentsAreFatal) {
  EXPECT_THROW(svc::draw_circle(10, 10, 5, 16), svc::FatalError);
  EXPECT_THROW(svc::draw_circle(10, 10, -1, 15), svc::FatalError);
  EXPECT_THROW(svc::draw_circle(10, 10, 5, 15, -0.5), svc::FatalError);
  // Nothing lit means that the arguments are checked before the first pixel is drawn.
  EXPECT_EQ(lit_area().count, 0);
}

}  // namespace
