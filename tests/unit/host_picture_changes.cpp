// The boxes a present sends: what changed between two pictures, in a few
// pieces, so a frame drawn anew around a flag costs its four sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "hosts/common/picture_changes.h"

namespace svc::host {
namespace {

IndexedImage blank() { return {320, 200, std::vector<std::uint8_t>(320 * 200, 0)}; }

void paint(IndexedImage& image, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) image.pixels[static_cast<std::size_t>(y * image.width + x)] = colour;
}

TEST(PictureChanges, AFrameIsItsFourSides) {
  const IndexedImage before = blank();
  IndexedImage after = before;
  // The outline of the main screen's flag frame: (18,15)-(102,66).
  paint(after, 18, 15, 102, 15, 15);
  paint(after, 18, 66, 102, 66, 15);
  paint(after, 18, 15, 18, 66, 15);
  paint(after, 102, 15, 102, 66, 15);
  EXPECT_EQ(changed_boxes(before, after),
            (std::vector<Box>{{18, 102, 15, 15}, {18, 18, 16, 65}, {102, 102, 16, 65}, {18, 102, 66, 66}}));
}

TEST(PictureChanges, Cases) {
  struct Case {
    const char* name;
    std::vector<std::array<int, 4>> painted;  // x0, y0, x1, y1
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{5, 7, 5, 7}}, {{5, 5, 7, 7}}},
      {"the whole screen", {{0, 0, 319, 199}}, {{0, 319, 0, 199}}},
      {"a few pixels apart: one piece", {{10, 3, 10, 3}, {18, 3, 18, 3}}, {{10, 18, 3, 3}}},
      {"further apart: two", {{10, 3, 10, 3}, {19, 3, 19, 3}}, {{10, 10, 3, 3}, {19, 19, 3, 3}}},
      {"rows apart: two boxes", {{0, 0, 9, 0}, {0, 2, 9, 2}}, {{0, 9, 0, 0}, {0, 9, 2, 2}}},
      // More than four pieces on a row make one piece across them.
      {"a dotted row", {{0, 9, 0, 9}, {20, 9, 20, 9}, {40, 9, 40, 9}, {60, 9, 60, 9}, {80, 9, 80, 9}}, {{0, 80, 9, 9}}},
  };
  for (const Case& c : cases) {
    const IndexedImage before = blank();
    IndexedImage after = before;
    Box around{320, -1, 200, -1};  // the part drawn on, which alone is compared the second time
    for (const auto& [x0, y0, x1, y1] : c.painted) {
      paint(after, x0, y0, x1, y1, 4);
      around = {std::min(around.x0, x0), std::max(around.x1, x1), std::min(around.y0, y0), std::max(around.y1, y1)};
    }
    EXPECT_EQ(changed_boxes(before, after), c.boxes) << c.name;
    EXPECT_EQ(changed_boxes(before, after, around), c.boxes) << c.name << ", within the part drawn on";
  }
}

// A host that keeps its last picture compares only the parts drawn on, with
// the screen itself, and keeps only the boxes that changed: what the parts
// leave out is taken to be as before (the screen tells every drawing).
TEST(PictureChanges, OnlyThePartsDrawnOnAreComparedAndKept) {
  IndexedImage kept = blank();
  IndexedImage screen = kept;
  paint(screen, 18, 15, 102, 66, 15);  // the frame's sides and, unnoticed, what they enclose
  ScreenArea outline;
  outline.add({false, 18, 15, 102, 15});
  outline.add({false, 18, 66, 102, 66});
  outline.add({false, 18, 15, 18, 66});
  outline.add({false, 102, 15, 102, 66});
  const std::vector<Box> boxes = changed_boxes(kept, screen, outline);
  EXPECT_EQ(boxes, (std::vector<Box>{{18, 102, 15, 15}, {18, 102, 66, 66}, {18, 18, 15, 66}, {102, 102, 15, 66}}));
  keep_boxes(kept, screen, boxes);
  EXPECT_EQ(changed_boxes(kept, screen, outline), std::vector<Box>{});
  EXPECT_EQ(changed_boxes(kept, screen), (std::vector<Box>{{19, 101, 16, 65}}));
}

// Where boxes would be many, one box around them all is sent.
TEST(PictureChanges, ScatteredChangesMakeOneBoundingBox) {
  const IndexedImage before = blank();
  IndexedImage after = before;
  for (int y = 10; y < 100; y += 5) paint(after, y, y, y, y, 9);
  EXPECT_EQ(changed_boxes(before, after), (std::vector<Box>{{10, 95, 10, 95}}));
}

}  // namespace
}  // namespace svc::host
