// The Debian package as a user gets it: ./test unpacks it into a folder of
// its own and names that folder in ORVELANT_PACKAGE_ROOT. Its launcher, in a
// fresh per-user folder, runs the presentation from what the package holds.
#include <cstdlib>
#include <string>

#include "menu_fixture.h"

namespace menu_test {
namespace {

using UnpackedPackage = MenuRun;

TEST_F(UnpackedPackage, ItsLauncherShowsTheTitleAndThenTheMainScreenOfANewGame) {
  const char* root_variable = std::getenv("ORVELANT_PACKAGE_ROOT");
  if (!root_variable || !*root_variable)
    GTEST_SKIP() << "no unpacked package in ORVELANT_PACKAGE_ROOT (./test makes one)";
  const fs::path root = root_variable;
  const fs::path data_home = work / "data home";

  // The launcher puts the menu program in its place: the process it leaves
  // behind shows which program that was.
  fs::path last_program;
  headless().watch([&](int pid) {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    if (!error) last_program = exe;
  });
  const Result r = run_named((root / "usr/games/galpenix").string(),
                             {"1 text @title.txt", "90 snap @main.png", "90 text @main.txt", "91 quit"}, {},
                             {"XDG_DATA_HOME=" + data_home.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(shows_title(read_lines(out("title.txt"))));
  EXPECT_TRUE(shows_main_screen(read_lines(out("main.txt"))));
  expect_matches_expected(out("main.png"), "menu_main_estonia.png");
  EXPECT_EQ(last_program, root / "usr/libexec/orvelant/lumaro");
  EXPECT_EQ(file_names(data_home / "orvelant"), file_names(root / "usr/share/orvelant"));
}

}  // namespace
}  // namespace menu_test
