// One presentation per installation folder: while another process holds the
// folder (as a running presentation does), a start on it, by the launcher or
// by the programs directly, changes nothing there, says so and ends with 0.
// A lock left by a process that has ended stops nothing, and other folders
// run as before.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

// The folder held as a running presentation holds it: its lock file locked
// and naming the holder (this test's process).
class HeldFolder {
 public:
  explicit HeldFolder(const fs::path& folder)
      : descriptor_(::open((folder / ".orvelant.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    const std::string holder = std::to_string(::getpid()) + "\n";
    if (descriptor_ < 0 || ::flock(descriptor_, LOCK_EX | LOCK_NB) != 0 ||
        ::pwrite(descriptor_, holder.data(), holder.size(), 0) < 0)
      ADD_FAILURE() << "the test cannot hold " << folder;
  }
  ~HeldFolder() { release(); }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  void release() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }

 private:
  int descriptor_;
};

bool says_it_runs_already(const Result& r) {
  return r.err.find("Die Pr\u00e4sentation l\u00e4uft schon.") != std::string::npos;
}

using OnePresentation = MenuRun;

TEST_F(OnePresentation, ASecondStartOnTheFolderChangesNothingThereAndEnds) {
  const std::string stored = common_bytes("LET", 2, 1, 1);
  write_common("LET", 2, 1, 1);
  HeldFolder held(folder);
  const struct {
    std::string program;
    std::vector<std::string> arguments;
  } starts[] = {
      {"galpenix", {folder.string()}},
      {"galpenix", {"--new", folder.string()}},  // would remove the stored game
      {"galpenix", {"--new", "--skip-intro", folder.string()}},
      {"lumaro", {"<default>"}},
      {"pelix", {"<default>"}},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.program + " " + testing::PrintToString(start.arguments));
    const Result r = run_named(start.program, {"1 text @screen.txt", "2 quit"}, start.arguments);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(says_it_runs_already(r)) << r.err;
    EXPECT_FALSE(fs::exists(out("screen.txt")));  // no program ran
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), stored);
    EXPECT_FALSE(fs::exists(folder / "CHECK.TMP"));
  }

  // Once the holder is gone the folder is free again.
  held.release();
  const Result r = run({"1 text @screen.txt", "2 quit"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(says_it_runs_already(r)) << r.err;
  EXPECT_TRUE(shows_main_screen(read_lines(out("screen.txt"))));
}

// The lock file stays in the folder, naming the process that held it last;
// only a process that still holds it counts.
TEST_F(OnePresentation, ALockLeftByAnEndedProcessStopsNothing) {
  write_bytes(folder / ".orvelant.lock", "999999\n");
  const Result launcher = run_named("galpenix", {"1 text @screen.txt", "2 quit"}, {folder.string()});
  EXPECT_EQ(launcher.exit_code, 0) << launcher.err;
  EXPECT_FALSE(says_it_runs_already(launcher)) << launcher.err;
  EXPECT_TRUE(shows_title(read_lines(out("screen.txt"))));
  EXPECT_NE(read_bytes(folder / ".orvelant.lock"), "999999\n");
}

TEST_F(OnePresentation, AnotherFolderRunsBesideAHeldOne) {
  const fs::path other = work / "anderer Kurs";
  copy_installation(other, folder);
  HeldFolder held(other);
  const Result r = run({"1 text @screen.txt", "2 quit"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(says_it_runs_already(r)) << r.err;
  EXPECT_TRUE(shows_title(read_lines(out("screen.txt"))));
}

}  // namespace
}  // namespace menu_test
