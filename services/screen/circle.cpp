// draw_circle: the outline of an ellipse. One quarter is traced through
// points on the ellipse joined by 8-connected steps and mirrored into the
// other three, so the outline is symmetric and closed: a fill started inside
// stays inside, even for the radii 2 and 3 of the map capitals.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "services/screen.h"
#include "services/screen/display.h"
#include "services/screen/screen_internal.h"

namespace svc {

using namespace screen_detail;

namespace {

constexpr double default_aspect = 5.0 / 6.0;

void plot_mirrored(Page& page, int cx, int cy, int dx, int dy, std::uint8_t colour) {
  plot(page, cx + dx, cy - dy, colour);
  plot(page, cx - dx, cy - dy, colour);
  plot(page, cx + dx, cy + dy, colour);
  plot(page, cx - dx, cy + dy, colour);
}

// The quarter from (rx, 0) to (0, ry) in offsets from the centre.
void trace_quarter(Page& page, int cx, int cy, double rx, double ry, std::uint8_t colour) {
  int steps = 4 + 2 * static_cast<int>(std::ceil(std::max(rx, ry)));
  int px = static_cast<int>(std::lrint(rx)), py = 0;
  plot_mirrored(page, cx, cy, px, py, colour);
  for (int k = 1; k <= steps; ++k) {
    double t = (std::numbers::pi / 2) * k / steps;
    // Offsets round like every argument, halves to even.
    int nx = static_cast<int>(std::lrint(rx * std::cos(t)));
    int ny = static_cast<int>(std::lrint(ry * std::sin(t)));
    // To the next point one diagonal or straight step at a time.
    while (px != nx || py != ny) {
      if (px != nx) px += nx > px ? 1 : -1;
      if (py != ny) py += ny > py ? 1 : -1;
      plot_mirrored(page, cx, cy, px, py, colour);
    }
  }
}

}  // namespace

void draw_circle(double x, double y, double radius, double colour, double aspect) {
  Display& d = graphics_display();
  auto c = static_cast<std::uint8_t>(checked_colour(colour));
  if (std::isnan(radius) || std::isnan(aspect) || radius < 0 || aspect < 0) illegal_call();
  int cx = round_coordinate(x), cy = round_coordinate(y);
  double r = std::min(radius, static_cast<double>(coordinate_limit));
  double rx = r, ry = r;
  if (aspect < 1)
    ry = r * aspect;
  else if (aspect > 1)
    rx = r / aspect;
  trace_quarter(active_page(d), cx, cy, rx, ry, c);
  d.graphics_x = cx;
  d.graphics_y = cy;
  // The quarter traced is mirrored around the centre; a pixel beyond the radius's rounding at most.
  const int wide = static_cast<int>(std::ceil(rx)) + 1, high = static_cast<int>(std::ceil(ry)) + 1;
  drawn(d, cx - wide, cy - high, cx + wide, cy + high);
}

void draw_circle(double x, double y, double radius, double colour) {
  draw_circle(x, y, radius, colour, default_aspect);
}

}  // namespace svc
