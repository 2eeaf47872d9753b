// Where the fullscreen window shows the word for a saved file: in the black
// margin beside or below the 4:3 picture, as large as fits, wrapped at blanks
// and after "/" and "-"; without a margin, in a band over the window's lower
// edge.
#include <gtest/gtest.h>

#include <string>

#include "hosts/window/fullscreen_word_layout.h"

namespace svc::host {
namespace {

const std::string screenshot_word = "Bildschirmfoto gespeichert: Bilder/orvelant-20261225-101500.png";

// The rows read as the word again: a row that ends after "/" or "-" goes on
// directly, any other with a blank.
std::string rejoined(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) {
    if (!text.empty() && text.back() != '/' && text.back() != '-') text += ' ';
    text += row;
  }
  return text;
}

bool overlaps(const Area& a, const Area& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(FullscreenWordLayout, GoesIntoTheMarginAsLargeAsItFitsElseIntoABandOverTheEdge) {
  const struct {
    int width, height;
    int scale;
    bool over_picture;
    std::size_t rows;
  } cases[] = {
      {1920, 1080, 2, false, 6},  // 16:9: margins of 240 beside the picture
      {1280, 1024, 2, false, 1},  // 5:4: margins of 32 below and above it
      {1366, 768, 1, false, 4},   // a laptop: margins of 171 beside it
      {2560, 1080, 3, false, 4},  // very wide: margins of 560
      {1024, 768, 3, true, 2},    // 4:3: no margin at all
      {640, 480, 2, true, 2},     // three rows at most over the picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const Area picture = screen_area(c.width, c.height, 320, 200, Scaling::aspect);
    const WordLayout layout = lay_out_word(c.width, c.height, picture, screenshot_word);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.over_picture, c.over_picture);
    EXPECT_EQ(layout.lines.size(), c.rows);
    EXPECT_EQ(rejoined(layout.lines), screenshot_word);
    // Inside the window, and off the picture unless it is the band.
    const Area& box = layout.box;
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.width, c.width);
    EXPECT_EQ(box.y + box.height, c.height);  // at the lower end
    EXPECT_EQ(overlaps(box, picture), c.over_picture);
    // Every row fits the box with its padding.
    for (const auto& line : layout.lines)
      EXPECT_LE(static_cast<int>(line.size()) * 8 * layout.scale + 2 * word_padding, box.width) << line;
    const int rows = static_cast<int>(layout.lines.size());
    EXPECT_LE(rows * 8 * layout.scale + (rows - 1) * word_line_gap + 2 * word_padding, box.height);
  }
}

TEST(FullscreenWordLayout, NothingWhereNotEvenOneRowFits) {
  // A window too small for a row of the word's longest piece, and an empty word.
  EXPECT_EQ(lay_out_word(100, 60, {0, 0, 80, 60}, screenshot_word).box.width, 0);
  EXPECT_EQ(lay_out_word(1920, 1080, {240, 0, 1440, 1080}, "").box.width, 0);
}

}  // namespace
}  // namespace svc::host
