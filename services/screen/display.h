// The emulated display adapter: what the screen services draw into and what a
// host turns into pixels. Not for the programs; they use screen.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/base/terminal_echo.h"

namespace svc {

inline constexpr int screen_width = 320;
inline constexpr int screen_height = 200;
inline constexpr int page_count = 8;
inline constexpr int graphics_rows = 25;
inline constexpr int graphics_columns = 40;
inline constexpr int text_rows = 25;
inline constexpr int text_columns = 80;

// Glyphs of code page 437, 8 bytes per character, bit 7 the leftmost pixel.
extern const std::uint8_t font8x8[2048];

using Page = std::array<std::uint8_t, screen_width * screen_height>;  // colour per pixel

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t colour = 7;
};

// A part of the screen in its pixels (inclusive), or all of it.
// Besides the box around it, it keeps the few boxes it is made of, so that
// the outline of a box is its four sides and not what they enclose.
struct ScreenArea {
  bool whole = false;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the box around it; nothing while x1 < x0
  struct Part {
    int x0, y0, x1, y1;
  };
  // More parts than this become one, the box around them all.
  static constexpr std::size_t most_parts = 8;
  std::array<Part, most_parts> parts{};
  std::size_t part_count = 0;  // 0: the box around it is its one part

  bool empty() const { return !whole && x1 < x0; }
  // Grows to hold `other` too.
  void add(const ScreenArea& other);
  // f(part) for each part, not for the whole screen nor for an empty area.
  template <class F>
  void for_each_part(F&& f) const {
    if (whole || empty()) return;
    if (part_count == 0) f(Part{x0, y0, x1, y1});
    for (std::size_t i = 0; i < part_count; ++i) f(parts[i]);
  }
};

struct Display {
  bool graphics = false;  // false: the 80x25 text screen
  std::array<Page, page_count> pages{};
  int active_page = 0;
  int visible_page = 0;
  std::array<TextCell, text_rows * text_columns> text_screen{};
  int cursor_row = 1;     // 1-based
  int cursor_column = 1;  // 1-based
  bool wrap_pending = false;  // the last character went into the last column
  int text_colour = 7;
  int graphics_x = 0, graphics_y = 0;  // the last point drawn
  std::uint64_t generation = 0;        // bumped by every change hosts may show
  ScreenArea changed;                  // what was drawn since a host last took it
  // A bit per page that may hold anything but black (it was active or copied
  // to): the others need no clearing, and take no memory until drawn on.
  std::uint8_t drawn_pages = 0;
};

Display& display();
// Back to the start-up state: the text screen, empty, cursor at 1,1.
void reset_display();

// An image of the visible screen as palette indices: 320x200 in graphics
// mode, 640x200 (80x25 cells of 8x8) for the text screen.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};
IndexedImage render_visible_screen();
// An image's pixels read where they are.
struct PictureView {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;
  PictureView() = default;
  PictureView(int w, int h, const std::uint8_t* p) : width(w), height(h), pixels(p) {}
  PictureView(const IndexedImage& image) : width(image.width), height(image.height), pixels(image.pixels.data()) {}
};
// The visible screen without a copy where it is a graphics page; the text
// screen is rendered into `rendered` first.
PictureView visible_screen(IndexedImage& rendered);

// Where the screen was drawn on since the last call, for a host that shows
// only what changed: all of it after a mode switch, a page shown or copied
// or text written, else the box around the pixels drawn (on any page).
ScreenArea take_changed_area();
// The visible screen into `image`, a picture of it from before that differs
// at most in `area`: only that part is copied (all of it when the image has
// another size or the screen shows text).
void update_visible_screen(IndexedImage& image, const ScreenArea& area);

// The character grid of the visible screen as UTF-8 lines, trailing blanks
// dropped. In graphics mode each cell is recognised by its glyph; a cell that
// shows no glyph comes out as U+2592.
std::vector<std::string> visible_text_grid();

// The 16 colours of the standard PC palette as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> palette;

}  // namespace svc
