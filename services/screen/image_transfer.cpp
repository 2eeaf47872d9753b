// get_image and put_image: rectangles of the active page to and from image
// arrays in the four-plane layout of formats/image_array.h.
#include <algorithm>
#include <array>
#include <utility>

#include "formats/image_array.h"
#include "services/screen.h"
#include "services/screen/display.h"
#include "services/screen/screen_internal.h"

namespace svc {

using namespace screen_detail;

namespace {

// Each image bit meets the screen bit of the same plane; since the planes
// are the bits of the colour number, that is the same operation on colours.
std::uint8_t combine(std::uint8_t screen, std::uint8_t image, int mode) {
  switch (mode) {
    case image_or: return static_cast<std::uint8_t>(screen | image);
    case image_and: return static_cast<std::uint8_t>(screen & image);
    case image_inverted: return static_cast<std::uint8_t>(~image & 0x0F);
    case image_replace: return image;
    default: return static_cast<std::uint8_t>(screen ^ image);  // image_xor
  }
}

}  // namespace

void get_image(double x1, double y1, double x2, double y2, std::span<std::int16_t> array) {
  Display& d = graphics_display();
  int left = round_coordinate(x1), top = round_coordinate(y1);
  int right = round_coordinate(x2), bottom = round_coordinate(y2);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!on_screen(left, top) || !on_screen(right, bottom)) illegal_call();
  auto width = static_cast<std::size_t>(right - left + 1), height = static_cast<std::size_t>(bottom - top + 1);
  if (array.size() * 2 < formats::image_array_bytes(width, height)) illegal_call();

  const Page& page = active_page(d);
  formats::set_image_size(array, {width, height});
  for (std::size_t r = 0; r < height; ++r) {
    const std::uint8_t* row = &page[static_cast<std::size_t>(top) * screen_width + r * screen_width +
                                    static_cast<std::size_t>(left)];
    formats::pack_row(std::span<const std::uint8_t>(row, width), r, array);
  }
}

void put_image(double x, double y, std::span<const std::int16_t> array, double mode) {
  Display& d = graphics_display();
  int how = checked_argument(mode, image_or, image_xor);
  int left = round_coordinate(x), top = round_coordinate(y);
  auto size = formats::image_size(array);
  if (!size) illegal_call();
  // Never read past the array, whatever its first two elements claim.
  if (array.size() * 2 < formats::image_array_bytes(size->width, size->height)) illegal_call();
  if (left < 0 || top < 0 || static_cast<std::size_t>(left) + size->width > screen_width ||
      static_cast<std::size_t>(top) + size->height > screen_height)
    illegal_call();

  Page& page = active_page(d);
  std::array<std::uint8_t, screen_width> colours{};
  std::span<std::uint8_t> row_colours(colours.data(), size->width);
  for (std::size_t r = 0; r < size->height; ++r) {
    formats::unpack_row(array, r, row_colours);
    std::uint8_t* row = &page[(static_cast<std::size_t>(top) + r) * screen_width + static_cast<std::size_t>(left)];
    for (std::size_t i = 0; i < size->width; ++i) row[i] = combine(row[i], row_colours[i], how);
  }
  drawn(d, left, top, left + static_cast<int>(size->width) - 1, top + static_cast<int>(size->height) - 1);
}

}  // namespace svc
