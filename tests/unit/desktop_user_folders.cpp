// Where printouts and screenshots go: the documents or pictures folder as the
// desktop names it, else ~/Documents or ~/Pictures, else the home folder;
// never the current folder. A folder that cannot take the file gives way to
// the next one.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/system/user_folders.h"
#include "tests/unit/unit_fixture.h"

namespace svc {
namespace {

namespace fs = std::filesystem;

// Checks which folders are offered for saved files, how a path is shown to the user, and how
// saving moves on from a folder that refuses. Each test has its own home folder, adds folders,
// variables or a settings file to it, and compares the whole ordered list of choices, so a wrong
// order or a duplicate fails too. Saving is driven by a callback that refuses folders on purpose,
// with the messages read back from stderr. The function here lets the test that needs the
// xdg-user-dir program skip itself where the program is missing.
bool xdg_user_dir_installed() { return ::access("/usr/bin/xdg-user-dir", X_OK) == 0; }

// A home folder of its own (HOME), with the desktop's variables cleared, and
// its folder "work" the current one. The xdg-user-dir on PATH is a stand-in
// that answers `answer` and ends with `status` (by default the home folder,
// as xdg-user-dir answers without settings, and 0): unlike the real one it
// never reads the desktop's variables, so what is taken of them is this
// code's doing.
class UserFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    fs::create_directories(home / "work");
    previous_ = fs::current_path();
    fs::current_path(home / "work");
    fs::create_directories(home / "bin");
    stand_in_xdg_user_dir("\"$HOME\"", 0);
    ::setenv("PATH", ((home / "bin").string() + ":" + previous_path_).c_str(), 1);
  }
  void TearDown() override { fs::current_path(previous_); }

