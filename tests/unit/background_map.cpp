// The background picture the build draws (START.BGR) against the tables of
// the introduction: the country fills must stay inside closed white regions,
// and the texts the credits reveal must land on the painted countries.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/image_array.h"
#include "hosts/interface/host.h"
#include "hosts/null/null_host.h"
#include "menu/intro_tables.h"
#include "services/screen.h"

namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr int white = 15;

using Pixels = std::vector<std::uint8_t>;  // width * height colour numbers
using Mask = std::vector<bool>;

std::vector<std::uint8_t> read_picture_file() {
  std::ifstream in(std::string(ORVELANT_DATA_DIR) + "/START.BGR", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Pixels decode(const std::vector<std::uint8_t>& file) {
  std::vector<std::int16_t> array(formats::elements_for_bytes(file.size() - formats::image_file_header_bytes));
  formats::write_array_bytes(array, 0,
                             std::span(file).subspan(formats::image_file_header_bytes));
  Pixels pixels(width * height);
  for (int y = 0; y < height; ++y)
    formats::unpack_row(array, static_cast<std::size_t>(y),
                        std::span(pixels).subspan(static_cast<std::size_t>(y * width), width));
  return pixels;
}

// The region of non-white pixels around a seed. Diagonal steps are allowed,
// which is stricter than the program's fill: a region closed against them is
// closed against the fill too.
Mask region_of(const Pixels& pixels, int sx, int sy) {
  Mask in(pixels.size(), false);
  std::vector<int> stack = {sy * width + sx};
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    if (in[static_cast<std::size_t>(i)] || pixels[static_cast<std::size_t>(i)] == white) continue;
    in[static_cast<std::size_t>(i)] = true;
    const int x = i % width, y = i / width;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && nx < width && ny >= 0 && ny < height) stack.push_back(ny * width + nx);
      }
  }
  return in;
}

bool touches_screen_border(const Mask& region) {
  for (int x = 0; x < width; ++x)
    if (region[static_cast<std::size_t>(x)] || region[static_cast<std::size_t>((height - 1) * width + x)]) return true;
  for (int y = 0; y < height; ++y)
    if (region[static_cast<std::size_t>(y * width)] || region[static_cast<std::size_t>(y * width + width - 1)]) return true;
  return false;
}

class BackgroundMap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    file_ = new std::vector<std::uint8_t>(read_picture_file());
    ASSERT_GE(file_->size(), formats::image_file_header_bytes + formats::image_array_bytes(width, height));
    pixels_ = new Pixels(decode(*file_));
    countries_ = new std::array<Mask, 4>();
    for (auto& mask : *countries_) mask.assign(width * height, false);
    for (const auto& seed : menu::map_seeds) {
      const Mask region = region_of(*pixels_, seed.x, seed.y);
      for (std::size_t i = 0; i < region.size(); ++i)
        if (region[i]) (*countries_)[static_cast<std::size_t>(seed.country)][i] = true;
    }
  }
  static void TearDownTestSuite() {
    delete file_;
    delete pixels_;
    delete countries_;
  }

  static inline std::vector<std::uint8_t>* file_ = nullptr;
  static inline Pixels* pixels_ = nullptr;
  static inline std::array<Mask, 4>* countries_ = nullptr;  // painted pixels per country 1..3
};

TEST_F(BackgroundMap, IsAWholeScreenImageFile) {
  const auto header = formats::decode_image_file_header(*file_);
  ASSERT_TRUE(header.has_value()) << "marker 0xFD expected";
  EXPECT_EQ(header->length, formats::image_array_bytes(width, height));
  EXPECT_EQ(file_->size(), formats::image_file_header_bytes + header->length);
  std::vector<std::int16_t> head(2);
  formats::write_array_bytes(head, 0, std::span(*file_).subspan(formats::image_file_header_bytes, 4));
  const auto size = formats::image_size(head);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 320u);
  EXPECT_EQ(size->height, 200u);
}

