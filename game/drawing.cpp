/*
 * Puts text and cleared areas on the screen through the screen services; the forms that take a
 * TextPlace end in the plain print_at.
 */
#include "game/drawing.h"

#include <algorithm>

#include "services/screen.h"

namespace tombel {

void print_at(int row, int column, int colour, std::string_view text) {
  svc::locate(row, column);
  svc::set_text_colour(colour);
  svc::print_text(text, svc::no_newline);
}

void print_at(const TextPlace& place, std::string_view text) { print_at(place.row, place.column, place.colour, text); }

void print_in_frame(const TextPlace& place, std::string_view text) {
  // Longer text is cut to 38 characters; "Wann war das?" with its 13 starts at column 2 + 25 / 2 =
  // 14.
  const int length = std::min(static_cast<int>(text.size()), frame_width);
  print_at(place.row, frame_first_column + (frame_width - length) / 2, place.colour,
           text.substr(0, static_cast<std::size_t>(length)));
}

void clear(const Box& box) { svc::draw_line(box.x1, box.y1, box.x2, box.y2, 0, svc::Shape::filled_box); }

int year_column(int x) {
  // Four cells of 8 pixels; the nearest column whose text is centred on x.
  const int left = x - 16;
  // For x 170, left is 154 and the column 158 / 8 + 1 = 20; x 310 would give 38, so the clamp
  // keeps the four characters within column 40.
  return std::clamp((left + 4) / 8 + 1, 1, 37);
}

}  // namespace tombel
