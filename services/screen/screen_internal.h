// Helpers shared by the screen services' sources: argument rounding, range
// checks and access to the active page. Not for the programs.
#pragma once

#include <cmath>
#include <cstdint>

#include "services/base/errors.h"
#include "services/screen/display.h"

namespace svc::screen_detail {

// Coordinates far outside the screen are clamped to this, so that clipping a
// line or circle never walks an absurd distance.
inline constexpr int coordinate_limit = 16384;

// A real argument as an integer: nearest, halves to the even neighbour.
inline long round_argument(double value) {
  if (std::isnan(value)) return 0;
  if (value > 1e9) return 1000000000L;
  if (value < -1e9) return -1000000000L;
  return std::lrint(value);  // the default rounding mode rounds halves to even
}

inline int round_coordinate(double value) {
  long v = round_argument(value);
  if (v > coordinate_limit) v = coordinate_limit;
  if (v < -coordinate_limit) v = -coordinate_limit;
  return static_cast<int>(v);
}

// A change hosts may show: the pixels x0..x1, y0..y1 of a page (either
// corner first, clipped to the screen), or all of the screen.
void drawn(Display& d, int x0, int y0, int x1, int y1);
void changed_all(Display& d);

[[noreturn]] inline void illegal_call() { fail(message::illegal_call); }

// An integer argument in lo..hi, or the fatal "Funktionsaufruf unzulässig".
inline int checked_argument(double value, long lo, long hi) {
  long v = round_argument(value);
  if (v < lo || v > hi) illegal_call();
  return static_cast<int>(v);
}

inline int checked_colour(double colour) { return checked_argument(colour, 0, 15); }

inline bool on_screen(int x, int y) {
  return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

// Drawing operations exist in graphics mode only.
inline Display& graphics_display() {
  Display& d = display();
  if (!d.graphics) illegal_call();
  return d;
}

inline Page& active_page(Display& d) { return d.pages[static_cast<std::size_t>(d.active_page)]; }

inline void plot(Page& page, int x, int y, std::uint8_t colour) {
  if (on_screen(x, y)) page[static_cast<std::size_t>(y * screen_width + x)] = colour;
}

// Number of columns of the current text grid.
inline int grid_columns(const Display& d) { return d.graphics ? graphics_columns : text_columns; }

}  // namespace svc::screen_detail
