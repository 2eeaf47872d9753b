// Running the real programs on the headless host, for program tests.
//
//   orvelant_test::HeadlessRun run;              // fresh folder, installation copied in
//   run.script({"1 snap @title.png", "2 key Enter", "9 quit"});  // "@" = run.dir() + "/"
//   run.clock("23:59:50");                       // optional: ORVELANT_CLOCK
//   const auto tones = run.tones();              // optional: ORVELANT_TONES, returns the log path
//   const auto printer = run.printer("LPT1");    // optional: ORVELANT_LPT1, returns the file
//   const orvelant_test::Result r = run.run("lumaro", run.install_tail());
//   EXPECT_EQ(r.exit_code, 0) << r.err;
//   orvelant_test::expect_matches_expected(run.dir() / "title.png", "menu_title.png");
//   EXPECT_EQ(orvelant_test::read_png(run.dir() / "title.png").at(0, 0), 1);
//
// The program runs with run.dir() as its working folder and run.dir()/home as
// its home folder (desktop_home_entries), without any ORVELANT_ variable of
// the test's own environment, and is killed after the
// timeout (a failure). The folder is removed at the end unless the test failed.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files.h"
#include "pictures.h"

namespace orvelant_test {

namespace fs = std::filesystem;

// How long a program may run before the harness kills it.
inline constexpr std::chrono::seconds default_timeout{120};

// The environment of a program run by a test whose home is `home` (made
// here): HOME, the desktop's settings there, and no documents, pictures or
// data folder named otherwise.
std::vector<std::string> desktop_home_entries(const fs::path& home);

// What a run of a program left.
struct Result {
  int exit_code = -1;  // 128 + signal after a crash; -1 when it could not start or was killed
  bool timed_out = false;
  std::string out, err;
  fs::path dir;
};

// A folder in memory (/dev/shm) where the host has one, else the temporary
// folder: a base for runs whose many hand-over files, each flushed to its
// disk before its rename, would cost a busy disk's time.
fs::path memory_folder();

class HeadlessRun {
 public:
  // The folder in the temporary folder, or in base (/dev/shm, say, for
  // runs whose file flushes would cost a disk's time).
  explicit HeadlessRun(const fs::path& base = fs::temp_directory_path());
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // The working folder: script, output, snapshots.
  const fs::path& dir() const { return dir_; }
  // The installation folder: a copy of the built data that the test may change.
  const fs::path& install() const { return install_; }
  // The usual command tail: printer port and installation folder with its "/".
  std::vector<std::string> install_tail(const std::string& port = "LPT1") const;

  HeadlessRun& script(const std::vector<std::string>& lines);
  HeadlessRun& clock(const std::string& hh_mm_ss);
  // An environment entry for the program, in place of one of the same name
  // of the test's own environment (ORVELANT_HOST=window overrides the
  // headless host).
  HeadlessRun& env(const std::string& name, const std::string& value);
  // Leaves a variable of the test's own environment out (DISPLAY, say).
  HeadlessRun& unset(const std::string& name);
  fs::path tones();
  fs::path printer(const std::string& device = "LPT1");
  // Starts the program under a command (strace, or the helper start_with):
  // the command's words, then the program's path and the tail. A command
  // without a folder is looked up on PATH.
  HeadlessRun& under(const std::vector<std::string>& command);
  // Forgets every entry the calls above made (the command to run under
  // too), for a run that starts afresh.
  HeadlessRun& clear_environment();
  // Called every few milliseconds with the process id while run() waits for
  // the program (to look at it from outside, in /proc).
  HeadlessRun& watch(std::function<void(int pid)> watcher);
  // Removes the files an earlier run left in the working folder (the
  // installation folder stays), so its snapshots cannot pass for a later run's.
  HeadlessRun& clear_outputs();

  // Starts ORVELANT_BIN_DIR/program (or program itself, a path from the root)
  // with the tail as its arguments and waits.
  Result run(const std::string& program, const std::vector<std::string>& tail = {},
             std::chrono::seconds timeout = default_timeout);

 private:
  fs::path dir_, install_;
  std::vector<std::string> environment_, unset_, command_;
  std::function<void(int)> watcher_;
};

// A program of the build: ORVELANT_BIN_DIR/name.
fs::path built_program(const std::string& name);
// The program built without sanitizers (ORVELANT_PLAIN_BIN_DIR/name), or
// nullopt when there is no such folder or no such program in it.
std::optional<fs::path> plain_program(const std::string& name);

}  // namespace orvelant_test
