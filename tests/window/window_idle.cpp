// A program waiting for a key sleeps until one comes: nothing of it runs
// while the screen stands still, as with a bare SDL window. A stop signal
// still ends it at once: the signal wakes the sleep.
#include <X11/keysym.h>
#include <signal.h>

#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

enum class QuietScreen { viewer, quit_question, game };

class QuietScreenSleeps : public BareDesktop, public ::testing::WithParamInterface<QuietScreen> {};

TEST_P(QuietScreenSleeps, UntilAKeyOrAStopSignal) {
  std::unique_ptr<WindowProgram> run;
  if (GetParam() == QuietScreen::game) {
    write_return_state();
    orvelant_test::write_bytes(files.install() / "ZEIT.TMP", orvelant_test::black_strip_bytes());
    run = launch("tombel");
    ASSERT_NE(window, 0u);
  } else {
    run = launch_main_screen();
    ASSERT_NE(window, 0u);
    const bool viewer = GetParam() == QuietScreen::viewer;
    ASSERT_TRUE(press_until(*run, viewer ? XK_Return : XK_Escape,
                            viewer ? "pelix: presented" : "lumaro: presented (answering a key)", 0));
  }
  std::this_thread::sleep_for(1s);  // what came up settles
  const auto before = orvelant_test::scheduler_counts(run->pid());
  std::this_thread::sleep_for(2s);
  const auto after = orvelant_test::scheduler_counts(run->pid());
  // A sleep that woke to look for a stop signal four times a second would run 8 times.
  EXPECT_LE(after.runs - before.runs, 2) << run->err();
  // Only the signal can wake it now.
  run->signal(SIGTERM);
  EXPECT_EQ(run->wait(patience), 0) << run->err();
  EXPECT_TRUE(run->wait_for_line("window closed at", 0, 0ms)) << run->err();
}

INSTANTIATE_TEST_SUITE_P(, QuietScreenSleeps,
                         ::testing::Values(QuietScreen::viewer, QuietScreen::quit_question, QuietScreen::game),
                         [](const auto& info) {
                           switch (info.param) {
                             case QuietScreen::viewer: return "Viewer";
                             case QuietScreen::quit_question: return "QuitQuestion";
                             case QuietScreen::game: return "Game";
                           }
                           return "";
                         });

}  // namespace
}  // namespace window_test
