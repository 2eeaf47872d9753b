// What the window host costs on a desktop, beside a bare SDL window waiting
// for events as the baseline, each in an Xvfb of its own without a window
// manager:
//
// - DesktopWaitingCpu: the CPU a program takes over 10 s while it waits for a
//   key on each waiting screen (main screen with its shimmering frame,
//   viewer, quit question, end-of-game screen, game stand-in), and the X
//   server's CPU for what it is sent; without the timing lines, which cost a
//   write each.
// - DesktopKeyToPicture: from a key pressed (through XTEST) to the picture
//   that answers it in the window.
// - DesktopEnterToViewer: from Enter on the main screen to the viewer's
//   first picture in the same window.
//
//   build-bench/bin/benchmarks --benchmark_filter=Desktop
//
// The times are the programs' own ORVELANT_HOST_TIMING lines: a picture
// counts when SDL has handed it to the X server.
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "formats/image_array.h"
#include "tests/support/files.h"
#include "tests/support/hand_over.h"
#include "tests/support/x_session.h"

namespace {

using namespace std::chrono_literals;
using orvelant_test::WindowProgram;
using orvelant_test::XSession;
namespace fs = std::filesystem;

enum class Screen { bare_sdl, main_screen, viewer, quit_question, end_of_game, game_stand_in };

constexpr auto patience = std::chrono::milliseconds(30s);

// A black strip as the viewer saves it for the game: an image array of
// 320 x 60 pixels, zeros after it to the file's 19650 bytes, behind the
// file's header.
std::string black_strip() {
  constexpr std::uint16_t length = 19650;
  std::vector<std::int16_t> array(formats::elements_for_bytes(length));
  formats::set_image_size(array, {320, 60});
  std::string file(formats::image_file_header_bytes + length, '\0');
  const auto header = formats::encode_image_file_header({0, 0, length});
  std::copy(header.begin(), header.end(), file.begin());
  formats::read_array_bytes(array, 0,
                            std::span(reinterpret_cast<std::uint8_t*>(file.data()) + header.size(), length));
  return file;
}

// The time in a timing line ("pelix: presented at 1798121279256673 us").
std::int64_t time_of(const std::string& line) {
  const auto at = line.rfind(" at ");
  return at == std::string::npos ? 0 : std::atoll(line.c_str() + at + 4);
}

// A program waiting at one of its screens, in an X server of its own.
// Without its timing lines (`quiet`, for measuring what the program costs
// without them) the screen is taken to be there after a while.
class Scene {
 public:
  static std::unique_ptr<Scene> reach(Screen screen, bool quiet, std::string& why_not) {
    std::unique_ptr<Scene> scene(new Scene());
    scene->x_ = XSession::start(XSession::bare, why_not);
    if (!scene->x_) return nullptr;
    char folder_template[] = "/tmp/orvelant-bench-XXXXXX";
    if (!mkdtemp(folder_template)) return nullptr;
    scene->folder_ = folder_template;
    const fs::path install = scene->folder_ / "kurs";
    orvelant_test::copy_installation(install);
    const int progress = screen == Screen::end_of_game ? 2 : 1;
    orvelant_test::write_bytes(install / "COMMON.TMP", orvelant_test::common_bytes("EST", progress, progress, progress));
    orvelant_test::write_bytes(install / "ZEIT.TMP", black_strip());
    const std::vector<std::string> tail = {"LPT1", install.string() + "/"};
    const std::string program = screen == Screen::bare_sdl        ? "bare_sdl_window"
                                : screen == Screen::game_stand_in ? "tombel"
                                                                  : "lumaro";
    scene->run_ = std::make_unique<WindowProgram>(
        *scene->x_, program, screen == Screen::bare_sdl ? std::vector<std::string>{} : tail, scene->folder_,
        quiet ? std::vector<std::string>{"ORVELANT_HOST_TIMING="} : std::vector<std::string>{});
    scene->window_ = scene->x_->window_of(scene->run_->pid(), patience);
    const std::string name = screen == Screen::bare_sdl ? "bare" : program;
    if (!scene->window_ || (!quiet && !scene->run_->wait_for_line(name + ": presented", 0, patience))) {
      why_not = program + " showed no window: " + scene->run_->err();
      return nullptr;
    }
    scene->x_->point_at(scene->window_);
    if (quiet) std::this_thread::sleep_for(2s);
    const auto key = screen == Screen::viewer ? XK_Return : screen == Screen::quit_question ? XK_Escape : 0;
    const char* shown = screen == Screen::viewer ? "pelix: presented" : "presented (answering a key)";
    if (key && quiet) {
      scene->x_->press(key);
      std::this_thread::sleep_for(2s);
    } else if (key && !scene->press_until(key, shown)) {
      why_not = std::string("no \"") + shown + "\" after the key";
      return nullptr;
    }
    std::this_thread::sleep_for(1s);  // what starting up costs is not waiting
    return scene;
  }

