// Hand-overs between the installation's own programs run on in one process:
// the menu and the viewer follow one another without an exec, and thousands
// of hand-overs leave memory and open files where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

// What /proc shows of the running program at one moment.
struct Sample {
  long rss_kib = 0;
  long open_files = 0;
  std::string name;  // the process's command name, which an exec would change
};

Sample sample_of(int pid) {
  Sample s;
  const fs::path proc = fs::path("/proc") / std::to_string(pid);
  std::ifstream status(proc / "status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) s.rss_kib = std::atol(line.c_str() + 6);
  std::error_code error;
  for (fs::directory_iterator it(proc / "fd", error), end; !error && it != end; it.increment(error)) ++s.open_files;
  std::ifstream(proc / "comm") >> s.name;
  return s;
}

// Freed memory that a sanitizer build holds back would look like growth
// (for the sanitised programs, when no plain build is at hand).
std::string without_quarantine() {
  const char* old = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (old && *old ? std::string(old) + ":" : "") + "quarantine_size_mb=0";
}

// Each hand-over flushes its file to the disk: thousands of them keep their
// folder in memory, where the host has it.
class HandOverInProcess : public MenuRun {
 protected:
  HandOverInProcess() { runs_base = orvelant_test::memory_folder(); }
};

TEST_F(HandOverInProcess, ThreeThousandHandOversKeepMemoryAndOpenFilesFlat) {
  constexpr int round_trips = 1500;  // menu -> viewer -> menu: two hand-overs each
  write_common("EST", 1, 1, 1);
  std::vector<std::string> script;
  double t = 1.0;
  char line[64];
  for (int i = 0; i < round_trips; ++i) {
    std::snprintf(line, sizeof line, "%.1f key Enter", t += 0.2);
    script.emplace_back(line);
    std::snprintf(line, sizeof line, "%.1f key Esc", t += 0.2);
    script.emplace_back(line);
  }
  std::snprintf(line, sizeof line, "%.1f text @main.txt", t += 0.5);
  script.emplace_back(line);
  std::snprintf(line, sizeof line, "%.1f quit", t + 0.1);
  script.emplace_back(line);

  std::vector<Sample> samples;
  headless().watch([&](int pid) {
    Sample s = sample_of(pid);
    if (s.rss_kib > 0) samples.push_back(s);
  });
  // The programs built without sanitizers, where there are any: their memory
  // is what users get, and they run the thousands of hand-overs much faster.
  const std::string program =
      orvelant_test::plain_program("lumaro").value_or(orvelant_test::built_program("lumaro")).string();
  const Result r = run_named(program, script, {"<default>"}, {without_quarantine()});
  headless().watch({});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(shows_main_screen(read_lines(out("main.txt"))));
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));

  ASSERT_GE(samples.size(), 20u) << "the run was too short to watch";
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](const Sample& s) { return s.name == "lumaro"; }))
      << "a hand-over replaced the process";
  // The first tenth warms up (the texts' tables, the allocator); after that
  // nothing may grow.
  const auto warm = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 10);
  auto largest = [](auto from, auto to, auto field) {
    long most = 0;
    for (auto it = from; it != to; ++it) most = std::max(most, (*it).*field);
    return most;
  };
  const auto last_quarter = samples.end() - static_cast<std::ptrdiff_t>(samples.size() / 4);
  const long rss_early = largest(samples.begin(), warm, &Sample::rss_kib);
  const long rss_late = largest(last_quarter, samples.end(), &Sample::rss_kib);
  // A leak raises even the fewest descriptors seen late; a file that happens
  // to be open at one sample (a hand-over file being read) does not.
  const long files_early = largest(samples.begin(), warm, &Sample::open_files);
  const long files_late = std::min_element(last_quarter, samples.end(), [](const Sample& a, const Sample& b) {
                             return a.open_files < b.open_files;
                           })->open_files;
  RecordProperty("rss_kib_early", std::to_string(rss_early));
  RecordProperty("rss_kib_late", std::to_string(rss_late));
  EXPECT_LE(rss_late, rss_early + rss_early / 20 + 512) << "resident set grew from " << rss_early << " KiB to "
                                                        << rss_late << " KiB";
  EXPECT_LE(files_late, files_early) << "open descriptors grew from " << files_early << " to " << files_late;
}

}  // namespace
}  // namespace menu_test
