// The chain menu -> viewer -> game -> menu killed with SIGKILL at 200 points
// spread over its hand-overs, then started again: every hand-over file is
// always whole (its old or its new content), and the next start works.
//
// A recorded run (strace) lists the chain's file system calls; each kill
// point is one of them, and strace kills the chain on entering it, that is
// right after the call before. Every call that writes a hand-over file (and
// the one after it) is a point, the others are spread over the rest. The
// programs built without sanitizers run the chain when they are there:
// they start faster, which keeps 400 runs within seconds, and so does a
// folder in memory and a few runs side by side.
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "menu_fixture.h"
#include "tests/support/game_rounds.h"

namespace menu_test {
namespace {

constexpr int kill_points = 200;
constexpr const char* file_calls =
    "openat,read,write,close,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat,newfstatat,statx,"
    "getdents64,access,faccessat,faccessat2,readlink,lseek";

// One file system call of the recorded run: strace counts the calls of
// each name, and kills on entering the ordinal-th one.
struct FileCall {
  std::string name;
  int ordinal = 0;
  bool writes_hand_over = false;  // a call on a file in the installation folder that changes it
};

// The calls of an strace log (one process, paths of descriptors shown),
// from the first that touches the installation folder to the last.
std::vector<FileCall> calls_of(const std::string& log, const std::string& folder) {
  std::vector<FileCall> calls;
  std::map<std::string, int> counts;
  std::size_t first = std::string::npos, last = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t open = line.find('(');
    const std::size_t start = line.find_first_not_of("0123456789 ");
    if (open == std::string::npos || start == std::string::npos || start >= open) continue;
    FileCall call;
    call.name = line.substr(start, open - start);
    call.ordinal = ++counts[call.name];
    const bool in_folder = line.find(folder) != std::string::npos;
    const bool changes = call.name == "write" || call.name == "fsync" || call.name.starts_with("rename") ||
                         call.name.starts_with("unlink") ||
                         (call.name == "openat" && line.find("O_CREAT") != std::string::npos) ||
                         (call.name == "close" && line.find(".part-") != std::string::npos);
    call.writes_hand_over = in_folder && changes;
    if (in_folder) {
      if (first == std::string::npos) first = calls.size();
      last = calls.size();
    }
    calls.push_back(call);
  }
  if (first == std::string::npos) return {};
  return {calls.begin() + static_cast<std::ptrdiff_t>(first), calls.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

// The kill points: each call that writes a hand-over file and the call
// after it, then calls spread evenly over the window until there are count.
std::vector<FileCall> kill_points_of(const std::vector<FileCall>& calls, int count) {
  std::set<std::size_t> chosen;
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].writes_hand_over) {
      chosen.insert(i);
      if (i + 1 < calls.size()) chosen.insert(i + 1);
    }
  const std::size_t wanted = std::min(calls.size(), static_cast<std::size_t>(count));
  std::vector<std::size_t> rest;
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (!chosen.count(i)) rest.push_back(i);
  const std::size_t needed = wanted > chosen.size() ? wanted - chosen.size() : 0;
  for (std::size_t j = 0; j < needed; ++j) chosen.insert(rest[j * rest.size() / needed]);
  std::vector<FileCall> points;
  for (std::size_t i : chosen) points.push_back(calls[i]);
  return points;
}

std::string chain_program() {
  return orvelant_test::plain_program("lumaro").value_or(orvelant_test::built_program("lumaro")).string();
}

// One installation folder and the runs of the chain in it; several of them
// work through the kill points side by side.
class ChainRuns {
 public:
  ChainRuns() : run_(orvelant_test::memory_folder()) {
    write_bytes(folder() / "EST1.TXT", one_record_chapter);
  }

  const fs::path& folder() const { return run_.install(); }
  fs::path out(const std::string& name) const { return run_.dir() / name; }

  // The folder as the chain finds it: the return from a first reading.
  void reset_hand_over_files() {
    for (const std::string& name : hidden_names(folder())) fs::remove(folder() / name);
    fs::remove(folder() / "CHECK.TMP");
    write_bytes(folder() / "COMMON.TMP", common_bytes("LET", 1, 1, 1));
    write_bytes(folder() / "ZEIT.TMP", old_strip);
  }

  // Menu: Enter on Estonia; viewer: Down to the Enter line, Enter; game: a
  // round won, Enter; menu: the end. The game's questions are read once from
  // a run of the chain without strace.
  static const std::vector<std::string>& chain_script() {
    static const std::vector<std::string> script = [] {
      ChainRuns probe;
      probe.reset_hand_over_files();
      orvelant_test::GameRounds rounds(probe.folder(), probe.run_.dir(), [&](const std::vector<std::string>& lines) {
        probe.run_.clear_outputs().clear_environment().script(lines);
        return probe.run_.run(chain_program(), probe.run_.install_tail());
      });
      KeyScript keys(0.3, 0.1);
      keys.key("Enter").wait(0.1).key("Down").key("Enter").wait(0.1);
      rounds.play(keys, "EST", orvelant_test::GameRounds::all(orvelant_test::Aim::right));
      return keys.key("Enter").wait(0.2).quit();
    }();
    return script;
  }

