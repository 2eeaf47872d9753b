// What the page's canvas needs of a new picture of the screen: only the
// boxes that changed since the picture it shows (a frame drawn anew around a
// flag is its four sides), in RGBA one after another.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/picture_changes.h"
#include "services/screen/display.h"

namespace svc::host {

struct Strips {
  std::vector<std::int32_t> boxes;  // x, y, width, height of each box
  std::vector<std::uint8_t> rgba;   // the boxes' pixels in the PC's colours, box by box, row by row
  bool empty() const { return boxes.empty(); }
};

// The boxes of the picture as strips for the page.
void strips_of(const IndexedImage& picture, const std::vector<Box>& boxes, Strips& strips);

}  // namespace svc::host
