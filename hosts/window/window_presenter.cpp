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
  // Where each run of window columns that show one screen pixel alone ends.
  column_run_ends_.assign(columns_.first.size(), 0);
  for (std::size_t j = columns_.first.size(); j-- > 0;) {
    const bool runs_on = j + 1 < columns_.first.size() && !columns_.share[j + 1] &&
                         columns_.first[j + 1] == columns_.first[j];
    column_run_ends_[j] = runs_on ? column_run_ends_[j + 1] : static_cast<int>(j + 1);
  }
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
  // A row alike the one scaled last, in the screen pixels these columns
  // show, is that one scaled: the row before is not asked for again.
  ScaledRow& last = scaled_[next_scaled_ ^ 1];
  if (last.y >= 0 && same_screen_rows(last.y, y, columns)) {
    last.y = y;
    return last.pixels.data();
  }
  ScaledRow& row = scaled_[next_scaled_];
  next_scaled_ ^= 1;
  row.y = y;
  row.pixels.resize(static_cast<std::size_t>(area_.width));
  const std::uint8_t* source = screen_row(y);
  for (int x = columns.from; x < columns.to;) {
    const auto j = static_cast<std::size_t>(x);
    const std::uint32_t a = colours_[source[columns_.first[j]] & 15];
    if (columns_.share[j]) {
      row.pixels[j] = blend(a, colours_[source[columns_.second[j]] & 15], columns_.share[j]);
      ++x;
      continue;
    }
    const int end = std::min(column_run_ends_[j], columns.to);
    std::fill(row.pixels.begin() + x, row.pixels.begin() + end, a);
    x = end;
  }
  return row.pixels.data();
}

const std::uint8_t* Presenter::screen_row(int y) const {
  return source_.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(source_.width);
}

// Whether two screen rows are alike in the pixels that the columns show.
bool Presenter::same_screen_rows(int a, int b, Span columns) const {
  if (a == b) return true;
  const auto from = static_cast<std::size_t>(columns.from), last = static_cast<std::size_t>(columns.to - 1);
  const std::size_t x0 = std::min(columns_.first[from], columns_.second[from]);
  const std::size_t x1 = std::max(columns_.first[last], columns_.second[last]);
  return std::memcmp(screen_row(a) + x0, screen_row(b) + x0, x1 - x0 + 1) == 0;
}

