/*
 * Snapshots are turned into palette indices once, in read_png, and the other functions then
 * compare or list plain numbers. A failed read yields an empty Picture instead of an error, so
 * callers check the width where it matters. expect_matches_expected reports through gtest, and its
 * ASSERT lines leave only that function, not the test that called it.
 */
#include "pictures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "files.h"

namespace orvelant_test {
namespace {

// The position in the array is the index stored in a Picture, so the order matters: 0xAA5500 is 6
// and 0xFFFFFF is 15.
constexpr std::array<unsigned, 16> palette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace

int Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return -1;
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

Picture read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  // Size and pixels are set only after this has succeeded, so a file that breaks off midway gives
  // an empty picture too.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return picture;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.reserve(rgb.size() / 3);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const unsigned colour = unsigned{rgb[i]} << 16 | unsigned{rgb[i + 1]} << 8 | rgb[i + 2];
    int index = -1;
    for (int c = 0; c < 16; ++c)
      if (palette[static_cast<std::size_t>(c)] == colour) index = c;
    picture.pixels.push_back(index);
  }
  return picture;
}

// A pixel outside a picture reads as -1, so against an empty picture each palette-coloured pixel
// counts, up to 217 x 200 = 43400.
int differing_right_of_flags(const Picture& a, const Picture& b) {
  int differing = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 103; x < 320; ++x) differing += a.at(x, y) != b.at(x, y);
  return differing;
}

std::vector<int> cell_colours(const Picture& picture, int row, int column) {
  std::vector<int> colours;
  // Row 2, column 3 covers y 8 to 15 and x 16 to 23. A colour outside the palette is -1, which is
  // not 0, so it counts as lit and sorts first.
  for (int y = 8 * (row - 1); y < 8 * row; ++y)
    for (int x = 8 * (column - 1); x < 8 * column; ++x) {
      const int c = picture.at(x, y);
      if (c != 0 && std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
  std::sort(colours.begin(), colours.end());
  return colours;
}

void expect_matches_expected(const fs::path& produced, const std::string& expected_name) {
  const fs::path expected = fs::path(ORVELANT_EXPECTED_DIR) / expected_name;
  ASSERT_TRUE(fs::exists(produced)) << "nothing produced at " << produced;
  const char* update = std::getenv("ORVELANT_UPDATE_EXPECTED");
  // This comes before the check for the expected file, so that an update can also create one that
  // does not exist yet.
  if (update && std::string_view(update) == "1") {
    fs::copy_file(produced, expected, fs::copy_options::overwrite_existing);
    std::cout << "rewrote " << expected << '\n';
    return;
  }
  ASSERT_TRUE(fs::exists(expected)) << "no expected file " << expected
                                    << " (ORVELANT_UPDATE_EXPECTED=1 writes it; look at it before committing)";
  if (produced.extension() == ".png") {
    const Picture got = read_png(produced), want = read_png(expected);
    // Without this, two unreadable PNGs would both be empty and pass as equal.
    ASSERT_GT(want.width, 0) << expected << " is not a readable PNG";
    ASSERT_EQ(got.width, want.width) << produced;
    ASSERT_EQ(got.height, want.height) << produced;
    std::size_t differing = 0, first = 0;
    // The sizes are equal by now, so one index serves both pictures. first is set at the first
    // difference only; index 650 at width 320 is reported as x 10, y 2.
    for (std::size_t i = 0; i < got.pixels.size(); ++i)
      if (got.pixels[i] != want.pixels[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << produced << " differs from " << expected << " in " << differing
                             << " pixels, first at x " << first % static_cast<std::size_t>(got.width) << " y "
                             << first / static_cast<std::size_t>(got.width);
  } else {
    EXPECT_EQ(read_bytes(produced), read_bytes(expected)) << produced << " differs from " << expected;
  }
}

}  // namespace orvelant_test
