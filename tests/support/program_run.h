// A test fixture for runs of the installed programs: a fresh working folder
// with its own copy of the installation (folder) for each test, which a test
// may change before a run, and a run that starts from a clean working folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "headless_run.h"
#include "text_grid.h"

namespace orvelant_test {

// The hand-over file COMMON.TMP in the form the programs write it.
std::string common_bytes(const std::string& code, int p1, int p2, int p3);

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override;

  void write_common(const std::string& code, int p1, int p2, int p3);
  fs::path out(const std::string& name) const { return work / name; }

  // Runs the program with the tail and the script lines ("@" stands for the
  // working folder) and only the given environment entries NAME=VALUE; the
  // files of an earlier run of the test are removed first.
  orvelant_test::Run run_program(const std::string& program, const std::vector<std::string>& script,
                                 const std::vector<std::string>& tail, const std::vector<std::string>& environment = {},
                                 std::chrono::seconds timeout = default_timeout);

  const HeadlessRun& headless() const { return *headless_; }
  HeadlessRun& headless() { return *headless_; }

  fs::path work, folder;
  // The command every run of the test starts its program under (see
  // HeadlessRun::under); empty: the program is started directly.
  std::vector<std::string> starter;

 private:
  // Destroyed with the fixture, after TearDown, so a failure anywhere in the
  // test keeps the folder.
  std::unique_ptr<HeadlessRun> headless_;
};

// The names the program tests of every area share; each area's test
// namespace takes them in with one using-directive.
namespace program_test {

namespace fs = std::filesystem;

inline std::string read_bytes(const fs::path& path) { return read_file(path); }
inline void write_bytes(const fs::path& path, const std::string& bytes) { write_file(path, bytes); }

using orvelant_test::any_line_contains;
using orvelant_test::cells;
using orvelant_test::common_bytes;
using orvelant_test::from_column;
using orvelant_test::grid_row;
using orvelant_test::Picture;
using orvelant_test::read_lines;
using orvelant_test::read_png;
using Result = orvelant_test::Run;

// The colours of the lit pixels of a text cell (8x8) of a graphics snapshot,
// sorted and each once.
inline std::vector<int> cell_colours(const Picture& picture, int row, int column) {
  std::vector<int> colours;
  for (int y = 8 * (row - 1); y < 8 * row; ++y)
    for (int x = 8 * (column - 1); x < 8 * column; ++x) {
      const int c = picture.at(x, y);
      if (c != 0 && std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
  std::sort(colours.begin(), colours.end());
  return colours;
}

// The names of everything in a folder, sorted.
inline std::vector<std::string> file_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The hidden names of a folder: the temporary files of writers (".NAME.part-...").
inline std::vector<std::string> hidden_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".")) names.push_back(entry.path().filename().string());
  return names;
}

// Compares a snapshot with tests/expected/NAME (ORVELANT_UPDATE_EXPECTED=1
// rewrites it instead).
inline void expect_picture(const fs::path& snapshot, const std::string& expected_name) {
  expect_expected(snapshot, expected_name);
}

}  // namespace program_test
}  // namespace orvelant_test
