/*
 * Draws a palette picture into the window's SDL surface and redraws only what changed since the
 * last one. show compares the new picture with the copy in shown_; a new surface or size makes fit
 * rebuild the colours, the layout and the axis maps, otherwise the work shrinks to the box of
 * differing pixels. Scaling takes two passes: scale_rows stretches picture rows sideways into
 * scaled_rows_, then draw_rows blends those into window rows. scaled_rows_ lives on between calls,
 * so an unchanged neighbour row is still there to blend with.
 */
#include "services/host/window_presenter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace svc::host {
namespace {

// The rows and columns [from, to) of the surface, of the area's `span`.
Span clipped(Span span, int offset, int length) {
  // With offset -10 and length 100, a span 0..120 becomes 10..110, which is 0..100 on the surface.
  span.from = std::max(span.from, -offset);
  span.to = std::min(span.to, length - offset);
  // An empty span must not keep to below from: draw_rows turns the difference into an unsigned
  // count.
  if (span.from >= span.to) span = {};
  return span;
}

// The pitch is in bytes and can exceed four times the width, so the row is found before the cast
// to pixels.
std::uint32_t* surface_row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// The first and last differing rows and columns of two pictures of one size;
// false when they are alike.
bool differing_box(const IndexedImage& a, const IndexedImage& b, int& x0, int& x1, int& y0, int& y1) {
  const auto width = static_cast<std::size_t>(a.width);
  y0 = -1;
  for (int y = 0; y < a.height; ++y) {
    const std::uint8_t* p = a.pixels.data() + static_cast<std::size_t>(y) * width;
    const std::uint8_t* q = b.pixels.data() + static_cast<std::size_t>(y) * width;
    if (std::memcmp(p, q, width) == 0) continue;
    // The box starts inside out, so the first differing row sets both sides through min and max.
    if (y0 < 0) {
      y0 = y;
      x0 = a.width;
      x1 = -1;
    }
    y1 = y;
    // memcmp found a difference in this row, so both scans stop inside it without a bounds check.
    int left = 0, right = a.width - 1;
    while (p[left] == q[left]) ++left;
    while (p[right] == q[right]) --right;
    x0 = std::min(x0, left);
    x1 = std::max(x1, right);
  }
  return y0 >= 0;
}

}  // namespace

Presenter::Presenter(SDL_Window* window, Scaling scaling) : window_(window), scaling_(scaling) {}

// Only the shadow is freed here; the window surface belongs to SDL and goes with its window.
Presenter::~Presenter() {
  if (shadow_) SDL_FreeSurface(shadow_);
}

bool Presenter::fit(SDL_Surface* surface, const IndexedImage& image) {
  surface_ = surface;
  surface_width_ = surface->w;
  surface_height_ = surface->h;
  if (shadow_) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  // The usual desktop is 32-bit; anything else gets its pixels converted from a 32-bit copy.
  if (surface->format->BytesPerPixel != 4) {
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!shadow_) return false;
  }
  const SDL_PixelFormat* format = (shadow_ ? shadow_ : surface)->format;
  // Mapped for the surface that is drawn to, so the later passes can store the values directly. An
  // entry 0x123456 gives red 0x12, green 0x34 and blue 0x56.
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const std::uint32_t rgb = palette[i];
    colours_[i] = SDL_MapRGB(format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                             static_cast<Uint8>(rgb));
  }
  area_ = screen_area(surface->w, surface->h, image.width, image.height, scaling_);
  if (area_.width <= 0 || area_.height <= 0) return false;
  const Filter filter = scaling_ == Scaling::nearest ? Filter::nearest : Filter::sharp;
  columns_ = map_axis(image.width, area_.width, filter);
  rows_ = map_axis(image.height, area_.height, filter);
  // One row per picture row, already as wide as the area: 200 picture rows in an area 960 wide
  // need 192000 entries.
  scaled_rows_.assign(static_cast<std::size_t>(image.height) * static_cast<std::size_t>(area_.width), 0);
  return true;
}

