#include "headless_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace orvelant_test {
namespace {

constexpr std::array<unsigned, 16> palette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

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
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

bool test_failed() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info && info->result()->Failed();
}

// Waits for the child; kills it when the time is up.
int wait_for(pid_t pid, std::chrono::seconds timeout, bool& timed_out, const std::function<void(int)>& watcher) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      timed_out = true;
      return -1;
    }
    if (watcher) watcher(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

HeadlessRun::HeadlessRun(const fs::path& base) : dir_(fresh_folder(base)), install_(dir_ / "kurs") {
  fs::create_directories(install_);
  for (const auto& entry : fs::directory_iterator(ORVELANT_DATA_DIR))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), install_ / entry.path().filename());
}

HeadlessRun::~HeadlessRun() {
  if (!test_failed()) {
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
      at += dir_.string().size() + 1;
    }
    text += line + "\n";
  }
  write_file(dir_ / "script.txt", text);
  return env("ORVELANT_SCRIPT", (dir_ / "script.txt").string());
}

HeadlessRun& HeadlessRun::clock(const std::string& hh_mm_ss) { return env("ORVELANT_CLOCK", hh_mm_ss); }

HeadlessRun& HeadlessRun::env(const std::string& name, const std::string& value) {
  std::erase_if(environment_, [&](const std::string& entry) { return entry.starts_with(name + "="); });
  environment_.push_back(name + "=" + value);
  return *this;
}

HeadlessRun& HeadlessRun::unset(const std::string& name) {
  unset_.push_back(name + "=");
  return *this;
}

fs::path HeadlessRun::tones() {
  const fs::path log = dir_ / "tones.txt";
  env("ORVELANT_TONES", log.string());
  return log;
}

fs::path HeadlessRun::printer(const std::string& device) {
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
  environment_.clear();
  unset_.clear();
  command_.clear();
  return *this;
}

HeadlessRun& HeadlessRun::clear_outputs() {
  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.is_regular_file()) fs::remove(entry.path());
  return *this;
}

Run HeadlessRun::run(const std::string& program, const std::vector<std::string>& tail, std::chrono::seconds timeout) {
  Run result;
  result.dir = dir_;
  const std::string path = program.starts_with('/') ? program : built_program(program).string();
  std::vector<std::string> args = command_;
  args.push_back(path);
  args.insert(args.end(), tail.begin(), tail.end());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('=') + 1);  // "NAME="
    const bool left_out = std::any_of(unset_.begin(), unset_.end(), [&](const std::string& u) { return name == u; });
    const bool replaced =
        std::any_of(environment_.begin(), environment_.end(), [&](const std::string& e) { return e.starts_with(name); });
    if (!entry.starts_with("ORVELANT_") && !left_out && !replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), environment_.begin(), environment_.end());
  if (std::none_of(environment_.begin(), environment_.end(),
                   [](const std::string& e) { return e.starts_with("ORVELANT_HOST="); }))
    env.emplace_back("ORVELANT_HOST=headless");
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const std::string out = (dir_ / "stdout.txt").string(), err = (dir_ / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
  pid_t pid = 0;
  if (posix_spawnp(&pid, args.front().c_str(), &actions, nullptr, argv.data(), envp.data()) == 0)
    result.exit_code = wait_for(pid, timeout, result.timed_out, watcher_);
  else
    ADD_FAILURE() << "cannot start " << args.front();
  posix_spawn_file_actions_destroy(&actions);
  result.out = read_file(out);
  result.err = read_file(err);
  if (result.timed_out) ADD_FAILURE() << program << " still ran after " << timeout.count() << " s; killed";
  return result;
}

fs::path built_program(const std::string& name) { return fs::path(ORVELANT_BIN_DIR) / name; }

std::optional<fs::path> plain_program(const std::string& name) {
#ifdef ORVELANT_PLAIN_BIN_DIR
  const fs::path folder = ORVELANT_PLAIN_BIN_DIR;
#else
  const fs::path folder;  // a test executable that is given no plain build
#endif
  std::error_code error;
  if (folder.empty() || !fs::is_regular_file(folder / name, error)) return std::nullopt;
  return folder / name;
}

void give_to_nobody(const fs::path& folder) {
  constexpr uid_t nobody = 65534;
  const auto give = [](const fs::path& path) {
    if (::lchown(path.c_str(), nobody, nobody) != 0) ADD_FAILURE() << "cannot give " << path << " to nobody";
  };
  give(folder);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) give(entry.path());
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return -1;
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

Picture read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return picture;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.reserve(rgb.size() / 3);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const unsigned colour = unsigned{rgb[i]} << 16 | unsigned{rgb[i + 1]} << 8 | rgb[i + 2];
    int index = -1;
    for (int c = 0; c < 16; ++c)
      if (palette[static_cast<std::size_t>(c)] == colour) index = c;
    picture.pixels.push_back(index);
  }
  return picture;
}

void expect_expected(const fs::path& produced, const std::string& expected_name) {
  const fs::path expected = fs::path(ORVELANT_EXPECTED_DIR) / expected_name;
  ASSERT_TRUE(fs::exists(produced)) << "nothing produced at " << produced;
  const char* update = std::getenv("ORVELANT_UPDATE_EXPECTED");
  if (update && std::string_view(update) == "1") {
    fs::copy_file(produced, expected, fs::copy_options::overwrite_existing);
    std::cout << "rewrote " << expected << '\n';
    return;
  }
  ASSERT_TRUE(fs::exists(expected)) << "no expected file " << expected
                                    << " (ORVELANT_UPDATE_EXPECTED=1 writes it; look at it before committing)";
  if (produced.extension() == ".png") {
    const Picture got = read_png(produced), want = read_png(expected);
    ASSERT_GT(want.width, 0) << expected << " is not a readable PNG";
    ASSERT_EQ(got.width, want.width) << produced;
    ASSERT_EQ(got.height, want.height) << produced;
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < got.pixels.size(); ++i)
      if (got.pixels[i] != want.pixels[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << produced << " differs from " << expected << " in " << differing
                             << " pixels, first at x " << first % static_cast<std::size_t>(got.width) << " y "
                             << first / static_cast<std::size_t>(got.width);
  } else {
    EXPECT_EQ(read_file(produced), read_file(expected)) << produced << " differs from " << expected;
  }
}

}  // namespace orvelant_test
