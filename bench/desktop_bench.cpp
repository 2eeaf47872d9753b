// What the window host costs on a desktop, beside a bare SDL window waiting
// for events as the baseline, each in an Xvfb of its own without a window
// manager:
//
// - DesktopWaitingCpu: the CPU a program takes over 10 s while it waits for a
//   key on each waiting screen (main screen with its shimmering frame, also
//   reached through the introduction and its song, viewer, quit question,
//   end-of-game screen, game; the bare window also repainting the frame's
//   four sides at each tick, the main screen's work), and the X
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

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/desktop_scene.h"

namespace {

using namespace std::chrono_literals;
using namespace desktop_bench;

void DesktopWaitingCpu(benchmark::State& state, ProgramScreen screen) {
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
void DesktopKeyToPicture(benchmark::State& state, ProgramScreen screen) {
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

// Enter on the main screen, the viewer's first picture, Esc back: forty times.
void DesktopEnterToViewer(benchmark::State& state) {
  auto scene = reach_or_skip(state, ProgramScreen::main_screen);
  if (!scene) return;
  for (auto _ : state) {
    std::vector<double> times;
    for (int i = 0; i < 40; ++i) {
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

const bool registered = [] {
  const std::pair<const char*, ProgramScreen> waiting[] = {
      {"bare_sdl_window", ProgramScreen::bare_sdl}, {"main_screen", ProgramScreen::main_screen},
      {"main_screen_after_the_melody", ProgramScreen::main_after_melody},
      {"bare_sdl_window_same_work", ProgramScreen::bare_same_work},
      {"viewer", ProgramScreen::viewer},            {"quit_question", ProgramScreen::quit_question},
      {"end_of_game", ProgramScreen::end_of_game},  {"game", ProgramScreen::game}};
  for (const auto& [name, screen] : waiting)
    once(benchmark::RegisterBenchmark(("DesktopWaitingCpu/" + std::string(name)).c_str(), DesktopWaitingCpu, screen),
         benchmark::kSecond);
  for (const auto& [name, screen] : {waiting[0], waiting[1], waiting[4]})
    once(benchmark::RegisterBenchmark(("DesktopKeyToPicture/" + std::string(name)).c_str(), DesktopKeyToPicture,
                                      screen),
         benchmark::kMillisecond);
  once(benchmark::RegisterBenchmark("DesktopEnterToViewer", DesktopEnterToViewer), benchmark::kMillisecond);
  return true;
}();

}  // namespace
