// The Debian package as a user gets it: ./test unpacks it into a folder of
// its own and names that folder in ORVELANT_PACKAGE_ROOT. Its launcher, in a
// fresh per-user folder, runs the presentation from what the package holds.
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

class UnpackedPackage : public MenuRun {
 protected:
  void SetUp() override {
    MenuRun::SetUp();
    const char* root_variable = std::getenv("ORVELANT_PACKAGE_ROOT");
    if (!root_variable || !*root_variable)
      GTEST_SKIP() << "no unpacked package in ORVELANT_PACKAGE_ROOT (./test makes one)";
    root = root_variable;
  }
  fs::path root;
};

TEST_F(UnpackedPackage, ItsLauncherShowsTheTitleAndThenTheMainScreenOfANewGame) {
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

// The desktop menu's entry and its three actions, run as the desktop runs
// them: the Exec line split at blanks, the package's launcher for its name.
TEST_F(UnpackedPackage, TheDesktopEntrysActionsStartWhatTheySay) {
  std::ifstream entry(root / "usr/share/applications/orvelant.desktop");
  ASSERT_TRUE(entry);
  std::map<std::string, std::string> exec_of;  // group -> Exec
  std::map<std::string, std::string> name_of;  // group -> Name
  std::string group, line, actions;
  while (std::getline(entry, line)) {
    if (line.starts_with("[")) group = line.substr(1, line.find(']') - 1);
    if (line.starts_with("Exec=")) exec_of[group] = line.substr(5);
    if (line.starts_with("Name=")) name_of[group] = line.substr(5);
    if (group == "Desktop Entry" && line.starts_with("Actions=")) actions = line.substr(8);
  }
  EXPECT_EQ(actions, "continue;new-game;new-game-skip-intro;");
  const std::string stored = "LET\r\n 1 \r\n 1 \r\n 1 \r\n";
  struct Case {
    std::string group, name;
    bool main_screen;          // else the title
    std::optional<std::string> left;  // COMMON.TMP after the start
  };
  const Case cases[] = {{"Desktop Entry", "Das ORVELANT", true, stored},
                        {"Desktop Action continue", "Weiterspielen", true, stored},
                        {"Desktop Action new-game", "Neues Spiel", false, std::nullopt},
                        {"Desktop Action new-game-skip-intro", "Neues Spiel ohne Einf\u00fchrung", true,
                         common_bytes("EST", 1, 1, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(name_of[c.group], c.name);
    std::istringstream words(exec_of[c.group]);
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) arguments.push_back(word);
    ASSERT_FALSE(arguments.empty());
    ASSERT_EQ(arguments.front(), "galpenix");
    arguments.erase(arguments.begin());
    const fs::path data_home = work / ("data home " + c.name);
    fs::create_directories(data_home / "orvelant");
    write_bytes(data_home / "orvelant" / "COMMON.TMP", stored);
    const Result r = run_named((root / "usr/games/galpenix").string(), {"1 text @screen.txt", "2 quit"}, arguments,
                               {"XDG_DATA_HOME=" + data_home.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("screen.txt"));
    EXPECT_EQ(shows_main_screen(grid), c.main_screen);
    EXPECT_EQ(shows_title(grid), !c.main_screen);
    const fs::path file = data_home / "orvelant" / "COMMON.TMP";
    EXPECT_EQ(fs::exists(file) ? std::optional(read_bytes(file)) : std::nullopt, c.left);
  }
}

}  // namespace
}  // namespace menu_test
