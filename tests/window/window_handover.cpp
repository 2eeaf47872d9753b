// The window stays one window for the whole chain: the menu and the viewer
// hand over to each other in the same window, which keeps its place, size,
// fullscreen state and focus, with a window manager and without one.
#include <X11/keysym.h>

#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using HandOverInTheWindow = EitherDesktop;

TEST_P(HandOverInTheWindow, TenRoundTripsKeepTheWindowWhereItIs) {
  auto run = launch_main_screen();
  ASSERT_NE(window, 0u);
  const Window focus = x->focus();
  std::size_t seen = 0;
  for (int trip = 1; trip <= 10; ++trip) {
    SCOPED_TRACE(testing::Message() << "round trip " << trip);
    const auto viewer = press_until(*run, XK_Return, "pelix: presented", seen);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(x->window_of(run->pid(), patience), window);
    EXPECT_EQ(x->geometry(window), place);
    EXPECT_EQ(x->focus(), focus);
    const auto menu = press_until(*run, XK_Escape, "lumaro: presented", *viewer);
    ASSERT_TRUE(menu);
    seen = *menu;
    EXPECT_EQ(x->window_of(run->pid(), patience), window);
    EXPECT_EQ(x->geometry(window), place);
    EXPECT_EQ(x->focus(), focus);
  }
  quit_from_main_screen();
  EXPECT_EQ(run->wait(patience), 0) << run->err();
  int opened = 0, closed = 0;
  for (const auto& line : run->err_lines()) {
    opened += line.find("window shown at") != std::string::npos;
    closed += line.find("window closed at") != std::string::npos;
  }
  EXPECT_EQ(opened, 1) << run->err();
  EXPECT_EQ(closed, 1) << run->err();
  EXPECT_EQ(messages(*run), std::vector<std::string>{}) << run->err();
}

FOR_EITHER_DESKTOP(HandOverInTheWindow);

}  // namespace
}  // namespace window_test
