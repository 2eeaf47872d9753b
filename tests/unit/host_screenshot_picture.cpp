// The picture F12 saves: every screen pixel an even block, the whole exactly
// 4:3, for the graphics screen and the text screen alike.
#include <gtest/gtest.h>

#include <cstddef>

#include "hosts/window/screenshot_picture.h"

namespace svc::host {
namespace {

// A screen whose every pixel has a colour of its own place.
IndexedImage patterned(int width, int height) {
  IndexedImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 3) % 16));
  return image;
}

TEST(ScreenshotPicture, EveryScreenPixelIsAnEvenBlockOfA4To3Picture) {
  const struct {
    int width, height, block_width, block_height, picture_width, picture_height;
  } cases[] = {
      {320, 200, 5, 6, 1600, 1200},   // graphics
      {640, 200, 5, 12, 3200, 2400},  // the text screen: pixels half as wide
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const IndexedImage screen = patterned(c.width, c.height);
    const IndexedImage picture = screenshot_picture(screen);
    ASSERT_EQ(picture.width, c.picture_width);
    ASSERT_EQ(picture.height, c.picture_height);
    EXPECT_EQ(picture.width * 3, picture.height * 4);
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const auto shown = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
        const auto screen_pixel =
            screen.pixels[static_cast<std::size_t>((y / c.block_height) * c.width + x / c.block_width)];
        if (shown != screen_pixel) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ScreenshotPicture, AScreenWithoutPixelsGivesNoPicture) {
  for (const IndexedImage& screen : {IndexedImage{}, IndexedImage{320, 200, {}}}) {
    const IndexedImage picture = screenshot_picture(screen);
    EXPECT_EQ(picture.width, 0);
    EXPECT_TRUE(picture.pixels.empty());
  }
}

}  // namespace
}  // namespace svc::host
