// A run of the real menu program on the headless host: a fresh installation
// folder with the built data, a key script, and what the run left behind
// (exit code, output, files, snapshots and text grids).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <optional>
#include <vector>

#include "services/system/cp437.h"
#include "tests/support/headless_run.h"

namespace menu_test {

namespace fs = std::filesystem;

inline std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of a text grid file (UTF-8).
inline std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_bytes(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using orvelant_test::Picture;
using orvelant_test::read_png;

// The colours of the lit pixels of a text cell (8x8) of a graphics snapshot.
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

// The characters of a grid line from a column on (UTF-8, one character a cell).
inline std::string from_column(const std::string& line, int column) {
  std::size_t at = 0;
  for (int skipped = 1; skipped < column && at < line.size(); ++skipped) {
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  }
  return line.substr(at);
}

// Row r (from 1) of a text grid file, or "" past its end.
inline std::string grid_row(const std::vector<std::string>& grid, int row) {
  return row <= static_cast<int>(grid.size()) ? grid[row - 1] : std::string();
}

// Whether a grid shows the title of the first introductory text of the
// installation folder, as the demonstration does when it begins.
inline bool shows_first_intro_text(const std::vector<std::string>& grid, const fs::path& folder) {
  std::string title = read_bytes(folder / "SINN.TXT");
  title = title.substr(0, title.find_first_of("\r\n"));
  if (!title.empty() && title.front() == '"') title = title.substr(1, title.find('"', 1) - 1);
  while (!title.empty() && title.back() == ' ') title.pop_back();
  title = svc::cp437_to_utf8(title);
  if (title.empty()) return false;
  for (const auto& line : grid)
    if (line.find(title) != std::string::npos) return true;
  return false;
}

struct Result {
  int exit_code = -1;
  std::string out, err;
};

// Runs of lumaro in one working folder with its own copy of the installation
// (folder), which a test may change before a run.
class MenuRun : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_ = std::make_unique<orvelant_test::HeadlessRun>();
    work = headless_->dir();
    folder = headless_->install();
  }

  // The hand-over file as the programs write it.
  void write_common(const char* code, int p1, int p2, int p3) {
    auto number = [](int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " \r\n"; };
    write_bytes(folder / "COMMON.TMP", std::string(code) + "\r\n" + number(p1) + number(p2) + number(p3));
  }

  fs::path out(const std::string& name) const { return work / name; }

  // Runs lumaro with the arguments (by default printer and folder) and the
  // script lines ("@" stands for the working folder), with extra environment
  // entries NAME=VALUE; the clock starts at 10:00:00 unless one says otherwise.
  Result run(const std::vector<std::string>& script, std::vector<std::string> arguments = {"<default>"},
             const std::vector<std::string>& extra_environment = {}) {
    return run_named("lumaro", script, std::move(arguments), extra_environment);
  }

  // The same for another program of the installation.
  Result run_named(const std::string& program, const std::vector<std::string>& script,
                   std::vector<std::string> arguments, const std::vector<std::string>& extra_environment = {}) {
    // Snapshots of an earlier run must not pass for this one's.
    for (const auto& entry : fs::directory_iterator(work))
      if (entry.is_regular_file()) fs::remove(entry.path());
    if (arguments.size() == 1 && arguments[0] == "<default>") arguments = headless_->install_tail();
    headless_->clock("10:00:00");
    for (const std::string& entry : extra_environment) {
      const auto equals = entry.find('=');
      headless_->env(entry.substr(0, equals), entry.substr(equals + 1));
    }
    headless_->script(script);
    const orvelant_test::Run r = headless_->run(program, arguments, std::chrono::seconds(300));
    return {r.exit_code, r.out, r.err};
  }

  fs::path work, folder;

 private:
  std::unique_ptr<orvelant_test::HeadlessRun> headless_;
};

// Compares a snapshot with tests/expected/NAME (ORVELANT_UPDATE_EXPECTED=1
// rewrites it instead).
inline void expect_picture(const fs::path& snapshot, const std::string& expected_name) {
  orvelant_test::expect_expected(snapshot, expected_name);
}

}  // namespace menu_test
