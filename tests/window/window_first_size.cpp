// The first window is the largest whole multiple of 320x240 that fits, with
// the window manager's frame, into what the desktop's panels leave free.
#include <X11/keysym.h>
#include <signal.h>

#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using FirstWindowSize = BareDesktop;

TEST_F(FirstWindowSize, IsTheLargestMultipleThatFitsTheWorkArea) {
  const struct {
    Geometry work_area;
    int width, height;
  } cases[] = {
      {{0, 0, 1280, 1024}, 1280, 960},  // the whole display
      {{0, 28, 1280, 740}, 960, 720},   // a laptop's height below a panel
      {{100, 0, 1000, 1024}, 960, 720}, // a panel at the side
      {{0, 0, 800, 600}, 640, 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.work_area);
    x->set_work_area(c.work_area);
    auto run = launch("lumaro");
    ASSERT_NE(window, 0u);
    const Geometry g = settled_geometry();
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    // Centred in the work area.
    EXPECT_EQ(g.x, c.work_area.x + (c.work_area.width - c.width) / 2);
    EXPECT_EQ(g.y, c.work_area.y + (c.work_area.height - c.height) / 2);
    run->signal(SIGTERM);
    EXPECT_EQ(run->wait(patience), 0) << run->err();
  }
}

class FirstWindowSizeWithFrame : public WindowRun {
 protected:
  void SetUp() override { start_session(XSession::with_window_manager); }
};

// 1280x1024 less a panel of 290 leaves 734 rows: 960x720 would fit without
// the frame's title bar, with it only 640x480 does.
TEST_F(FirstWindowSizeWithFrame, LeavesRoomForTheFrameBelowThePanel) {
  x->add_top_panel(290);
  auto run = launch("lumaro");
  ASSERT_NE(window, 0u);
  const Geometry g = settled_geometry();
  EXPECT_EQ(g.width, 640);
  EXPECT_EQ(g.height, 480);
  EXPECT_GE(g.y, 290);  // below the panel
  run->signal(SIGTERM);
  EXPECT_EQ(run->wait(patience), 0) << run->err();
}

}  // namespace
}  // namespace window_test