  // The chain under strace, whose ptrace LeakSanitizer cannot share.
  Result run_chain(const std::vector<std::string>& strace_options) {
    std::vector<std::string> command = {"strace", "-f", "-qq"};
    command.insert(command.end(), strace_options.begin(), strace_options.end());
    run_.clear_outputs().clear_environment().under(command).env("ASAN_OPTIONS", "detect_leaks=0");
    run_.script(chain_script());
    return run_.run(chain_program(), run_.install_tail());
  }

  // Started again, as the launcher would with --continue.
  Result start_again() {
    run_.clear_outputs().clear_environment().script({"0.2 text @again.txt", "0.3 quit"});
    return run_.run(chain_program(), run_.install_tail());
  }

  static inline const std::string old_strip = std::string(19657, '\x55');

 private:
  orvelant_test::HeadlessRun run_;
};

TEST(ChainKill, EveryHandOverFileStaysWholeAndTheNextStartWorks) {
  // The recorded run, which also gives each file's new content.
  ChainRuns recording;
  recording.reset_hand_over_files();
  const fs::path log = recording.folder().parent_path() / "trace" / "calls.log";
  fs::create_directories(log.parent_path());
  const Result recorded = recording.run_chain({"-y", "-o", log.string(), "-e", std::string("trace=") + file_calls});
  ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
  ASSERT_EQ(read_bytes(recording.folder() / "COMMON.TMP"), common_bytes("EST", 2, 1, 1));
  const std::set<std::string> common_versions = {common_bytes("LET", 1, 1, 1), common_bytes("EST", 1, 1, 1),
                                                 common_bytes("EST", 2, 1, 1)};
  const std::string new_strip = read_bytes(recording.folder() / "ZEIT.TMP");
  ASSERT_EQ(new_strip.size(), 19657u);
  ASSERT_NE(new_strip, ChainRuns::old_strip);

  const std::vector<FileCall> calls = calls_of(read_bytes(log), recording.folder().string());
  const std::vector<FileCall> points = kill_points_of(calls, kill_points);
  ASSERT_EQ(points.size(), static_cast<std::size_t>(kill_points)) << calls.size() << " calls recorded";
  ASSERT_GE(std::count_if(calls.begin(), calls.end(), [](const FileCall& c) { return c.writes_hand_over; }), 40)
      << "the chain writes eight files";

  std::atomic<int> killed{0};
  auto work_through = [&](ChainRuns& runs, std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < points.size(); i += step) {
      const FileCall& point = points[i];
      SCOPED_TRACE(point.name + " " + std::to_string(point.ordinal));
      runs.reset_hand_over_files();
      const Result r = runs.run_chain({"-o", "/dev/null", "-e", "trace=" + point.name, "-e",
                                       "inject=" + point.name + ":signal=KILL:when=" + std::to_string(point.ordinal)});
      if (r.exit_code == 128 + 9) ++killed;

      const std::string common = read_bytes(runs.folder() / "COMMON.TMP");
      EXPECT_EQ(common_versions.count(common), 1u) << common;
      const std::string strip = read_bytes(runs.folder() / "ZEIT.TMP");
      EXPECT_TRUE(strip == ChainRuns::old_strip || strip == new_strip) << strip.size() << " bytes";
      if (fs::exists(runs.folder() / "CHECK.TMP")) {
        const std::string check = read_bytes(runs.folder() / "CHECK.TMP");
        EXPECT_TRUE(check.empty() || check == "COMMON.TMP\r\n") << check;
      }

      const Result again = runs.start_again();
      EXPECT_EQ(again.exit_code, 0) << again.err;
      EXPECT_TRUE(shows_main_screen(read_lines(runs.out("again.txt"))));
      EXPECT_EQ(hidden_names(runs.folder()), std::vector<std::string>{});  // the killed writer's leftovers are gone
      if (::testing::Test::HasFailure()) return;
    }
  };
  // Side by side on the cores there are (a few at most).
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<std::unique_ptr<ChainRuns>> runs;
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers; ++w) runs.push_back(std::make_unique<ChainRuns>());
  for (std::size_t w = 0; w < workers; ++w) threads.emplace_back(work_through, std::ref(*runs[w]), w, workers);
  for (std::thread& thread : threads) thread.join();
  // A point the run did not reach would be one that was never tested.
  EXPECT_EQ(killed, kill_points);
}

}  // namespace
}  // namespace menu_test
