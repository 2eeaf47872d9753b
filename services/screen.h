// Screen services: the 320x200 16-colour graphics mode with eight pages, its
// 40x25 text grid, and the 80x25 text screen a program finds at its start.
//
// Every numeric argument that stands for a pixel, a colour, a row or a column
// may be a real value: it is rounded to the nearest integer, halves to the
// even neighbour. Texts are code page 437 bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace svc {

enum LineEnd : bool { no_newline = false, newline = true };

enum class Shape { line, box, filled_box };

// Switches from the text screen to graphics: pages cleared to 0, page 0 active
// and visible, cursor at row 1 column 1, text colour 15.
void set_graphics_mode();
void set_pages(double active, double visible);
// Fills the active page (or the text screen) with 0; cursor to row 1 column 1.
void clear_screen();
// 0..15; also the colour of draw_line when none is given.
void set_text_colour(double colour);
double text_colour();
void locate(double row, double column);
int cursor_row();
int cursor_column();
void print_text(std::string_view text, LineEnd end);

// A line, a box outline or a filled box; parts off the screen are clipped.
void draw_line(double x1, double y1, double x2, double y2, double colour, Shape shape = Shape::line);
// The same in the current text colour.
void draw_line(double x1, double y1, double x2, double y2, Shape shape = Shape::line);
// Without a first point: from the current graphics position (the last point drawn).
void draw_line_to(double x2, double y2, double colour, Shape shape = Shape::line);
void draw_line_to(double x2, double y2, Shape shape = Shape::line);

void set_pixel(double x, double y, double colour);
// Colour of that pixel of the active page; -1 off the screen.
int get_pixel(double x, double y);
void flood_fill(double x, double y, double fill, double border);
// Without a border colour: the border is the fill colour itself.
void flood_fill(double x, double y, double fill);
void draw_circle(double x, double y, double radius, double colour, double aspect);
// Without an aspect: 5/6, circular on a 4:3 screen.
void draw_circle(double x, double y, double radius, double colour);
void copy_page(double source, double destination);

// Image arrays: a rectangle of the four-plane mode in 16-bit elements.
// Element 0 width, element 1 height, then per row four plane slices.
void get_image(double x1, double y1, double x2, double y2, std::span<std::int16_t> array);
enum ImageMode { image_or = 0, image_and = 1, image_inverted = 2, image_replace = 3, image_xor = 4 };
void put_image(double x, double y, std::span<const std::int16_t> array, double mode);

}  // namespace svc
