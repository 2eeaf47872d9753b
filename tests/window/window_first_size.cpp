// The first window is the largest 4:3 size that fits, with the window
// manager's frame, into what the desktop's panels leave free, and its frame
// lies inside that work area, centred.
#include <X11/keysym.h>
#include <signal.h>

#include <cstdlib>

#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

// The window's inside and the frame around it, inside the work area, centred
// there, exactly 4:3, and no 4:3 size a step larger would fit.
void expect_largest_fitting(const Geometry& g, const XSession::Frame& f, const Geometry& work) {
  EXPECT_EQ(g.width * 3, g.height * 4) << g;
  const int left = g.x - f.left, top = g.y - f.top;
  const int right = g.x + g.width + f.right, bottom = g.y + g.height + f.bottom;
  EXPECT_GE(left, work.x);
  EXPECT_GE(top, work.y);
  EXPECT_LE(right, work.x + work.width);
  EXPECT_LE(bottom, work.y + work.height);
  EXPECT_LE(std::abs((left - work.x) - (work.x + work.width - right)), 1) << "centred across";
  EXPECT_LE(std::abs((top - work.y) - (work.y + work.height - bottom)), 1) << "centred down";
  const int frame_width = f.left + f.right, frame_height = f.top + f.bottom;
  EXPECT_TRUE(g.width + 4 + frame_width > work.width || g.height + 3 + frame_height > work.height)
      << g << " with a frame of " << frame_width << "x" << frame_height << " in " << work;
}

using FirstWindowSize = BareDesktop;

TEST_F(FirstWindowSize, IsTheLargest4To3SizeThatFitsTheWorkArea) {
  const struct {
    Geometry work_area;
    int width, height;
  } cases[] = {
      {{0, 0, 1280, 1024}, 1280, 960},  // the whole display
      {{0, 28, 1280, 740}, 984, 738},   // a laptop's height below a panel
      {{100, 0, 1000, 1024}, 1000, 750},  // a panel at the side
      {{0, 0, 800, 600}, 800, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.work_area);
    x->set_work_area(c.work_area);
    auto run = launch("lumaro");
    ASSERT_NE(window, 0u);
    const Geometry g = settled_geometry();
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    expect_largest_fitting(g, {}, c.work_area);
    run->signal(SIGTERM);
    EXPECT_EQ(run->wait(patience), 0) << run->err();
  }
}

using FirstWindowSizeWithFrame = WindowRun;

// School laptops (1366x768) below panels of the usual heights, a full HD
// display, a panel so high that only a small window fits below it, and a
// display where only the width limits the window, so its size is the same
// with the frame and without: the frame still counts where it is centred.
TEST_F(FirstWindowSizeWithFrame, FitsWithItsFrameBelowThePanel) {
  const struct {
    XSession::Size screen;
    int panel;
  } cases[] = {
      {{1366, 768}, 24}, {{1366, 768}, 30}, {{1366, 768}, 36}, {{1366, 768}, 48},
      {{1920, 1080}, 0}, {{1920, 1080}, 30}, {{1280, 1024}, 0}, {{1280, 1024}, 290}, {{1366, 1152}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height << " panel " << c.panel);
    start_session(XSession::with_window_manager, c.screen);
    if (!x) return;
    if (c.panel > 0) x->add_top_panel(c.panel);
    const Geometry work = x->work_area();
    EXPECT_EQ(work, (Geometry{0, c.panel, c.screen.width, c.screen.height - c.panel}));
    auto run = launch("lumaro");
    ASSERT_NE(window, 0u);
    const Geometry g = settled_geometry();
    SCOPED_TRACE(testing::Message() << "window " << g);
    expect_largest_fitting(g, x->frame(window), work);
    run->signal(SIGTERM);
    EXPECT_EQ(run->wait(patience), 0) << run->err();
  }
}

}  // namespace
}  // namespace window_test
