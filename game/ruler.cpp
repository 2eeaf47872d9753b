/*
 * Converts between pixels and years and draws the ruler with its pointer and the marks of an
 * answer. The pointer's place is kept as a pixel, and its year is worked out with year_at when it
 * is shown. draw_ruler lays the ground the pointer and the marks are drawn on, so it has to come
 * before them.
 */
#include "game/ruler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/drawing.h"
#include "game/screen_layout.h"
#include "services/screen.h"

namespace tombel {
namespace {

void draw_triangle(int x, int colour) {
  for (std::size_t i = 0; i < pointer_half_widths.size(); ++i) {
    const int y = pointer_top + static_cast<int>(i), half = pointer_half_widths[i];
    svc::draw_line(x - half, y, x + half, y, colour);
  }
}

void draw_centuries() {
  int column = century_first_column;
  for (int year = first_century; year <= last_century; year += 100, column += century_step_columns)
    print_at(century_row, column, century_colour, year_text(year));
}

}  // namespace

// Whole years, the half dropped: x 11 gives 1200 + 5 / 2 = 1202, x 170 gives 1600.
int year_at(int x) { return ruler_first_year + (x - ruler_first_x) * years_per_two_pixels / 2; }

// Not an exact inverse of year_at: 1208 gives 3.2, rounded to 3, so x 13, which year_at reads back
// as 1207.
int place_of(int year) {
  // 2/5 of a pixel a year, rounded; it never falls on a half.
  return ruler_first_x + static_cast<int>(std::lround(2.0 * (year - ruler_first_year) / years_per_two_pixels));
}

int moved_on_ruler(int x, int pixels) { return std::clamp(x + pixels, ruler_first_x, ruler_last_x); }

bool counts_as_right(int shown_year, int year) { return std::abs(shown_year - year) <= right_within_years; }

void draw_ruler(std::span<const std::int16_t> strip) {
  svc::put_image(strip_left, strip_top, strip, svc::image_replace);
  // The strip goes down first, as these boxes blank out parts of it.
  clear(pointer_zone);
  clear(time_band);
  clear(below_ruler);
  draw_centuries();
}

void draw_pointer(int x) { draw_triangle(x, pointer_colour); }

void erase_pointer(int x) {
  // The top row is the widest, 4 pixels to each side, so this box covers the whole triangle.
  const int half = pointer_half_widths.front();
  clear({x - half, pointer_zone.y1, x + half, pointer_zone.y2});
}

void show_pointer_year(int x) {
  clear(pointer_year_area);
  print_at(pointer_year_row, year_column(x), pointer_colour, year_text(year_at(x)));
}

void show_right_place(int pointer_x, int year, bool right) {
  const int x = place_of(year);
  svc::draw_line(std::min(x, pointer_x), time_band_inside.y1, std::max(x, pointer_x), time_band_inside.y2,
                 right ? right_place_colour : wrong_band_colour, svc::Shape::filled_box);
  svc::draw_line(x, ruler.y1, x, ruler.y2, right_place_colour);
  draw_triangle(x, right_place_colour);
  // Drawn after the right place's triangle, so the pointer stays on top where the two overlap.
  draw_pointer(pointer_x);
  clear(right_year_area);
  print_at(right_year_row, year_column(x), right_place_colour, year_text(year));
}

std::string year_text(int year) { return std::to_string(year); }

}  // namespace tombel
