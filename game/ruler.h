// The time ruler: the years its pixels stand for, the ruler the viewer
// saved, the pointer above it and the marks of an answer.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tombel {

// The year the pointer at x shows (x 10 = 1200, 2.5 years a pixel, whole years).
int year_at(int x);
// The pixel nearest to where the year lies on the ruler.
int place_of(int year);
// x moved by a number of pixels, kept within the ruler's x 10..310.
int moved_on_ruler(int x, int pixels);
// Whether a year shown by the pointer counts as the year asked.
bool counts_as_right(int shown_year, int year);

// The viewer's strip as it saved it, with its time bar, its label row and
// whatever stood above the ruler taken away, and the centuries below it.
void draw_ruler(std::span<const std::int16_t> strip);
void draw_pointer(int x);
void erase_pointer(int x);
// The year of the pointer above it, in place of the one before.
void show_pointer_year(int x);
// The right place beside the pointer: the band between them (green when
// right, red when not), the mark of the right place with its year.
void show_right_place(int pointer_x, int year, bool right);

std::string year_text(int year);

}  // namespace tombel
