// Where F12 puts its screenshots: the user's pictures folder as the desktop
// names it, else ~/Pictures, else the current folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "services/host/window_pictures_folder.h"

namespace svc::host {
namespace {

namespace fs = std::filesystem;

// An environment variable set (or unset) for one test, then put back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

bool xdg_user_dir_installed() { return ::access("/usr/bin/xdg-user-dir", X_OK) == 0; }

class PicturesFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() / ("orvelant-pictures-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "work");
    fs::current_path(home / "work");
  }
  void TearDown() override {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(home);
  }
  fs::path home;
};

TEST_F(PicturesFolder, FollowsTheDesktopThenPicturesThenTheCurrentFolder) {
  ScopedVariable home_variable("HOME", home.string());
  ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
  {
    ScopedVariable pictures("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(pictures_folder(), home / "work");  // xdg-user-dir's answer, the home folder, is no pictures folder
    fs::create_directory(home / "Pictures");
    EXPECT_EQ(pictures_folder(), home / "Pictures");
  }
  {
    ScopedVariable pictures("XDG_PICTURES_DIR", (home / "Eigene Bilder").string());
    EXPECT_EQ(pictures_folder(), home / "Pictures");  // named, but not there
    fs::create_directory(home / "Eigene Bilder");
    EXPECT_EQ(pictures_folder(), home / "Eigene Bilder");
  }
}

TEST_F(PicturesFolder, TakesTheFolderTheDesktopsSettingsName) {
  if (!xdg_user_dir_installed()) GTEST_SKIP() << "xdg-user-dir is not installed";
  ScopedVariable home_variable("HOME", home.string());
  ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
  ScopedVariable pictures("XDG_PICTURES_DIR", std::nullopt);
  fs::create_directories(home / ".config");
  fs::create_directories(home / "Bilder");
  fs::create_directories(home / "Pictures");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(pictures_folder(), home / "Bilder");
}

}  // namespace
}  // namespace svc::host
