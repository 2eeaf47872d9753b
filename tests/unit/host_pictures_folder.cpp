// Where F12 puts its screenshots: the user's pictures folder as the desktop
// names it, else ~/Pictures, else the current folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/window/window_pictures_folder.h"
#include "tests/unit/unit_fixture.h"

namespace svc::host {
namespace {

namespace fs = std::filesystem;

bool xdg_user_dir_installed() { return ::access("/usr/bin/xdg-user-dir", X_OK) == 0; }

// A home folder of its own (HOME), with the desktop's variables cleared, and
// its folder "work" the current one.
class PicturesFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("HOME", home.path().c_str(), 1);
    fs::create_directories(home / "work");
    previous_ = fs::current_path();
    fs::current_path(home / "work");
  }
  void TearDown() override { fs::current_path(previous_); }

  unit_test::ScratchFolder home{"orvelant-pictures"};

 private:
  unit_test::ClearedVariables variables_{"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
  fs::path previous_;
};

TEST_F(PicturesFolder, FollowsTheDesktopThenPicturesThenTheCurrentFolder) {
  EXPECT_EQ(pictures_folder(), home / "work");  // xdg-user-dir's answer, the home folder, is no pictures folder
  fs::create_directory(home / "Pictures");
  EXPECT_EQ(pictures_folder(), home / "Pictures");

  ::setenv("XDG_PICTURES_DIR", (home / "Eigene Bilder").c_str(), 1);
  EXPECT_EQ(pictures_folder(), home / "Pictures");  // named, but not there
  fs::create_directory(home / "Eigene Bilder");
  EXPECT_EQ(pictures_folder(), home / "Eigene Bilder");
}

TEST_F(PicturesFolder, TakesTheFolderTheDesktopsSettingsName) {
  if (!xdg_user_dir_installed()) GTEST_SKIP() << "xdg-user-dir is not installed";
  fs::create_directories(home / ".config");
  fs::create_directories(home / "Bilder");
  fs::create_directories(home / "Pictures");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(pictures_folder(), home / "Bilder");
}

}  // namespace
}  // namespace svc::host
