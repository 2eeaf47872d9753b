// F12 saves the emulated screen as a PNG in the user's pictures folder, at
// 1600x1200 for worksheets and slides, and says where on standard error.
#include <X11/keysym.h>

#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using Screenshot = BareDesktop;

TEST_F(Screenshot, F12SavesTheScreenInThePicturesFolder) {
  const fs::path pictures = files.dir() / "Bilder";
  fs::create_directory(pictures);
  auto run = launch_main_screen({"XDG_PICTURES_DIR=" + pictures.string()});
  ASSERT_NE(window, 0u);
  const auto said = press_until(*run, XK_F12, pictures.string(), 0);
  ASSERT_TRUE(said);
  std::vector<fs::path> saved;
  for (const auto& entry : fs::directory_iterator(pictures)) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(run->err_lines()[*said], saved[0].string());
  EXPECT_TRUE(saved[0].filename().string().starts_with("orvelant-"));
  // An indexed PNG (colour type 3 in its header) of 1600x1200: every block
  // of 5x6 pixels is one screen pixel, the main screen's.
  const std::string header = orvelant_test::read_bytes(saved[0]).substr(0, 26);
  ASSERT_EQ(header.size(), 26u);
  EXPECT_EQ(header[25], 3);
  const auto shot = orvelant_test::read_png(saved[0]);
  ASSERT_EQ(shot.width, 1600);
  ASSERT_EQ(shot.height, 1200);
  orvelant_test::Picture screen{320, 200, {}};
  int uneven_blocks = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int pixel = shot.at(5 * x, 6 * y);
      screen.pixels.push_back(pixel);
      bool even = true;
      for (int dy = 0; dy < 6; ++dy)
        for (int dx = 0; dx < 5; ++dx) even = even && shot.at(5 * x + dx, 6 * y + dy) == pixel;
      if (!even) ++uneven_blocks;
    }
  EXPECT_EQ(uneven_blocks, 0);
  const auto expected = orvelant_test::read_png(fs::path(ORVELANT_EXPECTED_DIR) / "menu_main_estonia.png");
  EXPECT_EQ(orvelant_test::differing_right_of_flags(screen, expected), 0);
}

}  // namespace
}  // namespace window_test
