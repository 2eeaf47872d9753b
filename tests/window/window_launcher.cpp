// The window as a user starts it: from the launcher, which puts the menu in
// its place; and across a hand-over to a program of the installation that is
// a separate executable, which opens its own window where the last one was.
#include <X11/keysym.h>
#include <signal.h>

#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using orvelant_test::read_bytes;

// The launcher's process becomes the menu's, whose window it shows.
using LauncherWindow = BareDesktop;

TEST_F(LauncherWindow, ContinuesAtTheMainScreenAndQuits) {
  write_return_state();
  auto run = launch("galpenix", {"--continue", files.install().string()}, "lumaro");
  ASSERT_NE(window, 0u);
  quit_from_main_screen();
  EXPECT_EQ(run->wait(patience), 0) << run->err();
  EXPECT_EQ(messages(*run), std::vector<std::string>{}) << run->err();
}

// A new game's title stands in the window, and on the terminal once the window is there.
TEST_F(LauncherWindow, ANewGameShowsTheTitle) {
  auto run = launch("galpenix", {files.install().string()}, "lumaro");
  ASSERT_NE(window, 0u);
  EXPECT_NE(read_bytes(files.dir() / "stdout.txt").find("Das ORVELANT"), std::string::npos);
  run->signal(SIGTERM);
  EXPECT_EQ(run->wait(patience), 0) << run->err();
}

// The programs as executables of their own in the installation folder (as an
// old installation has them): every hand-over starts one, whose window opens
// where the one before was, also under a window manager that puts a frame
// around it.
class ExecutablesOfTheirOwn : public EitherDesktop {
 protected:
  void SetUp() override {
    EitherDesktop::SetUp();
    for (const char* name : {"LUMARO.EXE", "PELIX.EXE"})
      fs::copy_file(fs::path(ORVELANT_BIN_DIR) / "lumaro", files.install() / name);
  }
};

TEST_P(ExecutablesOfTheirOwn, EachNewWindowOpensWhereTheLastOneWas) {
  auto run = launch_main_screen();
  ASSERT_NE(window, 0u);
  std::size_t seen = 0;
  for (int trip = 1; trip <= 3; ++trip) {
    SCOPED_TRACE(testing::Message() << "round trip " << trip);
    for (const auto& [key, shown] :
         {std::pair{XK_Return, "pelix: window shown"}, std::pair{XK_Escape, "lumaro: window shown"}}) {
      const auto line = press_until(*run, key, shown, seen);
      ASSERT_TRUE(line);
      seen = *line;
      window = x->window_of(run->pid(), patience);
      ASSERT_NE(window, 0u);
      x->point_at(window);
      EXPECT_EQ(settled_geometry(), place);
    }
  }
}

// Fullscreen travels to the next executable, which covers the whole display
// (not a crop of a larger picture) and goes back to the first window's place.
TEST_P(ExecutablesOfTheirOwn, FullscreenTravelsAndGoesBackToThePlace) {
  auto run = launch_main_screen();
  ASSERT_NE(window, 0u);
  x->press(XK_Return, XK_Alt_L);
  EXPECT_EQ(settled_geometry(), whole_display);
  ASSERT_TRUE(press_until(*run, XK_Return, "pelix: window shown", 0));
  window = x->window_of(run->pid(), patience);
  ASSERT_NE(window, 0u);
  x->point_at(window);
  EXPECT_EQ(settled_geometry(), whole_display);
  x->press(XK_Return, XK_Alt_L);
  EXPECT_EQ(settled_geometry(), place);
}

FOR_EITHER_DESKTOP(ExecutablesOfTheirOwn);

}  // namespace
}  // namespace window_test