  ~Scene() {
    run_.reset();
    x_.reset();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // Presses the key; the line with `text` that follows, or nullopt.
  std::optional<std::string> press_until(unsigned long keysym, const std::string& text,
                                         std::int64_t* pressed = nullptr) {
    const std::size_t seen = run_->err_lines().size();
    const std::int64_t at = x_->press(keysym);
    if (pressed) *pressed = at;
    const auto line = run_->wait_for_line(text, seen, patience);
    if (!line) return std::nullopt;
    return run_->err_lines()[*line];
  }

  WindowProgram& program() { return *run_; }
  pid_t server() const { return x_->server(); }

 private:
  Scene() = default;
  std::unique_ptr<XSession> x_;
  fs::path folder_;
  std::unique_ptr<WindowProgram> run_;
  Window window_ = 0;
};

// The scene, or nothing after the benchmark was marked skipped with the reason.
std::unique_ptr<Scene> reach_or_skip(benchmark::State& state, Screen screen, bool quiet = false) {
  std::string why;
  auto scene = Scene::reach(screen, quiet, why);
  if (!scene) state.SkipWithError(why.c_str());
  return scene;
}

// Times in milliseconds as the iteration's time and its median, least and most.
void set_times(benchmark::State& state, std::vector<double> milliseconds) {
  state.SetIterationTime(std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / 1000);
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["max_ms"] = milliseconds.back();
  state.counters["min_ms"] = milliseconds.front();
}

void DesktopWaitingCpu(benchmark::State& state, Screen screen) {
  auto scene = reach_or_skip(state, screen, true);
  if (!scene) return;
  for (auto _ : state) {
    const double program_before = scene->program().cpu_seconds();
    const double server_before = orvelant_test::cpu_seconds_of(scene->server());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(10s);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    state.counters["cpu_percent"] = 100 * (scene->program().cpu_seconds() - program_before) / seconds;
    state.counters["xvfb_cpu_percent"] =
        100 * (orvelant_test::cpu_seconds_of(scene->server()) - server_before) / seconds;
  }
}

// Down and Up in turn, 30 times: the main screen's next country, the viewer's next line.
void DesktopKeyToPicture(benchmark::State& state, Screen screen) {
  auto scene = reach_or_skip(state, screen);
  if (!scene) return;
  for (auto _ : state) {
    std::vector<double> times;
    for (int i = 0; i < 30; ++i) {
      std::int64_t pressed = 0;
      const auto line = scene->press_until(i % 2 ? XK_Up : XK_Down, "presented (answering a key)", &pressed);
      if (!line) {
        state.SkipWithError("a key was not answered");
        return;
      }
      times.push_back(static_cast<double>(time_of(*line) - pressed) / 1000);
      std::this_thread::sleep_for(150ms);
    }
    set_times(state, times);
  }
}

// Enter on the main screen, the viewer's first picture, Esc back: ten times.
void DesktopEnterToViewer(benchmark::State& state) {
  auto scene = reach_or_skip(state, Screen::main_screen);
  if (!scene) return;
  for (auto _ : state) {
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
      std::int64_t pressed = 0;
      const auto viewer = scene->press_until(XK_Return, "pelix: presented", &pressed);
      if (!viewer || !scene->press_until(XK_Escape, "lumaro: presented")) {
        state.SkipWithError("no hand-over");
        return;
      }
      times.push_back(static_cast<double>(time_of(*viewer) - pressed) / 1000);
      std::this_thread::sleep_for(300ms);
    }
    set_times(state, times);
  }
}

// Each case runs once, timed by hand; the waiting screens in seconds, the rest in milliseconds.
benchmark::internal::Benchmark* once(benchmark::internal::Benchmark* case_, benchmark::TimeUnit unit) {
  return case_->Iterations(1)->UseManualTime()->Unit(unit);
}

const bool registered = [] {
  const std::pair<const char*, Screen> waiting[] = {
      {"bare_sdl_window", Screen::bare_sdl}, {"main_screen", Screen::main_screen},
      {"viewer", Screen::viewer},            {"quit_question", Screen::quit_question},
      {"end_of_game", Screen::end_of_game},  {"game_stand_in", Screen::game_stand_in}};
  for (const auto& [name, screen] : waiting)
    once(benchmark::RegisterBenchmark(("DesktopWaitingCpu/" + std::string(name)).c_str(), DesktopWaitingCpu, screen),
         benchmark::kSecond);
  for (const auto& [name, screen] : {waiting[0], waiting[1], waiting[2]})
    once(benchmark::RegisterBenchmark(("DesktopKeyToPicture/" + std::string(name)).c_str(), DesktopKeyToPicture,
                                      screen),
         benchmark::kMillisecond);
  once(benchmark::RegisterBenchmark("DesktopEnterToViewer", DesktopEnterToViewer), benchmark::kMillisecond);
  return true;
}();

}  // namespace
