// How the window host scales the emulated screen: by default every screen
// pixel becomes an even block (the largest whole multiple, then linear
// filtering of the rest), where plain nearest-neighbour scaling makes blocks
// a whole window pixel apart in size.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hosts/common/picture_scaling.h"
#include "hosts/window/window_layout.h"

namespace svc::host {
namespace {

// What one axis of the scaling makes of each screen pixel.
struct Rendered {
  std::vector<double> size;    // its share of the window's pixels, blends counted by their share
  std::vector<int> solid;      // window pixels that show it alone
  std::vector<int> soft_edge;  // window pixels that blend it with the next one
};

Rendered rendered(const AxisMap& map, int screen_length) {
  Rendered r{std::vector<double>(static_cast<std::size_t>(screen_length)),
             std::vector<int>(static_cast<std::size_t>(screen_length)),
             std::vector<int>(static_cast<std::size_t>(screen_length))};
  for (std::size_t j = 0; j < map.first.size(); ++j) {
    const auto first = map.first[j], second = map.second[j];
    const double share = map.share[j] / static_cast<double>(full_share);
    r.size[first] += 1 - share;
    r.size[second] += share;
    if (map.share[j] == 0)
      ++r.solid[first];
    else
      ++r.soft_edge[first];
  }
  return r;
}

struct Axis {
  int screen, window;
};

// Both axes of both screens (graphics 320x200, text 640x200) in the 4:3
// area of windows from a small one to a large desktop's fullscreen.
std::vector<Axis> axes_of_window_sizes() {
  const int sizes[][2] = {{640, 480},   {800, 600},   {960, 720},   {1024, 768},  {1280, 1024},
                          {1280, 960},  {1366, 768},  {1440, 900},  {1600, 1200}, {1920, 1080},
                          {1920, 1200}, {2560, 1440}, {3840, 2160}, {1001, 751},  {1234, 987}};
  std::vector<Axis> axes;
  for (const auto& [w, h] : sizes)
    for (const auto& [screen_w, screen_h] : {std::pair{320, 200}, std::pair{640, 200}}) {
      const Area area = screen_area(w, h, screen_w, screen_h, Scaling::aspect);
      axes.push_back({screen_w, area.width});
      axes.push_back({screen_h, area.height});
    }
  return axes;
}

TEST(PictureScaling, SharpScalingRendersEveryScreenPixelTheSameSize) {
  for (const Axis& axis : axes_of_window_sizes()) {
    SCOPED_TRACE(testing::Message() << axis.screen << " pixels into " << axis.window);
    const AxisMap map = map_axis(axis.screen, axis.window, Filter::sharp);
    const Rendered r = rendered(map, axis.screen);
    const double exact = static_cast<double>(axis.window) / axis.screen;
    for (std::size_t j = 0; j < map.first.size(); ++j) {
      if (map.share[j]) {
        EXPECT_EQ(map.second[j], map.first[j] + 1) << "only neighbours blend, at " << j;
      }
      if (j > 0) {
        EXPECT_GE(map.first[j], map.first[j - 1]) << "in order, at " << j;
      }
    }
    const auto [smallest, largest] = std::minmax_element(r.size.begin(), r.size.end());
    // Within a fifth of a window pixel of the exact share (nearest-neighbour
    // scaling is off by up to a whole pixel less the share's fraction).
    EXPECT_NEAR(*smallest, exact, 0.2);
    EXPECT_NEAR(*largest, exact, 0.2);
    // A block of its own, one window pixel more or less than the others,
    // wherever the screen is enlarged twice or more.
    const auto [fewest, most] = std::minmax_element(r.solid.begin(), r.solid.end());
    if (axis.window >= 2 * axis.screen) {
      EXPECT_LE(*most - *fewest, 1);
      EXPECT_GE(*fewest, axis.window / axis.screen - 1);
    }
    // The edge to the next pixel is soft over less than two window pixels.
    EXPECT_LE(*std::max_element(r.soft_edge.begin(), r.soft_edge.end()), 2);
  }
}

TEST(PictureScaling, WholeMultiplesGiveEqualBlocksWithoutBlending) {
  for (const Axis axis : {Axis{320, 960}, Axis{200, 600}, Axis{320, 1280}, Axis{640, 1280}, Axis{200, 200}}) {
    const AxisMap map = map_axis(axis.screen, axis.window, Filter::sharp);
    const Rendered r = rendered(map, axis.screen);
    for (int i = 0; i < axis.screen; ++i) EXPECT_EQ(r.solid[static_cast<std::size_t>(i)], axis.window / axis.screen);
    EXPECT_TRUE(std::all_of(map.share.begin(), map.share.end(), [](auto share) { return share == 0; }));
  }
}

// What ORVELANT_SCALE=nearest keeps: 200 rows into 720 become rows of 3 and
// 4 pixels, 0.6 and 0.4 off their share of 3.6.
TEST(PictureScaling, NearestNeighbourBlocksDifferByAWholePixel) {
  const AxisMap map = map_axis(200, 720, Filter::nearest);
  const Rendered r = rendered(map, 200);
  EXPECT_DOUBLE_EQ(*std::min_element(r.size.begin(), r.size.end()), 3.0);
  EXPECT_EQ(*std::min_element(r.solid.begin(), r.solid.end()), 3);
  EXPECT_EQ(*std::max_element(r.solid.begin(), r.solid.end()), 4);
  EXPECT_EQ(std::count(r.solid.begin(), r.solid.end(), 4), 120);
  EXPECT_TRUE(std::all_of(map.share.begin(), map.share.end(), [](auto share) { return share == 0; }));
}

// The part of the window to draw anew when some screen pixels change: every
// window pixel that shows any of them, and only those and their neighbours'.
TEST(PictureScaling, WindowSpanCoversWhatShowsTheChangedPixels) {
  for (const Axis& axis : {Axis{200, 720}, Axis{640, 960}, Axis{320, 200}}) {
    const AxisMap map = map_axis(axis.screen, axis.window, Filter::sharp);
    for (const auto& [first, last] :
         {std::pair{0, 0}, std::pair{17, 40}, std::pair{axis.screen - 1, axis.screen - 1}}) {
      SCOPED_TRACE(testing::Message() << axis.screen << " into " << axis.window << ", pixels " << first << "-" << last);
      const Span span = window_span(map, first, last);
      for (int j = 0; j < axis.window; ++j) {
        const auto a = map.first[static_cast<std::size_t>(j)], b = map.second[static_cast<std::size_t>(j)];
        const bool shows_changed = (a >= first && a <= last) || (b >= first && b <= last);
        const bool in_span = j >= span.from && j < span.to;
        if (shows_changed) {
          EXPECT_TRUE(in_span) << j;
        }
        if (in_span) {
          EXPECT_TRUE(a <= last + 1 && b + 1 >= first) << j;
        }
      }
    }
  }
}

TEST(PictureScaling, BlendMixesEachByteOnItsOwn) {
  EXPECT_EQ(blend(0x00000000u, 0xFFFFFFFFu, 0), 0x00000000u);
  EXPECT_EQ(blend(0x00000000u, 0xFFFFFFFFu, 128), 0x7F7F7F7Fu);
  EXPECT_EQ(blend(0x00FF5500u, 0x0000AAFFu, 64), 0x00BF6A3Fu);
  EXPECT_EQ(blend(0x12345678u, 0x9ABCDEF0u, full_share - 1), 0x99BBDDEFu);
}

// Two pixels at once give what each gives alone, neither spilling into the other.
TEST(PictureScaling, APairBlendsAsEachPixelAlone) {
  const std::uint32_t pixels[] = {0x00000000u, 0xFFFFFFFFu, 0x00FF5500u, 0x0000AAFFu, 0x12345678u, 0x9ABCDEF0u};
  for (const std::uint32_t share : {0u, 1u, 64u, 128u, full_share - 1})
    for (const std::uint32_t a0 : pixels)
      for (const std::uint32_t b0 : pixels)
        for (const std::uint32_t a1 : pixels) {
          const std::uint32_t b1 = ~a1;
          const std::uint64_t mixed = blend_pair(std::uint64_t{a1} << 32 | a0, std::uint64_t{b1} << 32 | b0, share);
          EXPECT_EQ(static_cast<std::uint32_t>(mixed), blend(a0, b0, share));
          EXPECT_EQ(static_cast<std::uint32_t>(mixed >> 32), blend(a1, b1, share));
        }
}

}  // namespace
}  // namespace svc::host