  void stand_in_xdg_user_dir(const std::string& answer, int status) {
    const fs::path program = home / "bin" / "xdg-user-dir";
    std::ofstream(program) << "#!/bin/sh\necho " << answer << "\nexit " << status << "\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  // The real xdg-user-dir, where it is installed.
  void real_xdg_user_dir() { fs::remove(home / "bin" / "xdg-user-dir"); }

  unit_test::ScratchFolder home{"orvelant-home"};

 private:
  const std::string previous_path_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  unit_test::ClearedVariables variables_{"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR", "XDG_DOCUMENTS_DIR", "PATH"};
  fs::path previous_;
};

TEST_F(UserFolders, FollowTheDesktopThenTheUsualNameThenTheHomeFolder) {
  const struct {
    UserFolder kind;
    const char* variable;
    const char* usual;
  } kinds[] = {{UserFolder::documents, "XDG_DOCUMENTS_DIR", "Documents"},
               {UserFolder::pictures, "XDG_PICTURES_DIR", "Pictures"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.usual);
    // xdg-user-dir's answer without settings, the home folder, counts once.
    EXPECT_EQ(user_folder_choices(k.kind), std::vector<fs::path>{home.path()});
    fs::create_directory(home / k.usual);
    EXPECT_EQ(user_folder_choices(k.kind), (std::vector<fs::path>{home / k.usual, home.path()}));
    ::setenv(k.variable, (home / "Eigene").c_str(), 1);
    EXPECT_EQ(user_folder_choices(k.kind), (std::vector<fs::path>{home / k.usual, home.path()}));  // not there
    fs::create_directory(home / "Eigene");
    EXPECT_EQ(user_folder_choices(k.kind), (std::vector<fs::path>{home / "Eigene", home / k.usual, home.path()}));
    // A relative name is none by the desktop's rules: it would depend on the current folder, which has one.
    fs::create_directory(home / "work" / "Eigene");
    ::setenv(k.variable, "Eigene", 1);
    EXPECT_EQ(user_folder_choices(k.kind), (std::vector<fs::path>{home / k.usual, home.path()}));
    ::unsetenv(k.variable);
    fs::remove_all(home / "Eigene");
    fs::remove_all(home / "work" / "Eigene");
  }
}

// What xdg-user-dir answers counts only when it ends well.
TEST_F(UserFolders, XdgUserDirCountsOnlyWhenItSucceeds) {
  fs::create_directory(home / "Eigene");
  const struct {
    int status;
    std::vector<fs::path> folders;
  } cases[] = {
      {0, {home / "Eigene", home.path()}},
      {1, {home.path()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    stand_in_xdg_user_dir((home / "Eigene").string(), c.status);
    EXPECT_EQ(user_folder_choices(UserFolder::documents), c.folders);
  }
}

// Without HOME (a program started by a service, or by `env -i`) the home
// folder is the one the password database gives the user.
TEST_F(UserFolders, WithoutHomeTheUsersHomeFolderFromThePasswordDatabase) {
  const passwd* user = ::getpwuid(::getuid());
  if (!user || !user->pw_dir || !fs::is_directory(user->pw_dir)) GTEST_SKIP() << "the user has no home folder";
  ::unsetenv("HOME");
  stand_in_xdg_user_dir("", 1);
  const std::vector<fs::path> folders = user_folder_choices(UserFolder::documents);
  ASSERT_FALSE(folders.empty());
  EXPECT_TRUE(fs::equivalent(folders.back(), user->pw_dir)) << folders.back();
}

TEST_F(UserFolders, TakeTheFoldersTheDesktopsSettingsName) {
  if (!xdg_user_dir_installed()) GTEST_SKIP() << "xdg-user-dir is not installed";
  real_xdg_user_dir();
  fs::create_directories(home / ".config");
  for (const char* name : {"Bilder", "Dokumente", "Pictures", "Documents"}) fs::create_directories(home / name);
  std::ofstream(home / ".config" / "user-dirs.dirs")
      << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  EXPECT_EQ(user_folder_choices(UserFolder::pictures),
            (std::vector<fs::path>{home / "Bilder", home / "Pictures", home.path()}));
  EXPECT_EQ(user_folder_choices(UserFolder::documents),
            (std::vector<fs::path>{home / "Dokumente", home / "Documents", home.path()}));
}

TEST_F(UserFolders, APathIsShownRelativeToTheHomeFolder) {
  // None of these files exists, so the result comes from the path alone: "a/.." cancels out
  // although there is no folder a. The "-anders" case shares the home folder's leading characters
  // but is a sibling, so it stays absolute, as does the home folder itself.
  const struct {
    fs::path file;
    std::string shown;
  } cases[] = {
      {home / "Dokumente" / "Das ORVELANT" / "Ausdruck-1.txt", "Dokumente/Das ORVELANT/Ausdruck-1.txt"},
      {home / "a" / ".." / "Bild.png", "Bild.png"},
      {"/srv/schule/Bild.png", "/srv/schule/Bild.png"},
      {home.path().string() + "-anders/Bild.png", home.path().string() + "-anders/Bild.png"},
      {home.path(), home.path().string()},
      {"Bild.png", "work/Bild.png"},  // relative to the current folder
  };
  for (const auto& c : cases) EXPECT_EQ(shown_path(c.file), c.shown) << c.file;
}

TEST_F(UserFolders, AFolderThatTakesNothingGivesWayToTheNextAndSaysSo) {
  const std::vector<fs::path> folders = {home / "Dokumente", home / "Documents", home.path()};
  std::vector<fs::path> tried;
  const auto refuse_all_but = [&](const fs::path& taker) {
    return [&tried, taker](const fs::path& folder) -> std::optional<fs::path> {
      tried.push_back(folder);
      if (folder != taker) return std::nullopt;
      return folder / "Datei";
    };
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(save_in_first_folder(folders, refuse_all_but(home / "Documents")), home / "Documents" / "Datei");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "In Dokumente l\u00e4sst sich nichts speichern, stattdessen in Documents (cannot save there, trying the"
            " next folder)\n");
  EXPECT_EQ(tried, (std::vector<fs::path>{home / "Dokumente", home / "Documents"}));

  tried.clear();
  testing::internal::CaptureStderr();
  EXPECT_EQ(save_in_first_folder(folders, refuse_all_but("/nirgends")), std::nullopt);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(tried, folders);
  EXPECT_NE(said.find("In " + home.path().string() + " l\u00e4sst sich nichts speichern (cannot save there)\n"),
            std::string::npos)
      << said;

  // No folder at all to try is said too.
  testing::internal::CaptureStderr();
  EXPECT_EQ(save_in_first_folder({}, refuse_all_but("/nirgends")), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kein Ordner nimmt die Datei auf (no folder to save it in)\n");
}

}  // namespace
}  // namespace svc
