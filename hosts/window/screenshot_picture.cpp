/*
 * Enlarges an indexed screen into blocks of whole pixels, copying the colour indices unchanged so
 * that no blended colours arise. The block size depends on the screen's width alone; each source
 * row is widened once, then duplicated downward.
 */
#include "hosts/window/screenshot_picture.h"

#include <algorithm>
#include <cstddef>

namespace svc::host {
namespace {

constexpr ScreenshotBlock graphics_block{5, 6};
constexpr int graphics_width = 320;

}  // namespace

ScreenshotBlock screenshot_block(const IndexedImage& screen) {
  if (screen.width <= graphics_width) return graphics_block;
  return {graphics_block.width, graphics_block.height * 2};
}

IndexedImage screenshot_picture(const IndexedImage& screen) {
  const ScreenshotBlock block = screenshot_block(screen);
  IndexedImage picture;
  // The loops below trust the dimensions: with fewer pixels than width times height they would
  // read past the end, so a mismatch returns the default image.
  if (screen.width <= 0 || screen.height <= 0 ||
      screen.pixels.size() != static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height))
    return picture;
  picture.width = screen.width * block.width;
  picture.height = screen.height * block.height;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  const auto picture_width = static_cast<std::size_t>(picture.width);
  for (int y = 0; y < screen.height; ++y) {
    // One row of blocks, then the same row again down the block's height.
    std::uint8_t* first = picture.pixels.data() + static_cast<std::size_t>(y * block.height) * picture_width;
    const std::uint8_t* source =
        screen.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width);
    for (int x = 0; x < screen.width; ++x)
      std::fill_n(first + static_cast<std::size_t>(x * block.width), block.width, source[x]);
    // Starts at 1 because row 0 is the one being copied; source and target therefore never
    // overlap, as copy_n requires.
    for (int r = 1; r < block.height; ++r)
      std::copy_n(first, picture_width, first + static_cast<std::size_t>(r) * picture_width);
  }
  return picture;
}

}  // namespace svc::host
