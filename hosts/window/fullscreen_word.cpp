/*
 * Draws a short message in the 8x8 font straight onto the window's surface, beside or over the
 * picture. show stores the text and its end time, draw lays it out for the surface's present size
 * and copies it there, and end_if_over drops it when its time has come. Nothing of the drawing is
 * kept between calls, so the word has to be drawn again after the window's surface is repainted.
 */
#include "hosts/window/fullscreen_word.h"

#include <cstddef>
#include <cstdint>

#include "hosts/window/fullscreen_word_layout.h"
#include "services/base/cp437.h"
#include "services/screen/display.h"

namespace svc::host {
namespace {

constexpr std::size_t word_colour = 15;  // white, as the programs' brightest text

// The rows in the font's glyphs, white on black, as a surface of the box's size.
SDL_Surface* rendered(const WordLayout& layout) {
  // The caller owns the returned surface and frees it; null when SDL cannot create it.
  SDL_Surface* text =
      SDL_CreateRGBSurfaceWithFormat(0, layout.box.width, layout.box.height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!text) return nullptr;
  SDL_FillRect(text, nullptr, SDL_MapRGB(text->format, 0, 0, 0));
  const std::uint32_t rgb = palette[word_colour];
  const Uint32 white =
      SDL_MapRGB(text->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  const int cell = 8 * layout.scale;
  for (std::size_t r = 0; r < layout.lines.size(); ++r) {
    // At scale 2 a cell is 16 pixels, so the second row starts 16 pixels plus the gap below the
    // first.
    const int top = word_padding + static_cast<int>(r) * (cell + word_line_gap);
    const std::string& line = layout.lines[r];
    for (std::size_t column = 0; column < line.size(); ++column) {
      // The cast keeps codes from 128 up, such as umlauts, from becoming a negative index where
      // char is signed.
      const std::uint8_t* glyph = &font8x8[static_cast<std::uint8_t>(line[column]) * 8];
      const int left = word_padding + static_cast<int>(column) * cell;
      for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
          // The highest bit is the glyph's leftmost pixel.
          if (!(glyph[gy] & (0x80 >> gx))) continue;
          SDL_Rect dot{left + gx * layout.scale, top + gy * layout.scale, layout.scale, layout.scale};
          SDL_FillRect(text, &dot, white);
        }
    }
  }
  return text;
}

}  // namespace

void FullscreenWord::show(std::string_view message, Clock::time_point until) {
  // One byte a character from here on, which the layout's column counts and the glyph lookup both
  // need.
  word_ = utf8_to_cp437(message);
  until_ = until;
}

bool FullscreenWord::draw(SDL_Window* window, const Area& picture) const {
  if (!until_) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return false;
  const WordLayout layout = lay_out_word(surface->w, surface->h, picture, word_);
  if (layout.box.width <= 0 || layout.box.height <= 0) return false;
  SDL_Surface* text = rendered(layout);
  if (!text) return false;
  SDL_Rect where{layout.box.x, layout.box.y, layout.box.width, layout.box.height};
  const bool drawn = SDL_BlitSurface(text, nullptr, surface, &where) == 0;
  SDL_FreeSurface(text);
  // The blit has clipped the rectangle to the surface, so just the part really drawn is sent.
  if (drawn) SDL_UpdateWindowSurfaceRects(window, &where, 1);
  return drawn;
}

bool FullscreenWord::end_if_over(Clock::time_point now) {
  if (!until_ || now < *until_) return false;
  until_.reset();
  word_.clear();
  return true;
}

}  // namespace svc::host
