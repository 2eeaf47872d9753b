// Alt+Enter: the whole picture fills the display, across hand-overs too, and
// a second Alt+Enter puts the window back where it was, with a window
// manager and without one. The picture in the window is the emulated
// screen, every pixel of it, at the window's size and at the display's.
#include <X11/keysym.h>
#include <signal.h>

#include "hosts/common/picture_scaling.h"
#include "hosts/window/window_layout.h"
#include "services/screen/display.h"
#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using orvelant_test::Picture;
using orvelant_test::RgbImage;
using svc::host::AxisMap;

// A window pixel that shows screen pixel i alone, or -1.
int solid_pixel_of(const AxisMap& map, int i) {
  for (int j = map.from[static_cast<std::size_t>(i)]; j < map.to[static_cast<std::size_t>(i)]; ++j)
    if (map.first[static_cast<std::size_t>(j)] == i && map.share[static_cast<std::size_t>(j)] == 0) return j;
  return -1;
}

// Screen pixels right of the flags (whose frame shimmers) that the window
// does not show in their colour: each is looked up where it is shown alone.
int misshown_pixels(const RgbImage& shot, const Picture& screen) {
  const auto area =
      svc::host::screen_area(shot.width, shot.height, screen.width, screen.height, svc::host::Scaling::aspect);
  const AxisMap columns = svc::host::map_axis(screen.width, area.width, svc::host::Filter::sharp);
  const AxisMap rows = svc::host::map_axis(screen.height, area.height, svc::host::Filter::sharp);
  int misshown = 0;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 103; x < screen.width; ++x) {
      const int wx = solid_pixel_of(columns, x), wy = solid_pixel_of(rows, y);
      if (wx < 0 || wy < 0) continue;
      misshown += shot.at(area.x + wx, area.y + wy) != svc::palette[screen.at(x, y)];
    }
  return misshown;
}

using AltEnter = EitherDesktop;

TEST_P(AltEnter, ShowsTheWholePictureFullscreenAndGoesBack) {
  auto run = launch_main_screen();
  ASSERT_NE(window, 0u);
  const Picture main_screen = orvelant_test::read_png(fs::path(ORVELANT_EXPECTED_DIR) / "menu_main_estonia.png");
  EXPECT_EQ(misshown_pixels(x->grab(window), main_screen), 0);
  // What the check sees of another picture.
  EXPECT_GT(misshown_pixels(x->grab(window),
                            orvelant_test::read_png(fs::path(ORVELANT_EXPECTED_DIR) / "menu_main_latvia.png")),
            1000);

  const std::size_t before_fullscreen = run->err_lines().size();
  x->press(XK_Return, XK_Alt_L);
  EXPECT_EQ(settled_geometry(), whole_display);
  EXPECT_TRUE(run->wait_for_line("lumaro: presented", before_fullscreen, patience)) << run->err();
  EXPECT_EQ(misshown_pixels(x->grab(window), main_screen), 0);

  // The viewer and the menu again: still fullscreen, still one window.
  const auto viewer = press_until(*run, XK_Return, "pelix: presented", 0);
  ASSERT_TRUE(viewer);
  ASSERT_TRUE(press_until(*run, XK_Escape, "lumaro: presented", *viewer));
  EXPECT_EQ(x->window_of(run->pid(), patience), window);
  EXPECT_EQ(settled_geometry(), whole_display);

  const std::size_t before_window = run->err_lines().size();
  x->press(XK_Return, XK_Alt_L);
  EXPECT_EQ(settled_geometry(), place);
  EXPECT_TRUE(run->wait_for_line("lumaro: presented", before_window, patience)) << run->err();
  EXPECT_EQ(misshown_pixels(x->grab(window), main_screen), 0);
  EXPECT_EQ(messages(*run), std::vector<std::string>{}) << run->err();
}

FOR_EITHER_DESKTOP(AltEnter);

// A window manager that has gone (crashed, killed) leaves the root window
// naming its check window, which is gone too: nobody acts on a request for
// fullscreen, so the window covers the display itself, as without a manager.
class ManagerGone : public WindowRun {
 protected:
  void SetUp() override { start_session(XSession::with_window_manager); }
};

TEST_F(ManagerGone, AltEnterStillCoversTheDisplay) {
  auto run = launch_main_screen();
  ASSERT_NE(window, 0u);
  x->kill_window_manager();
  ASSERT_NE(x->named_by_root("_NET_SUPPORTING_WM_CHECK"), 0u) << "the manager left nothing behind";
  x->point_at(window);
  const Geometry uncovered = settled_geometry();
  const std::size_t before = run->err_lines().size();
  x->press(XK_Return, XK_Alt_L);
  EXPECT_EQ(settled_geometry(), whole_display);
  EXPECT_TRUE(run->wait_for_line("lumaro: presented", before, patience)) << run->err();
  x->press(XK_Return, XK_Alt_L);
  EXPECT_EQ(settled_geometry(), uncovered);
  EXPECT_EQ(messages(*run), std::vector<std::string>{}) << run->err();
}

// ORVELANT_RENDERER=accelerated: SDL makes a new X window for a renderer
// behind the surface, which is still the program's window.
using AcceleratedSurface = BareDesktop;

TEST_F(AcceleratedSurface, ShowsThePictureAndHandsOver) {
  auto run = launch_main_screen({"ORVELANT_RENDERER=accelerated"});
  ASSERT_NE(window, 0u);
  // The window found once the first picture is presented (which launch
  // waited for) is the one the renderer made.
  window = x->window_of(run->pid(), patience);
  const Picture main_screen = orvelant_test::read_png(fs::path(ORVELANT_EXPECTED_DIR) / "menu_main_estonia.png");
  EXPECT_EQ(misshown_pixels(x->grab(window), main_screen), 0);
  const auto viewer = press_until(*run, XK_Return, "pelix: presented", 0);
  ASSERT_TRUE(viewer);
  ASSERT_TRUE(press_until(*run, XK_Escape, "lumaro: presented", *viewer));
  run->signal(SIGTERM);
  EXPECT_EQ(run->wait(patience), 0) << run->err();
  EXPECT_EQ(messages(*run), std::vector<std::string>{}) << run->err();
}

}  // namespace
}  // namespace window_test
