// flood_fill: the run rule (including the run that already had the fill
// colour), borders, the missing border, and agreement with a plain
// four-neighbour fill on random pictures.
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace {

using namespace screen_test;

using FloodFill = GraphicsScreen;

// Paints small scenes with lines, boxes and single pixels, fills them from a seed point, and
// counts the pixels that hold the fill colour afterwards. The scenes with a full row of the fill
// colour pin down when a horizontal run passes the fill on to the rows beyond it. The random
// pictures at the end compare the whole page with a breadth-first fill written out in the test.
void fill_row(int y, std::uint8_t colour) { svc::draw_line(0, y, 319, y, colour); }

int count_colour(int colour) {
  return lit_area([colour](int p) { return p == colour; }).count;
}

TEST_F(FloodFill, EmptyPageIsFilledWhole) {
  svc::flood_fill(160, 100, 4, 15);
  EXPECT_EQ(count_colour(4), 64000);
}

TEST_F(FloodFill, StopsAtTheBorderColour) {
  svc::draw_line(50, 50, 100, 80, 15, svc::Shape::box);
  svc::flood_fill(70, 60, 4, 15);
  // The box edges are border and stay 15, so only columns 51 to 99 and rows 51 to 79 change.
  EXPECT_EQ(count_colour(4), 49 * 29);
  EXPECT_EQ(pixel(49, 60), 0);
  EXPECT_EQ(pixel(51, 51), 4);
  EXPECT_EQ(pixel(99, 79), 4);
}

// Row 10 is a single run in which no pixel changes, so the rows next to it are not examined from
// there and row 11 stays black.
TEST_F(FloodFill, RunThatAlreadyHadTheFillColourBlocksWhatLiesBehind) {
  fill_row(10, 4);
  svc::flood_fill(5, 5, 4, 15);
  for (int y = 0; y <= 10; ++y) EXPECT_EQ(pixel(200, y), 4) << y;
  for (int y = 11; y < 200; ++y) ASSERT_EQ(pixel(200, y), 0) << y;
}

// The same picture as before, but the seed lies on the coloured row itself: the fill must leave it
// both upwards and downwards.
TEST_F(FloodFill, FirstRunsNeighboursAreExaminedEvenIfItHadTheFillColour) {
  fill_row(10, 4);
  svc::flood_fill(5, 10, 4, 15);
  EXPECT_EQ(count_colour(4), 64000);
}

// The one black pixel at the right end makes row 10 a run that changes, which is enough to carry
// the fill on to row 11.
TEST_F(FloodFill, RunWithOnePixelToChangeLetsTheFillThrough) {
  fill_row(10, 4);
  svc::set_pixel(319, 10, 0);
  svc::flood_fill(5, 5, 4, 15);
  EXPECT_EQ(count_colour(4), 64000);
}

TEST_F(FloodFill, FillColourDifferentFromTheBorderRunsOverOtherColours) {
  svc::draw_line(0, 100, 319, 100, 15);
  svc::draw_line(10, 20, 300, 20, 2);  // not the border: filled over
  svc::flood_fill(5, 5, 4, 15);
  // Rows 0 to 99 are filled, including the line of colour 2 in row 20; the border in row 100 is
  // not.
  EXPECT_EQ(count_colour(4), 100 * 320);
  EXPECT_EQ(pixel(5, 101), 0);
}

TEST_F(FloodFill, MissingBorderMeansTheFillColour) {
  svc::draw_line(50, 50, 100, 80, 12, svc::Shape::box);
  svc::draw_line(60, 60, 70, 60, 3);  // another colour inside is filled over
  svc::flood_fill(70, 70, 12);
  // The count includes the outline, which already had colour 12: columns 50 to 100 and rows 50 to
  // 80.
  EXPECT_EQ(count_colour(12), 51 * 31);
  EXPECT_EQ(pixel(65, 60), 12);
  EXPECT_EQ(pixel(10, 10), 0);
}

TEST_F(FloodFill, NothingOnTheBorderOrOffTheScreen) {
  svc::draw_line(0, 50, 319, 50, 15);
  // The first point lies on the border; the others are one step outside the columns 0 to 319 or
  // the rows 0 to 199.
  for (auto [x, y] : std::vector<std::pair<double, double>>{{10, 50}, {-1, 10}, {320, 10}, {10, 200}, {10, -1}})
    svc::flood_fill(x, y, 4, 15);
  EXPECT_EQ(count_colour(4), 0);
}

TEST_F(FloodFill, ColoursOutOfRangeAreFatal) {
  EXPECT_THROW(svc::flood_fill(5, 5, 16, 15), svc::FatalError);
  EXPECT_THROW(svc::flood_fill(5, 5, 4, -1), svc::FatalError);
  EXPECT_EQ(count_colour(4), 0);
}

TEST_F(FloodFill, SpiralIsFollowedRoundEveryTurn) {
  // A square spiral corridor: the fill has to go back up and down repeatedly.
  int left = 20, top = 20, right = 300, bottom = 180;
  // The left side stops at top + 4, which leaves an opening three rows high. The short line after
  // the inset joins this turn to the next, so the opening leads into a corridor three pixels wide.
  // The height shrinks from 160 by 8 each turn, which gives 19 turns.
  while (right - left > 8 && bottom - top > 8) {
    svc::draw_line(left, top, right, top, 15);
    svc::draw_line(right, top, right, bottom, 15);
    svc::draw_line(right, bottom, left, bottom, 15);
    svc::draw_line(left, bottom, left, top + 4, 15);
    left += 4, top += 4, right -= 4, bottom -= 4;
    svc::draw_line(left - 4, top, left, top, 15);
  }
  svc::flood_fill(0, 0, 4, 15);
  EXPECT_EQ(count_colour(0), 0);
}

// Random pictures without pixels of the fill colour, where the run rule must
// fill exactly the four-connected region.
struct RandomCase {
  const char* name;
  unsigned seed;
  // Chance that a pixel is border. At 0.4 about 60 % of the page is open, close to the point where
  // four-connected regions start to span a picture, so the region winds a lot.
  double border_density;
  bool border_is_fill;
};

class FloodFillMatchesFourNeighbours : public GraphicsScreen, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(FloodFillMatchesFourNeighbours, OnRandomPictures) {
  const RandomCase& c = GetParam();
  const std::uint8_t fill = 4, border = c.border_is_fill ? 4 : 15;
  std::mt19937 random(c.seed);
  std::bernoulli_distribution is_border(c.border_density);
  std::uniform_int_distribution<int> other(0, 3);
  auto& page = svc::display().pages[0];
  for (auto& p : page) p = is_border(random) ? border : static_cast<std::uint8_t>(other(random));
  int sx = 160, sy = 100;
  // The seed must not be border, or the fill would do nothing.
  page[static_cast<std::size_t>(sy * 320 + sx)] = 1;

  // Copied before flood_fill runs, so that both fills start from the same picture.
  svc::Page expected = page;
  std::queue<std::pair<int, int>> todo;
  todo.push({sx, sy});
  expected[static_cast<std::size_t>(sy * 320 + sx)] = fill;
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (nx < 0 || nx >= 320 || ny < 0 || ny >= 200) continue;
      auto& p = expected[static_cast<std::size_t>(ny * 320 + nx)];
      if (p == border || p == fill) continue;
      // Coloured when queued, not when taken out, so that no pixel enters the queue twice.
      p = fill;
      todo.push({nx, ny});
    }
  }

  svc::flood_fill(sx, sy, fill, border);
  EXPECT_TRUE(page == expected);
  EXPECT_GT(count_colour(fill), 1);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FloodFillMatchesFourNeighbours,
                         ::testing::Values(RandomCase{"sparse border", 1, 0.2, false},
                                           RandomCase{"dense border near percolation", 2, 0.4, false},
                                           RandomCase{"dense border, fill is border", 3, 0.4, true},
                                           RandomCase{"sparse, fill is border", 4, 0.1, true}),
                         [](const auto& info) { return case_name(info.param.name); });

}  // namespace
