// Where the window host puts the emulated screen: 4:3 letterboxing, whole
// multiples with square pixels, the default window size, and the window's
// place as the next program of the chain gets it.
#include <gtest/gtest.h>

#include "hosts/window/window_layout.h"
#include "hosts/window/window_placement.h"

namespace svc::host {
namespace {

struct LayoutCase {
  int output_width, output_height, image_width, image_height;
  Scaling scaling;
  Area area;
};

TEST(WindowLayout, ScreenArea) {
  const LayoutCase cases[] = {
      {1280, 960, 320, 200, Scaling::aspect, {0, 0, 1280, 960}},    // exactly 4:3
      {1920, 1080, 320, 200, Scaling::aspect, {240, 0, 1440, 1080}}, // bars left and right
      {800, 1000, 640, 200, Scaling::aspect, {0, 200, 800, 600}},    // bars above and below; text screen too
      {1001, 751, 320, 200, Scaling::aspect, {0, 0, 1001, 750}},     // odd sizes round down
      {1280, 960, 320, 200, Scaling::integer, {0, 80, 1280, 800}},   // 4x, square pixels
      {1000, 700, 320, 200, Scaling::integer, {20, 50, 960, 600}},   // 3x, centred
      {1920, 1080, 640, 200, Scaling::integer, {320, 140, 1280, 800}}, // text cells twice as tall: 640x400 at 2x
      {200, 100, 320, 200, Scaling::integer, {-60, -50, 320, 200}},  // never below 1x
      {0, 0, 320, 200, Scaling::aspect, {0, 0, 0, 0}},               // minimised
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.output_width << "x" << c.output_height << " image " << c.image_width);
    EXPECT_EQ(screen_area(c.output_width, c.output_height, c.image_width, c.image_height, c.scaling), c.area);
  }
}

// The work area is what the panels leave of the display; the frame is the
// window manager's, around the window's inside.
TEST(WindowLayout, TheFirstWindowIsTheLargest4To3SizeThatFitsTheWorkAreaWithItsFrame) {
  const struct {
    int work_width, work_height, frame_width, frame_height, width, height;
  } cases[] = {
      {1366, 768, 0, 0, 1024, 768},     // a laptop without a frame: as high as the screen
      {1366, 738, 2, 26, 948, 711},     // with a panel of 30 and a frame: 711 + 26 fit into 738
      {1366, 740, 2, 20, 960, 720},     // exactly 720 + 20
      {1366, 740, 2, 21, 956, 717},     // a pixel more of frame: the next smaller 4:3 size
      {1300, 768, 2, 30, 984, 738},     // a panel at the side
      {1920, 1053, 2, 30, 1364, 1023},  // full HD with a panel
      {1920, 1080, 0, 0, 1440, 1080},
      {1280, 1024, 0, 0, 1280, 960},    // exactly as wide as the work area
      {1280, 1024, 2, 22, 1276, 957},   // the frame makes it narrower
      {2560, 1410, 4, 30, 1840, 1380},
      {3840, 2130, 4, 30, 2800, 2100},
      {800, 600, 2, 30, 760, 570},
      {640, 480, 0, 0, 640, 480},
      {640, 480, 2, 20, 612, 459},      // 4:3 inside a frame on a 4:3 display
      {322, 243, 2, 3, 320, 240},       // just the smallest
      {300, 200, 0, 0, 320, 240},       // smaller than the smallest: that one anyway
      {0, 0, 0, 0, 320, 240},           // no work area known
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.work_width << "x" << c.work_height << " frame " << c.frame_width << "x"
                                    << c.frame_height);
    const Area size = default_window_size(c.work_width, c.work_height, c.frame_width, c.frame_height);
    EXPECT_EQ(size, (Area{0, 0, c.width, c.height}));
  }
}

TEST(WindowPlacement, ReachesTheNextProgramUnchanged) {
  const Placement placements[] = {{true, 160, 152, 960, 720, false}, {true, -20, 0, 320, 240, true},
                                  {true, 3000, 1200, 1280, 960, false}};
  for (const auto& p : placements) EXPECT_EQ(decode_placement(encode_placement(p)), p) << encode_placement(p);
  EXPECT_EQ(encode_placement({true, 160, 152, 960, 720, true}), "160 152 960 720 1");
  // A damaged entry: the next window opens centred at the default size instead.
  for (const char* bad : {"", "1 2 3", "1 2 0 240 0", "1 2 320 -5 0", "1 2 320 240 2", "a b c d e", "1 2 320 240 0 9"})
    EXPECT_FALSE(decode_placement(bad)) << bad;
}

}  // namespace
}  // namespace svc::host