// Screen rows first_row..last_row, scaled across the area's columns.
void Presenter::scale_rows(const IndexedImage& image, int first_row, int last_row, Span columns) {
  const auto width = static_cast<std::size_t>(area_.width);
  for (int y = first_row; y <= last_row; ++y) {
    const std::uint8_t* source = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    std::uint32_t* row = scaled_rows_.data() + static_cast<std::size_t>(y) * width;
    for (int x = columns.from; x < columns.to; ++x) {
      const auto j = static_cast<std::size_t>(x);
      // The mask keeps the index within 0 to 15 whatever the picture holds.
      const std::uint32_t a = colours_[source[columns_.first[j]] & 15];
      // A share of 0 takes the first pixel alone, with no blending.
      row[j] = columns_.share[j] ? blend(a, colours_[source[columns_.second[j]] & 15], columns_.share[j]) : a;
    }
  }
}

// The area's rows and columns, each window row from its one or two scaled screen rows.
void Presenter::draw_rows(SDL_Surface* target, Span rows, Span columns) {
  const auto width = static_cast<std::size_t>(area_.width);
  const auto count = static_cast<std::size_t>(columns.to - columns.from);
  for (int r = rows.from; r < rows.to; ++r) {
    const auto j = static_cast<std::size_t>(r);
    std::uint32_t* out = surface_row(target, area_.y + r) + area_.x + columns.from;
    const std::uint32_t* a = scaled_rows_.data() + rows_.first[j] * width + columns.from;
    const std::uint32_t share = rows_.share[j];
    // No share of a second row: the scaled row is copied as it is.
    if (!share) {
      std::memcpy(out, a, count * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* b = scaled_rows_.data() + rows_.second[j] * width + columns.from;
    for (std::size_t i = 0; i < count; ++i) out[i] = blend(a[i], b[i], share);
  }
}

bool Presenter::show(const IndexedImage& image) {
  // Asked for on every call, because SDL replaces the surface when the window is resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  // The sizes are compared as well as the pointer, since a new surface can lie at the old one's
  // address.
  const bool whole = whole_ || surface != surface_ || image.width != shown_.width || image.height != shown_.height ||
                     surface->w != surface_width_ || surface->h != surface_height_;
  int x0 = 0, x1 = image.width - 1, y0 = 0, y1 = image.height - 1;
  if (whole) {
    if (!fit(surface, image)) return false;
  } else if (!differing_box(image, shown_, x0, x1, y0, y1)) {
    return false;
  }
  SDL_Surface* target = shadow_ ? shadow_ : surface;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  // The black around the area is painted only here; partial draws leave it untouched.
  if (whole) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  const Span columns = window_span(columns_, x0, x1);
  const Span rows = window_span(rows_, y0, y1);
  scale_rows(image, y0, y1, columns);
  const Span shown_columns = clipped(columns, area_.x, target->w);
  const Span shown_rows = clipped(rows, area_.y, target->h);
  draw_rows(target, shown_rows, shown_columns);
  // Unlocked before the blit below, which SDL refuses on a locked surface.
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  // From area to window coordinates: an area at x 40 with columns 10..25 gives x 50 and width 15.
  SDL_Rect changed{area_.x + shown_columns.from, area_.y + shown_rows.from, shown_columns.to - shown_columns.from,
                   shown_rows.to - shown_rows.from};
  if (shadow_) SDL_BlitSurface(shadow_, whole ? nullptr : &changed, surface, whole ? nullptr : &changed);
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else if (changed.w > 0 && changed.h > 0)
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  // The picture just drawn becomes the one the next call compares with.
  shown_.width = image.width;
  shown_.height = image.height;
  shown_.pixels.assign(image.pixels.begin(), image.pixels.end());
  whole_ = false;
  return true;
}

}  // namespace svc::host
