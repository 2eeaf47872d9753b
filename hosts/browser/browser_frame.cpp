/*
 * Copies the given boxes of an indexed picture into one run of RGBA bytes, with each box's
 * position and size alongside so that the run can be split again.
 */
#include "hosts/browser/browser_frame.h"

#include <cstddef>

namespace svc::host {

void strips_of(const IndexedImage& picture, const std::vector<Box>& boxes, Strips& strips) {
  strips.boxes.clear();
  std::size_t pixels = 0;
  // Corners are inclusive, hence the + 1: x0 = 8 to x1 = 15 is 8 pixels wide. The sum must match
  // the loops below, which write by index without growing rgba.
  for (const Box& box : boxes) pixels += static_cast<std::size_t>(box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
  strips.rgba.resize(pixels * 4);
  std::size_t at = 0;
  for (const Box& box : boxes) {
    strips.boxes.insert(strips.boxes.end(), {box.x0, box.y0, box.x1 - box.x0 + 1, box.y1 - box.y0 + 1});
    for (int y = box.y0; y <= box.y1; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
      for (int x = box.x0; x <= box.x1; ++x) {
        const std::uint32_t colour = palette[picture.pixels[row + static_cast<std::size_t>(x)] & 15];
        strips.rgba[at++] = static_cast<std::uint8_t>(colour >> 16);
        strips.rgba[at++] = static_cast<std::uint8_t>(colour >> 8);
        strips.rgba[at++] = static_cast<std::uint8_t>(colour);
        strips.rgba[at++] = 0xFF;
      }
    }
  }
}

}  // namespace svc::host
