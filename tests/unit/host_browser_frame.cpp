// What of a new picture the page's canvas gets: the changed rectangle, in
// the PC's colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "hosts/browser/browser_frame.h"

namespace svc::host {
namespace {

// Builds a picture of colour 0 with the given (x, y) points in colour 15. Pixels lie row by row,
// so (7, 9) at width 320 is index 9 * 320 + 7 = 2887. Points must lie inside the picture, as the
// index is not checked.
IndexedImage picture(int width, int height, const std::vector<std::pair<int, int>>& lit = {}) {
  IndexedImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0)};
  for (const auto& [x, y] : lit) image.pixels[static_cast<std::size_t>(y * width + x)] = 15;
  return image;
}

TEST(BrowserFrame, ChangedRegionIsTheSmallestRectangleAroundTheChanges) {
  struct Case {
    const char* name;
    IndexedImage before, now;
    Region region;
  };
  // Regions are x, y, width and height with both edges counted: x from 18 to 102 gives 85, y from
  // 15 to 66 gives 52. A pixel that went out counts like one that came on. When the size differs,
  // the whole new picture is the region, even if all its pixels are 0.
  const Case cases[] = {
      {"the same picture", picture(320, 200, {{5, 5}}), picture(320, 200, {{5, 5}}), {}},
      {"one pixel", picture(320, 200), picture(320, 200, {{7, 9}}), {7, 9, 1, 1}},
      {"one pixel gone", picture(320, 200, {{319, 199}}), picture(320, 200), {319, 199, 1, 1}},
      {"two corners", picture(320, 200, {{0, 199}}), picture(320, 200, {{319, 0}}), {0, 0, 320, 200}},
      {"a box outline", picture(320, 200), picture(320, 200, {{18, 15}, {102, 15}, {18, 66}, {60, 40}}),
       {18, 15, 85, 52}},
      {"the first picture", IndexedImage{}, picture(640, 200), {0, 0, 640, 200}},
      {"text screen to graphics", picture(640, 200), picture(320, 200), {0, 0, 320, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(changed_region(c.before, c.now), c.region);
  }
}

TEST(BrowserFrame, RegionInRgba) {
  IndexedImage image = picture(4, 3);
  // The region starts at column 2 of row 1 and takes indexes 6 and 7, then 10 and 11, which hold
  // colours 14 and 15. The rows follow each other without a gap, four bytes a pixel.
  image.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15};
  std::vector<std::uint8_t> rgba;
  region_rgba(image, {2, 1, 2, 2}, rgba);
  const std::vector<std::uint8_t> expected = {0xAA, 0x55, 0x00, 0xFF, 0xAA, 0xAA, 0xAA, 0xFF,   // 6 brown, 7 light grey
                                              0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // 14 yellow, 15 white
  EXPECT_EQ(rgba, expected);
}

}  // namespace
}  // namespace svc::host
