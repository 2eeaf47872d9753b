// In fullscreen the title bar is hidden, so the word for a saved picture
// shows in the black margin beside the 4:3 picture for four seconds; the
// picture of the emulated screen stays exactly as it was.
#include <X11/keysym.h>

#include "hosts/common/picture_scaling.h"
#include "hosts/window/window_layout.h"
#include "services/screen/display.h"
#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using orvelant_test::RgbImage;

constexpr std::uint32_t black = 0x000000;

// The pixels of the window outside the picture's area that are not black.
int lit_margin_pixels(const RgbImage& shot, const svc::host::Area& picture) {
  int lit = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const bool inside = x >= picture.x && x < picture.x + picture.width && y >= picture.y &&
                          y < picture.y + picture.height;
      if (!inside && shot.at(x, y) != black) ++lit;
    }
  return lit;
}

// The pixels of the picture's area that differ between two grabs, right of
// the flags (whose frame shimmers).
int changed_picture_pixels(const RgbImage& a, const RgbImage& b, const svc::host::Area& picture) {
  int changed = 0;
  for (int y = picture.y; y < picture.y + picture.height; ++y)
    for (int x = picture.x + picture.width / 3; x < picture.x + picture.width; ++x) changed += a.at(x, y) != b.at(x, y);
  return changed;
}

using FullscreenWord = EitherDesktop;

TEST_P(FullscreenWord, ShowsInTheMarginAndLeavesThePictureAlone) {
  // "Bildschirmfoto gespeichert: Bilder/orvelant-….png", as in a user's home.
  const fs::path pictures = files.dir() / "Bilder";
  fs::create_directory(pictures);
  auto run = launch_main_screen({"HOME=" + files.dir().string(), "XDG_PICTURES_DIR=" + pictures.string()});
  ASSERT_NE(window, 0u);
  const std::size_t before_fullscreen = run->err_lines().size();
  x->press(XK_Return, XK_Alt_L);
  ASSERT_EQ(settled_geometry(), whole_display);
  ASSERT_TRUE(run->wait_for_line("lumaro: presented", before_fullscreen, patience)) << run->err();
  // 1280x1024: the picture 1280x960 with a margin of 32 above and below it.
  const svc::host::Area picture = svc::host::screen_area(whole_display.width, whole_display.height, 320, 200,
                                                         svc::host::Scaling::aspect);
  ASSERT_EQ(picture.y, 32);
  const RgbImage before = x->grab(window);
  ASSERT_EQ(lit_margin_pixels(before, picture), 0);

  const auto shown = press_until(*run, XK_F12, "lumaro: word shown", 0);
  ASSERT_TRUE(shown);
  const RgbImage during = x->grab(window);
  EXPECT_GT(lit_margin_pixels(during, picture), 500);  // the word's letters
  EXPECT_EQ(changed_picture_pixels(before, during, picture), 0);
  // Only below the picture, in the word's colour.
  int above = 0, white = 0;
  for (int y = 0; y < picture.y; ++y)
    for (int x_ = 0; x_ < during.width; ++x_) above += during.at(x_, y) != black;
  for (int y = picture.y + picture.height; y < during.height; ++y)
    for (int x_ = 0; x_ < during.width; ++x_) white += during.at(x_, y) == svc::palette[15];
  EXPECT_EQ(above, 0);
  EXPECT_EQ(white, lit_margin_pixels(during, picture));

  // Four seconds later the margin is black again and the picture as before.
  const auto ended = run->wait_for_line("lumaro: word ended", *shown, patience);
  ASSERT_TRUE(ended) << run->err();
  ASSERT_TRUE(run->wait_for_line("lumaro: presented", *ended, patience)) << run->err();
  const RgbImage after = x->grab(window);
  EXPECT_EQ(lit_margin_pixels(after, picture), 0);
  EXPECT_EQ(changed_picture_pixels(before, after, picture), 0);
}

FOR_EITHER_DESKTOP(FullscreenWord);

}  // namespace
}  // namespace window_test