// The area's rows and columns, each window row from its one or two screen
// rows (also one beyond a box's edge, which a row at the edge blends in).
void Presenter::draw_rows(SDL_Surface* target, Span rows, Span columns) {
  if (columns.to <= columns.from) return;
  const auto count = static_cast<std::size_t>(columns.to - columns.from);
  for (ScaledRow& row : scaled_) row.y = -1;  // scaled for another box's columns
  for (int r = rows.from; r < rows.to; ++r) {
    const auto j = static_cast<std::size_t>(r);
    std::uint32_t* out = surface_row(target, area_.y + r) + area_.x + columns.from;
    const std::uint32_t* a = scaled_row(static_cast<int>(rows_.first[j]), columns) + columns.from;
    const std::uint32_t share = rows_.share[j];
    if (!share || same_screen_rows(rows_.first[j], rows_.second[j], columns)) {
      std::memcpy(out, a, count * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* b = scaled_row(static_cast<int>(rows_.second[j]), columns) + columns.from;
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
      std::uint64_t two_a, two_b;
      std::memcpy(&two_a, a + i, sizeof two_a);
      std::memcpy(&two_b, b + i, sizeof two_b);
      const std::uint64_t mixed = blend_pair(two_a, two_b, share);
      std::memcpy(out + i, &mixed, sizeof mixed);
    }
    if (i < count) out[i] = blend(a[i], b[i], share);
  }
}

namespace {

// A part is kept apart while it is this small and there are few such.
constexpr std::size_t most_recent_parts = 8;
constexpr std::size_t most_recent_part_pixels = 1024;

std::size_t pixels_of(const Box& box) {
  return static_cast<std::size_t>(box.x1 - box.x0 + 1) * static_cast<std::size_t>(box.y1 - box.y0 + 1);
}

std::size_t offset_of(PictureView image, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
}

}  // namespace

Presenter::RecentPart* Presenter::recent_part(const Box& box) {
  for (RecentPart& recent : recent_)
    if (recent.box == box) return &recent;
  return nullptr;
}

void Presenter::refresh_recent(PictureView image, const Box& part) {
  for (const RecentPart& recent : recent_) {
    const Box& r = recent.box;
    const int x0 = std::max(r.x0, part.x0), x1 = std::min(r.x1, part.x1);
    const int y0 = std::max(r.y0, part.y0), y1 = std::min(r.y1, part.y1);
    const auto pitch = static_cast<std::size_t>(r.x1 - r.x0 + 1);
    for (int y = y0; x0 <= x1 && y <= y1; ++y)
      std::memcpy(recent_pixels_.data() + recent.at + static_cast<std::size_t>(y - r.y0) * pitch +
                      static_cast<std::size_t>(x0 - r.x0),
                  image.pixels + offset_of(image, x0, y), static_cast<std::size_t>(x1 - x0 + 1));
  }
}

void Presenter::settle_recent(const Box& within) {
  for (const RecentPart& recent : recent_) {
    const Box& r = recent.box;
    if (r.x1 < within.x0 || r.x0 > within.x1 || r.y1 < within.y0 || r.y0 > within.y1) continue;
    const auto pitch = static_cast<std::size_t>(r.x1 - r.x0 + 1);
    for (int y = r.y0; y <= r.y1; ++y)
      std::memcpy(shown_.pixels.data() + offset_of(shown_, r.x0, y),
                  recent_pixels_.data() + recent.at + static_cast<std::size_t>(y - r.y0) * pitch, pitch);
  }
}

void Presenter::forget_recent() {
  settle_recent({0, shown_.width - 1, 0, shown_.height - 1});
  recent_.clear();
  recent_pixels_.clear();
}

// The part drawn least lately.
void Presenter::forget_oldest_recent() {
  const RecentPart oldest = recent_.front();
  settle_recent(oldest.box);  // the others it overlaps hold the same pixels there
  const std::size_t length = pixels_of(oldest.box);
  recent_pixels_.erase(recent_pixels_.begin() + static_cast<std::ptrdiff_t>(oldest.at),
                       recent_pixels_.begin() + static_cast<std::ptrdiff_t>(oldest.at + length));
  recent_.erase(recent_.begin());
  for (RecentPart& recent : recent_)
    if (recent.at > oldest.at) recent.at -= length;
}

void Presenter::compare_part(PictureView image, const Box& part, std::vector<Box>& boxes) {
  if (RecentPart* recent = recent_part(part)) {
    const std::vector<Box> changed =
        changed_boxes(recent_pixels_.data() + recent->at, static_cast<std::size_t>(part.x1 - part.x0 + 1),
                      image.pixels + offset_of(image, part.x0, part.y0), static_cast<std::size_t>(image.width), part);
    boxes.insert(boxes.end(), changed.begin(), changed.end());
    refresh_recent(image, part);
    std::rotate(recent, recent + 1, recent_.data() + recent_.size());  // the last to go
    return;
  }
  // A part not drawn lately: compared with the picture kept, brought up to
  // date there first, and kept apart from now on if it is small.
  settle_recent(part);
  const std::vector<Box> changed = changed_boxes(shown_, image, part);
  keep_boxes(shown_, image, changed);
  boxes.insert(boxes.end(), changed.begin(), changed.end());
  refresh_recent(image, part);
  if (pixels_of(part) > most_recent_part_pixels) return;
  if (recent_.size() == most_recent_parts) forget_oldest_recent();
  recent_.push_back({part, recent_pixels_.size()});
  recent_pixels_.resize(recent_pixels_.size() + pixels_of(part));
  refresh_recent(image, part);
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
    recent_.clear();
    recent_pixels_.clear();
    boxes = {{0, image.width - 1, 0, image.height - 1}};
  } else if (changed_area.whole) {
    forget_recent();
    boxes = changed_boxes(shown_, image, changed_area);
    keep_boxes(shown_, image, boxes);
  } else {
    for_each_box(changed_area, [&](const Box& part) { compare_part(image, part, boxes); });
    join_when_many(boxes);
  }
  if (boxes.empty()) return Shown::unchanged;
  source_ = image;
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
