// A key is answered by one picture, the whole new screen: not the screen
// half drawn and the rest a display refresh later. The viewer's scroll
// rewrites its window row by row and asks for keys between the rows; the
// main screen draws its flags and reads the clock before the rest.
#include <X11/keysym.h>

#include "tests/window/window_fixture.h"
// After the fixture, which brings the test framework before Xlib's macros.
#include "tests/support/key_answers.h"

namespace window_test {
namespace {

using orvelant_test::answer_to_key;

class KeyPictures : public BareDesktop {
 protected:
  // The picture count of the key's answer (0 when none came).
  int pictures_answering(WindowProgram& run, unsigned long keysym) {
    const auto answer = answer_to_key(*x, run, keysym, patience);
    EXPECT_TRUE(answer) << "no picture after the key\n" << run.err();
    return answer ? answer->pictures : 0;
  }

  // The same for a key answered by the main screen, whose frame shimmers at
  // every clock tick: a later picture that changed only what the next
  // tick's picture changes is the shimmer of a tick that the menu's drawing
  // went past (on a busy machine it may), not a part of the answer.
  int pictures_answering_on_the_main_screen(WindowProgram& run, unsigned long keysym) {
    const auto answer = answer_to_key(*x, run, keysym, patience);
    EXPECT_TRUE(answer) << "no picture after the key\n" << run.err();
    if (!answer) return 0;
    int pictures = 0;
    for (std::size_t i = 0; i < answer->changed.size(); ++i)
      pictures += i == 0 || answer->changed[i] != answer->changed_after;
    return pictures;
  }

  // The viewer, entered from the main screen.
  std::unique_ptr<WindowProgram> launch_viewer() {
    auto run = launch_main_screen();
    if (window) press_until(*run, XK_Return, "pelix: presented", 0);
    return run;
  }
};

TEST_F(KeyPictures, DownAtTheViewersLastRowScrollsInOnePicture) {
  auto run = launch_viewer();
  ASSERT_NE(window, 0u);
  // The marker down to the window's last row (17), and a few scrolls on.
  for (int i = 0; i < 20; ++i) {
    const std::size_t seen = run->err_lines().size();
    ASSERT_TRUE(press_until(*run, XK_Down, "presented (answering a key)", seen));
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pictures_answering(*run, XK_Down), 1) << "scroll " << i << "\n" << run->err();
}

TEST_F(KeyPictures, EscFromTheViewerShowsTheMainScreenInOnePicture) {
  auto run = launch_viewer();
  ASSERT_NE(window, 0u);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(pictures_answering_on_the_main_screen(*run, XK_Escape), 1) << "round " << round << "\n" << run->err();
    const std::size_t seen = run->err_lines().size();
    ASSERT_TRUE(press_until(*run, XK_Return, "pelix: presented", seen));
  }
}

// The pointer's move on the ruler, and Esc from a question to the menu.
TEST_F(KeyPictures, TheGamesKeysAreAnsweredByOnePictureEach) {
  write_return_state();
  orvelant_test::write_bytes(files.install() / "ZEIT.TMP", orvelant_test::black_strip_bytes());
  for (int round = 0; round < 2; ++round) {
    auto run = launch("tombel");
    ASSERT_NE(window, 0u);
    for (KeySym key : {XK_Right, XK_Up, XK_Left})
      EXPECT_EQ(pictures_answering(*run, key), 1) << "round " << round << ", key " << key << "\n" << run->err();
    EXPECT_EQ(pictures_answering_on_the_main_screen(*run, XK_Escape), 1) << "round " << round << "\n" << run->err();
    EXPECT_TRUE(run->wait_for_line("lumaro: presented", 0, 0ms)) << run->err();
  }
}

}  // namespace
}  // namespace window_test
