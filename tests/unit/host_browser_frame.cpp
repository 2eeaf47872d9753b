// What of a new picture the page's canvas gets: the boxes that changed, in
// the PC's colours, one after another.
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

// The page gets what changed in the area drawn on; the whole picture when
// it has a new size, nothing when it is the same.
TEST(BrowserFrame, TheStripsAreTheBoxesThatChanged) {
  struct Case {
    const char* name;
    IndexedImage before, now;
    ScreenArea drawn;
    std::vector<std::int32_t> boxes;
  };
  const ScreenArea all{true};
  const Case cases[] = {
      {"the same picture", picture(320, 200, {{5, 5}}), picture(320, 200, {{5, 5}}), all, {}},
      {"one pixel", picture(320, 200), picture(320, 200, {{7, 9}}), {false, 7, 9, 7, 9}, {7, 9, 1, 1}},
      {"one pixel gone", picture(320, 200, {{319, 199}}), picture(320, 200), all, {319, 199, 1, 1}},
      {"two corners", picture(320, 200, {{0, 199}}), picture(320, 200, {{319, 0}}), all,
       {319, 0, 1, 1, 0, 199, 1, 1}},
      {"drawn on with nothing changed", picture(320, 200), picture(320, 200), {false, 0, 0, 100, 100}, {}},
      {"the first picture", IndexedImage{}, picture(640, 200), {}, {0, 0, 640, 200}},
      {"text screen to graphics", picture(640, 200), picture(320, 200), {}, {0, 0, 320, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strips strips;
    strips_of(c.now, changed_boxes(c.before, c.now, c.drawn), strips);
    EXPECT_EQ(strips.boxes, c.boxes);
    EXPECT_EQ(strips.rgba.size(), [&] {
      std::size_t pixels = 0;
      for (std::size_t i = 0; i + 3 < c.boxes.size(); i += 4) pixels += static_cast<std::size_t>(c.boxes[i + 2] * c.boxes[i + 3]);
      return pixels * 4;
    }());
  }
}

TEST(BrowserFrame, StripsInRgbaOneAfterAnother) {
  IndexedImage image = picture(4, 3);
  image.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15};
  Strips strips;
  strips_of(image, {{2, 3, 1, 2}, {0, 0, 0, 0}}, strips);
  const std::vector<std::uint8_t> expected = {0xAA, 0x55, 0x00, 0xFF, 0xAA, 0xAA, 0xAA, 0xFF,   // 6 brown, 7 light grey
                                              0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,   // 14 yellow, 15 white
                                              0x00, 0x00, 0x00, 0xFF};                          // 0 black
  EXPECT_EQ(strips.boxes, (std::vector<std::int32_t>{2, 1, 2, 2, 0, 0, 1, 1}));
  EXPECT_EQ(strips.rgba, expected);
}

}  // namespace
}  // namespace svc::host
