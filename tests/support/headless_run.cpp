/*
 * Runs a program in a folder of its own with a controlled environment and collects its exit code
 * and output. The constructor makes the folder and copies the installation in; the setters gather
 * environment entries, names to leave out, a command and a watcher, which run() turns into a
 * launch. These settings stay for later runs until they are cleared or replaced. When the object
 * goes, the test's result decides whether the folder is kept.
 */
#include "headless_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iostream>

#include "process.h"

namespace orvelant_test {
namespace {

// The process id separates test processes running side by side, and the counter separates runs
// within one process. Outside a test the name is plain "run".
fs::path fresh_folder(const fs::path& base) {
  static std::atomic<int> counter{0};
  std::string name = "run";
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/' || c == ' ') c = '_';
  }
  const fs::path folder = base / ("orvelant-run-" + std::to_string(getpid())) /
                          (name + "-" + std::to_string(counter++));
  // A process that had the same id earlier may have left a folder of this name.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

bool test_failed() {
  // Outside a running test there is no test info; that counts as not failed, so the folder is
  // removed.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info && info->result()->Failed();
}

}  // namespace

fs::path memory_folder() {
  std::error_code error;
  // With the error code a missing /dev/shm gives false instead of an exception.
  return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// install_ is built from dir_, so dir_ has to stay declared before it.
HeadlessRun::HeadlessRun(const fs::path& base) : dir_(fresh_folder(base)), install_(dir_ / "kurs") {
  copy_installation(install_);
}

HeadlessRun::~HeadlessRun() {
  if (!test_failed()) {
    // The error codes keep a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    fs::remove(dir_.parent_path(), ignored);  // only once it is empty
  } else {
    std::cerr << "kept the run folder " << dir_ << '\n';
  }
}

std::vector<std::string> HeadlessRun::install_tail(const std::string& port) const {
  return {port, install_.string() + "/"};
}

HeadlessRun& HeadlessRun::script(const std::vector<std::string>& lines) {
  std::string text;
  for (std::string line : lines) {
    for (std::size_t at = 0; (at = line.find('@', at)) != std::string::npos;) {
      line.replace(at, 1, dir_.string() + "/");
      // Steps past the inserted path, so an "@" within the path itself is not replaced again.
      at += dir_.string().size() + 1;
    }
    text += line + "\n";
  }
  write_bytes(dir_ / "script.txt", text);
  return env("ORVELANT_SCRIPT", (dir_ / "script.txt").string());
}

HeadlessRun& HeadlessRun::clock(const std::string& hh_mm_ss) { return env("ORVELANT_CLOCK", hh_mm_ss); }

HeadlessRun& HeadlessRun::env(const std::string& name, const std::string& value) {
  set_entry(environment_, name + "=" + value);
  return *this;
}

HeadlessRun& HeadlessRun::unset(const std::string& name) {
  // The "=" makes the match exact: "DISPLAY=" does not hit a longer name that begins the same.
  // Entries set with env() are not affected.
  unset_.push_back(name + "=");
  return *this;
}

fs::path HeadlessRun::tones() {
  const fs::path log = dir_ / "tones.txt";
  env("ORVELANT_TONES", log.string());
  return log;
}

fs::path HeadlessRun::printer(const std::string& device) {
  // "LPT1" gives the file lpt1.txt and the variable ORVELANT_LPT1.
  std::string lower = device;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const fs::path file = dir_ / (lower + ".txt");
  env("ORVELANT_" + device, file.string());
  return file;
}

HeadlessRun& HeadlessRun::watch(std::function<void(int pid)> watcher) {
  watcher_ = std::move(watcher);
  return *this;
}

HeadlessRun& HeadlessRun::under(const std::vector<std::string>& command) {
  command_ = command;
  return *this;
}

HeadlessRun& HeadlessRun::clear_environment() {
  // The watcher is not reset here.
  environment_.clear();
  unset_.clear();
  command_.clear();
  return *this;
}

HeadlessRun& HeadlessRun::clear_outputs() {
  // This takes script.txt too, while the ORVELANT_SCRIPT entry stays, so call script() after this,
  // not before. Subfolders such as the home folder remain.
  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.is_regular_file()) fs::remove(entry.path());
  return *this;
}

std::vector<std::string> desktop_home_entries(const fs::path& home) {
  std::error_code ignored;
  fs::create_directories(home, ignored);
  // The empty values displace the tester's own settings of these names in run().
  return {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(), "XDG_DATA_HOME=",
          "XDG_DOCUMENTS_DIR=", "XDG_PICTURES_DIR="};
}

Result HeadlessRun::run(const std::string& program, const std::vector<std::string>& tail,
                        std::chrono::seconds timeout) {
  Result result;
  result.dir = dir_;
  Launch launch;
  launch.arguments = command_;
  launch.arguments.push_back(program.starts_with('/') ? program : built_program(program).string());
  launch.arguments.insert(launch.arguments.end(), tail.begin(), tail.end());
  // A home folder of the run's own, so nothing lands in the tester's
  // documents or pictures, unless the test names another.
  std::vector<std::string> own = environment_;
  for (std::string& entry : desktop_home_entries(dir_ / "home"))
    if (std::none_of(own.begin(), own.end(),
                     [&](const std::string& e) { return e.starts_with(entry.substr(0, entry.find('=') + 1)); }))
      own.push_back(std::move(entry));
  for (const std::string& entry : own_environment()) {
    // Keeping the "=" in the name stops HOME from matching HOMEPAGE.
    const std::string_view name = std::string_view(entry).substr(0, entry.find('=') + 1);  // "NAME="
    const bool left_out = std::any_of(unset_.begin(), unset_.end(), [&](const std::string& u) { return name == u; });
    const bool replaced = std::any_of(own.begin(), own.end(), [&](const std::string& e) { return e.starts_with(name); });
    if (!entry.starts_with("ORVELANT_") && !left_out && !replaced) launch.environment.push_back(entry);
  }
  launch.environment.insert(launch.environment.end(), own.begin(), own.end());
  // The headless host is the default, added when the test set no ORVELANT_HOST itself.
  if (std::none_of(environment_.begin(), environment_.end(),
                   [](const std::string& e) { return e.starts_with("ORVELANT_HOST="); }))
    launch.environment.emplace_back("ORVELANT_HOST=headless");
  launch.folder = dir_;
  launch.out = dir_ / "stdout.txt";
  launch.err = dir_ / "stderr.txt";

  const pid_t pid = spawn(launch);
  if (pid > 0) {
    const auto exit_code = wait_for_exit(pid, timeout, watcher_);
    // No exit code means the time ran out: the process is ended and exit_code keeps its -1.
    result.timed_out = !exit_code;
    if (exit_code) {
      result.exit_code = *exit_code;
    } else {
      end_process(pid);
    }
  } else {
    ADD_FAILURE() << "cannot start " << launch.arguments.front();
  }
  // Read once the process is gone, so the output is complete; a file that was not made reads as
  // "".
  result.out = read_bytes(launch.out);
  result.err = read_bytes(launch.err);
  if (result.timed_out) ADD_FAILURE() << program << " still ran after " << timeout.count() << " s; killed";
  return result;
}

fs::path built_program(const std::string& name) { return fs::path(ORVELANT_BIN_DIR) / name; }

std::optional<fs::path> plain_program(const std::string& name) {
  const fs::path folder = ORVELANT_PLAIN_BIN_DIR;  // empty where no such build is given
  std::error_code error;
  if (folder.empty() || !fs::is_regular_file(folder / name, error)) return std::nullopt;
  return folder / name;
}

}  // namespace orvelant_test
