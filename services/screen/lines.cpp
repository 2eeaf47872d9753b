// Pixels, lines, box outlines and filled boxes on the active page; whatever
// lies off the screen is clipped.
#include <algorithm>
#include <cstdlib>

#include "services/screen.h"
#include "services/screen/display.h"
#include "services/screen/screen_internal.h"

namespace svc {

using namespace screen_detail;

namespace {

// Bresenham; the end points are clamped to coordinate_limit, so at most a few
// ten thousand steps.
void plot_line(Page& page, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // For (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2; the loop then plots (0,0), (1,0),
  // (2,1), (3,1).
  int error = dx + dy;
  for (;;) {
    plot(page, x1, y1, colour);
    // Tested after plotting, so the end point is drawn too and a line of no length still gives one
    // pixel.
    if (x1 == x2 && y1 == y2) break;
    // Both tests below must use the error from before either step; when both hold, the step is
    // diagonal.
    int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void fill_box(Page& page, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // The corners may come in any order. A box wholly above or below the screen leaves top > bottom,
  // and no row is painted.
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), screen_width - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), screen_height - 1);
  for (int y = top; y <= bottom; ++y)
    std::fill_n(&page[static_cast<std::size_t>(y * screen_width + left)], std::max(right - left + 1, 0), colour);
}

// The start comes in as integers because it is either rounded by draw_line or the stored last
// point; only the end is rounded here. Mode and colour are checked before the first pixel changes.
void draw(int x1, int y1, double x2, double y2, double colour, Shape shape) {
  Display& d = graphics_display();
  auto c = static_cast<std::uint8_t>(checked_colour(colour));
  int ex = round_coordinate(x2), ey = round_coordinate(y2);
  Page& page = active_page(d);
  switch (shape) {
    case Shape::line:
      plot_line(page, x1, y1, ex, ey, c);
      break;
    case Shape::box:
      plot_line(page, x1, y1, ex, y1, c);
      plot_line(page, ex, y1, ex, ey, c);
      plot_line(page, ex, ey, x1, ey, c);
      plot_line(page, x1, ey, x1, y1, c);
      break;
    case Shape::filled_box:
      fill_box(page, x1, y1, ex, ey, c);
      break;
  }
  // Kept unclipped: after a line ending at x = 400, draw_line_to continues from 400, not from the
  // screen's edge.
  d.graphics_x = ex;
  d.graphics_y = ey;
  if (shape == Shape::box) {
    // Its four sides, not what they enclose.
    drawn(d, x1, y1, ex, y1);
    drawn(d, x1, ey, ex, ey);
    drawn(d, x1, y1, x1, ey);
    drawn(d, ex, y1, ex, ey);
  } else {
    drawn(d, x1, y1, ex, ey);
  }
}

}  // namespace

void draw_line(double x1, double y1, double x2, double y2, double colour, Shape shape) {
  draw(round_coordinate(x1), round_coordinate(y1), x2, y2, colour, shape);
}

void draw_line(double x1, double y1, double x2, double y2, Shape shape) {
  draw_line(x1, y1, x2, y2, display().text_colour, shape);
}

// The stored point is passed by value, so it is still the old one when draw replaces it with the
// new end.
void draw_line_to(double x2, double y2, double colour, Shape shape) {
  const Display& d = display();
  draw(d.graphics_x, d.graphics_y, x2, y2, colour, shape);
}

void draw_line_to(double x2, double y2, Shape shape) { draw_line_to(x2, y2, display().text_colour, shape); }

// Off the screen no pixel changes, yet the last point moves there and the generation still rises.
void set_pixel(double x, double y, double colour) {
  Display& d = graphics_display();
  auto c = static_cast<std::uint8_t>(checked_colour(colour));
  int px = round_coordinate(x), py = round_coordinate(y);
  plot(active_page(d), px, py, c);
  d.graphics_x = px;
  d.graphics_y = py;
  drawn(d, px, py, px, py);
}

// Reads the active page, which need not be the visible one. -1 cannot be mistaken for a colour, as
// those are 0 to 15; the last point stays as it was.
int get_pixel(double x, double y) {
  Display& d = graphics_display();
  int px = round_coordinate(x), py = round_coordinate(y);
  if (!on_screen(px, py)) return -1;
  return active_page(d)[static_cast<std::size_t>(py * screen_width + px)];
}

}  // namespace svc
