// F12 saves the emulated screen as a PNG in the user's pictures folder and
// says where on standard error.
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
  const auto shot = orvelant_test::read_png(saved[0]);
  const auto expected = orvelant_test::read_png(fs::path(ORVELANT_EXPECTED_DIR) / "menu_main_estonia.png");
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 200);
  EXPECT_EQ(orvelant_test::differing_right_of_flags(shot, expected), 0);
}

}  // namespace
}  // namespace window_test
