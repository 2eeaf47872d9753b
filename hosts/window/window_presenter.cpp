#include "hosts/window/window_presenter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>


namespace svc::host {
namespace {

// The rows and columns [from, to) of the surface, of the area's `span`.
Span clipped(Span span, int offset, int length) {
  span.from = std::max(span.from, -offset);
  span.to = std::min(span.to, length - offset);
  if (span.from >= span.to) span = {};
  return span;
}

std::uint32_t* surface_row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

}  // namespace

Presenter::Presenter(SDL_Window* window, Scaling scaling) : window_(window), scaling_(scaling) {}

Presenter::~Presenter() {
  if (shadow_) SDL_FreeSurface(shadow_);
}

Presenter::Shown Presenter::fit(SDL_Surface* surface, PictureView image) {
  surface_ = surface;
  surface_width_ = surface->w;
  surface_height_ = surface->h;
  if (shadow_) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  // The usual desktop is 32-bit; anything else gets its pixels converted from a 32-bit copy.
  if (surface->format->BytesPerPixel != 4) {
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!shadow_) return Shown::failed;
  }
  const SDL_PixelFormat* format = (shadow_ ? shadow_ : surface)->format;
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const std::uint32_t rgb = palette[i];
    colours_[i] =
        SDL_MapRGB(format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  }
  area_ = screen_area(surface->w, surface->h, image.width, image.height, scaling_);
  if (area_.width <= 0 || area_.height <= 0) return Shown::unchanged;  // a window too small to show anything
  const Filter filter = scaling_ == Scaling::nearest ? Filter::nearest : Filter::sharp;
  columns_ = map_axis(image.width, area_.width, filter);
  rows_ = map_axis(image.height, area_.height, filter);
  return Shown::sent;
}

// Screen row y scaled across the columns of the area, from the two rows
// scaled last where it is one of them: a window row blends at most two
// neighbouring screen rows, and the rows go down in order.
const std::uint32_t* Presenter::scaled_row(int y, Span columns) {
  for (const ScaledRow& row : scaled_) {
    if (row.y == y) return row.pixels.data();
  }
  ScaledRow& row = scaled_[next_scaled_];
  next_scaled_ ^= 1;
  row.y = y;
  row.pixels.resize(static_cast<std::size_t>(area_.width));
  const std::uint8_t* source =
      shown_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(shown_.width);
  for (int x = columns.from; x < columns.to; ++x) {
    const auto j = static_cast<std::size_t>(x);
    const std::uint32_t a = colours_[source[columns_.first[j]] & 15];
    row.pixels[j] = columns_.share[j] ? blend(a, colours_[source[columns_.second[j]] & 15], columns_.share[j]) : a;
  }
  return row.pixels.data();
}

// The area's rows and columns, each window row from its one or two screen
// rows (also one beyond a box's edge, which a row at the edge blends in).
void Presenter::draw_rows(SDL_Surface* target, Span rows, Span columns) {
  const auto count = static_cast<std::size_t>(columns.to - columns.from);
  for (ScaledRow& row : scaled_) row.y = -1;  // scaled for another box's columns
  for (int r = rows.from; r < rows.to; ++r) {
    const auto j = static_cast<std::size_t>(r);
    std::uint32_t* out = surface_row(target, area_.y + r) + area_.x + columns.from;
    const std::uint32_t* a = scaled_row(static_cast<int>(rows_.first[j]), columns) + columns.from;
    const std::uint32_t share = rows_.share[j];
    if (!share) {
      std::memcpy(out, a, count * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* b = scaled_row(static_cast<int>(rows_.second[j]), columns) + columns.from;
    for (std::size_t i = 0; i < count; ++i) out[i] = blend(a[i], b[i], share);
  }
}

Presenter::Shown Presenter::show(PictureView image, const ScreenArea& changed_area) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return Shown::failed;
  const bool whole = whole_ || surface != surface_ || image.width != shown_.width || image.height != shown_.height ||
                     surface->w != surface_width_ || surface->h != surface_height_;
  std::vector<Box> boxes;
  if (whole) {
    if (const Shown fitted = fit(surface, image); fitted != Shown::sent) return fitted;
    keep_area(shown_, image, ScreenArea{true});
    boxes = {{0, image.width - 1, 0, image.height - 1}};
  } else {
    boxes = changed_boxes(shown_, image, changed_area);
    if (boxes.empty()) return Shown::unchanged;
    keep_boxes(shown_, image, boxes);
  }
  // From here on the kept picture is ahead of the window: a failure draws it whole the next time.
  whole_ = true;
  SDL_Surface* target = shadow_ ? shadow_ : surface;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return Shown::failed;
  if (whole) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  changed_.clear();
  for (const Box& box : boxes) {
    const Span columns = clipped(window_span(columns_, box.x0, box.x1), area_.x, target->w);
    const Span rows = clipped(window_span(rows_, box.y0, box.y1), area_.y, target->h);
    draw_rows(target, rows, columns);
    if (columns.to > columns.from && rows.to > rows.from)
      changed_.push_back({area_.x + columns.from, area_.y + rows.from, columns.to - columns.from, rows.to - rows.from});
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  if (shadow_ && whole) {
    SDL_BlitSurface(shadow_, nullptr, surface, nullptr);
  } else if (shadow_) {
    for (SDL_Rect rect : changed_) {
      SDL_Rect to = rect;
      SDL_BlitSurface(shadow_, &rect, surface, &to);
    }
  }
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else if (!changed_.empty())
    SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
  whole_ = false;
  return Shown::sent;
}

}  // namespace svc::host