TEST_F(BackgroundMap, UsesNoFillColourAndWhiteOnlyForOutlines) {
  for (std::size_t i = 0; i < pixels_->size(); ++i) {
    const int c = (*pixels_)[i];
    ASSERT_TRUE(c != 9 && c != 10 && c != 13) << "fill colour " << c << " at x " << i % width << " y " << i / width;
  }
  // White marks outlines only: every connected piece of white touches a
  // painted country (outlines may be thicker where shapes are small).
  Mask painted(pixels_->size(), false);
  for (int c = 1; c <= 3; ++c)
    for (std::size_t i = 0; i < painted.size(); ++i) painted[i] = painted[i] || (*countries_)[static_cast<std::size_t>(c)][i];
  Mask seen(pixels_->size(), false);
  for (std::size_t start = 0; start < pixels_->size(); ++start) {
    if (seen[start] || (*pixels_)[start] != white) continue;
    bool touches = false;
    std::vector<std::size_t> stack = {start};
    seen[start] = true;
    while (!stack.empty()) {
      const std::size_t i = stack.back();
      stack.pop_back();
      const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
          const auto n = static_cast<std::size_t>(ny * width + nx);
          touches = touches || painted[n];
          if (!seen[n] && (*pixels_)[n] == white) {
            seen[n] = true;
            stack.push_back(n);
          }
        }
    }
    EXPECT_TRUE(touches) << "white away from the countries at x " << start % width << " y " << start / width;
  }
}

TEST_F(BackgroundMap, EverySeedLiesInAClosedRegionOfItsCountry) {
  for (const auto& seed : menu::map_seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed.x) + "," + std::to_string(seed.y));
    EXPECT_NE((*pixels_)[static_cast<std::size_t>(seed.y * width + seed.x)], white);
    const Mask region = region_of(*pixels_, seed.x, seed.y);
    EXPECT_FALSE(touches_screen_border(region));
    // Not shared with another country's region.
    for (int other = 1; other <= 3; ++other) {
      if (other == seed.country) continue;
      for (std::size_t i = 0; i < region.size(); ++i)
        ASSERT_FALSE(region[i] && (*countries_)[static_cast<std::size_t>(other)][i]) << "reaches country " << other;
    }
  }
}

TEST_F(BackgroundMap, EstonianIslandsAreRegionsOfTheirOwn) {
  // The mainland and the four islands: five regions, none containing another seed.
  for (std::size_t a = 0; a < 5; ++a) {
    const auto& sa = menu::map_seeds[a];
    const Mask region = region_of(*pixels_, sa.x, sa.y);
    for (std::size_t b = 0; b < 5; ++b) {
      if (a == b) continue;
      const auto& sb = menu::map_seeds[b];
      EXPECT_FALSE(region[static_cast<std::size_t>(sb.y * width + sb.x)])
          << sa.x << "," << sa.y << " reaches " << sb.x << "," << sb.y;
    }
  }
}

// Prints each credits screen as the program does (on a page of the null
// host's screen) and counts where its revealed pixels fall on the map.
TEST_F(BackgroundMap, CreditsTextsLandOnTheirCountries) {
  svc::host::use_null_host();
  svc::set_graphics_mode();
  for (std::size_t s = 0; s < menu::credits_screens.size(); ++s) {
    const auto& screen = menu::credits_screens[s];
    svc::set_pages(1, 0);
    svc::clear_screen();
    menu::print_credits_texts(screen);
    for (int p = 0; p < screen.pass_count; ++p) {
      const auto& pass = screen.passes[static_cast<std::size_t>(p)];
      const auto& area = menu::reveal_areas[static_cast<std::size_t>(pass.area)];
      const Mask& country = (*countries_)[static_cast<std::size_t>(pass.area)];
      int lit = 0, on_country = 0;
      for (int y = area.y_from; y <= area.y_to; ++y)
        for (int x = area.x_from; x <= area.x_to; ++x) {
          if (svc::get_pixel(x, y) == 0) continue;
          ++lit;
          if (country[static_cast<std::size_t>(y * width + x + pass.shift)]) ++on_country;
        }
      SCOPED_TRACE("screen " + std::to_string(s) + " area " + std::to_string(pass.area));
      if (lit == 0) continue;  // screen 8's second scan of area 3 sees Halvik again; some areas hold no text
      EXPECT_GE(on_country * 100, lit * 95) << on_country << " of " << lit << " lit pixels on the country";
    }
  }
}

}  // namespace
