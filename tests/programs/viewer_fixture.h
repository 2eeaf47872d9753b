// A run of the real viewer (or the game stand-in) on the headless host: a
// fresh installation folder with the built data, a key script, and what the
// run left behind (exit code, output, files, snapshots and text grids).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace viewer_test {

namespace fs = std::filesystem;

inline std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_bytes(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Row r (from 1) of a text grid, or "" past its end.
inline std::string grid_row(const std::vector<std::string>& grid, int row) {
  return row >= 1 && row <= static_cast<int>(grid.size()) ? grid[static_cast<std::size_t>(row - 1)] : std::string();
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

// count cells of a grid row from a column on; the grid drops trailing
// blanks, so missing cells count as blanks.
inline std::string cells(const std::vector<std::string>& grid, int row, int column, int count) {
  const std::string rest = from_column(grid_row(grid, row), column);
  std::string result;
  std::size_t at = 0;
  for (int n = 0; n < count; ++n) {
    if (at >= rest.size()) {
      result += ' ';
      continue;
    }
    std::size_t end = at + 1;
    while (end < rest.size() && (static_cast<unsigned char>(rest[end]) & 0xC0) == 0x80) ++end;
    result += rest.substr(at, end - at);
    at = end;
  }
  return result;
}

// A snapshot as palette indices (the 16 colours of the host contract).
struct Picture {
  int width = 0, height = 0;
  std::vector<int> pixels;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  bool operator==(const Picture&) const = default;
};

inline Picture read_png(const fs::path& path) {
  static constexpr std::array<unsigned, 16> palette = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const unsigned colour = unsigned{rgb[i]} << 16 | unsigned{rgb[i + 1]} << 8 | rgb[i + 2];
    int index = -1;
    for (int c = 0; c < 16; ++c)
      if (palette[static_cast<std::size_t>(c)] == colour) index = c;
    picture.pixels.push_back(index);
  }
  return picture;
}

// Compares a snapshot with an expected picture in tests/expected/; with
// ORVELANT_UPDATE_EXPECTED set the expected picture is rewritten instead.
inline void expect_picture(const fs::path& snapshot, const std::string& expected_name) {
  const fs::path expected = fs::path(ORVELANT_EXPECTED_DIR) / expected_name;
  if (std::getenv("ORVELANT_UPDATE_EXPECTED")) {
    fs::copy_file(snapshot, expected, fs::copy_options::overwrite_existing);
    return;
  }
  const Picture got = read_png(snapshot), want = read_png(expected);
  ASSERT_GT(want.width, 0) << "no expected picture " << expected;
  EXPECT_TRUE(got == want) << snapshot << " differs from " << expected;
}

// The hand-over file in the form the programs write it.
inline std::string common_bytes(const std::string& code, int p1, int p2, int p3) {
  auto number = [](int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " \r\n"; };
  return code + "\r\n" + number(p1) + number(p2) + number(p3);
}

// A chapter record as a line of a chapter file (code page 437 text).
inline std::string record(int colour, int time, const std::string& label, const std::string& text) {
  return std::to_string(colour) + "," + std::to_string(time) + ",\"" + label + "\",\"" + text + "\"\r\n";
}

// A 30-character text: the words padded with blanks.
inline std::string padded(const std::string& words) { return words + std::string(30 - words.size(), ' '); }

// A key script built event by event, a fifth of a second apart.
struct Script {
  double time = 1;
  std::vector<std::string> lines;
  Script& event(const std::string& action) {
    lines.push_back(std::to_string(time) + " " + action);
    time += 0.2;
    return *this;
  }
  Script& key(const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i) event("key " + name);
    return *this;
  }
  Script& snap(const std::string& name) { return event("snap @" + name); }
  Script& text(const std::string& name) { return event("text @" + name); }
  std::vector<std::string> quit() {
    event("quit");
    return lines;
  }
};

struct Result {
  int exit_code = -1;
  std::string out, err;
};

class ViewerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    work = fs::temp_directory_path() / ("orvelant-viewer-" + std::to_string(getpid())) / name;
    fs::remove_all(work);
    folder = work / "kurs";
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(ORVELANT_DATA_DIR))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(work);
  }

  void write_common(const std::string& code, int p1, int p2, int p3) {
    write_bytes(folder / "COMMON.TMP", common_bytes(code, p1, p2, p3));
  }

  fs::path out(const std::string& name) const { return work / name; }

  // A chapter file of the installation with lines "Zeile 1" (or from first) ... : colours
  // 1..12 in turn, time position 10 per line, label "Label n"; the lines in
  // enter_lines get colour 13.
  void write_chapter(const std::string& name, int count, const std::vector<int>& enter_lines = {}, int first = 1) {
    std::string bytes;
    for (int n = first; n < first + count; ++n) {
      const bool enter = std::find(enter_lines.begin(), enter_lines.end(), n) != enter_lines.end();
      bytes += record(enter ? 13 : 1 + (n - 1) % 12, 10 * n, "Label " + std::to_string(n),
                      padded("Zeile " + std::to_string(n)));
    }
    write_bytes(folder / name, bytes);
  }

  // Runs the program with the printer and the folder on its tail and the
  // script lines; "@" in a script line stands for the work folder. LPT1's
  // bytes go to lpt1.txt of the work folder.
  Result run(const std::vector<std::string>& script, const std::string& program_name = "pelix",
             const std::string& printer = "LPT1") {
    for (const auto& entry : fs::directory_iterator(work))
      if (entry.is_regular_file()) fs::remove(entry.path());
    std::string text;
    for (std::string line : script) {
      for (std::size_t at; (at = line.find('@')) != std::string::npos;) line.replace(at, 1, work.string() + "/");
      text += line + "\n";
    }
    write_bytes(work / "script.txt", text);
    const std::string program = std::string(ORVELANT_BIN_DIR) + "/" + program_name;
    std::vector<std::string> args = {program, printer, folder.string() + "/"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (!entry.starts_with("ORVELANT_")) env.push_back(entry);
    }
    env.push_back("ORVELANT_HOST=headless");
    env.push_back("ORVELANT_SCRIPT=" + (work / "script.txt").string());
    env.push_back("ORVELANT_LPT1=" + (work / "lpt1.txt").string());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out_path = (work / "stdout.txt").string(), err_path = (work / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    pid_t pid = 0;
    Result result;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = read_bytes(out_path);
    result.err = read_bytes(err_path);
    return result;
  }

  fs::path work, folder;
};

}  // namespace viewer_test
