// What the page's canvas needs of a new picture of the screen: only the
// rectangle that changed since the picture it shows, in RGBA.
#pragma once

#include <cstdint>
#include <vector>

#include "services/screen/display.h"

namespace svc::host {

struct Region {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Region&) const = default;
};

// The smallest rectangle that holds every pixel in which the two pictures
// differ; all of `now` when their sizes differ (the canvas takes the new
// size), and empty when they are the same.
Region changed_region(const IndexedImage& before, const IndexedImage& now);

// The region of the picture in the PC's colours as RGBA bytes, row by row.
void region_rgba(const IndexedImage& picture, const Region& region, std::vector<std::uint8_t>& rgba);

}  // namespace svc::host
