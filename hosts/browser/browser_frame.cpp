/*
 * Finds the part of the screen that must be redrawn and turns it into bytes for a canvas.
 * changed_region compares two indexed pictures row by row, and region_rgba then walks the
 * rectangle it found, looking each pixel up in the palette. Neither keeps state between calls.
 */
#include "hosts/browser/browser_frame.h"

#include <algorithm>
#include <cstddef>

namespace svc::host {

Region changed_region(const IndexedImage& before, const IndexedImage& now) {
  if (before.width != now.width || before.height != now.height || before.pixels.size() != now.pixels.size())
    return {0, 0, now.width, now.height};
  int left = now.width, right = -1, top = now.height, bottom = -1;
  for (int y = 0; y < now.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(now.width);
    const auto* old_row = before.pixels.data() + row;
    const auto* new_row = now.pixels.data() + row;
    if (std::equal(new_row, new_row + now.width, old_row)) continue;
    top = std::min(top, y);
    bottom = y;
    // The row is known to differ somewhere, so both scans stop inside it without a bounds check.
    int x = 0;
    while (new_row[x] == old_row[x]) ++x;
    left = std::min(left, x);
    x = now.width - 1;
    while (new_row[x] == old_row[x]) --x;
    right = std::max(right, x);
  }
  if (bottom < 0) return {};
  // The edges are inclusive, hence the + 1: differences at (3,2) and (7,5) give {3, 2, 5, 4}.
  return {left, top, right - left + 1, bottom - top + 1};
}

void region_rgba(const IndexedImage& picture, const Region& region, std::vector<std::uint8_t>& rgba) {
  rgba.resize(static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height) * 4);
  std::size_t at = 0;
  for (int y = region.y; y < region.y + region.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
    for (int x = region.x; x < region.x + region.width; ++x) {
      // The mask keeps the palette index within 0 to 15.
      const std::uint32_t colour = palette[picture.pixels[row + static_cast<std::size_t>(x)] & 15];
      rgba[at++] = static_cast<std::uint8_t>(colour >> 16);
      rgba[at++] = static_cast<std::uint8_t>(colour >> 8);
      rgba[at++] = static_cast<std::uint8_t>(colour);
      rgba[at++] = 0xFF;
    }
  }
}

}  // namespace svc::host
