// The few ways the game's steps write on the screen: a text at its place, a
// text centred in the question's frame, an area cleared.
#pragma once

#include <string_view>

#include "game/screen_layout.h"

namespace tombel {

void print_at(int row, int column, int colour, std::string_view text);
void print_at(const TextPlace& place, std::string_view text);
// Centred in the frame's columns 2..39, in the place's row and colour.
void print_in_frame(const TextPlace& place, std::string_view text);
void clear(const Box& box);
// Column 1..37 at which a four-character year stands centred over pixel x.
int year_column(int x);

}  // namespace tombel
