// The keys of the desktop, each beside the bare SDL window in the same run:
// how long from a key (through XTEST) to the last picture that answers it,
// and how many pictures that answer takes (one whole picture is the goal; a
// screen shown in two pieces counts two). And the window program's peak
// memory over 30 rounds of menu, viewer and game (after the first round and
// after the last) beside the bare window's, and beside the same window
// written in C, which maps no C++ runtime.
//
//   build-bench/bin/benchmarks --benchmark_filter='DesktopKeyPictures|DesktopPeakRss'
//
// A key's pictures are those from the key to the first clock tick after the
// first of them (tests/support/key_answers.h): the main screen's shimmer at
// every tick is a picture of its own.
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/desktop_scene.h"
#include "tests/support/key_answers.h"

namespace {

using namespace std::chrono_literals;
using namespace desktop_bench;

// A press that must show something before the case goes on.
bool press_and_see(Scene& scene, unsigned long keysym, const std::string& text) {
  return scene.press_until(keysym, text).has_value();
}

struct KeyCase {
  ProgramScreen screen;
  std::function<bool(Scene&)> prepare;    // once, before the first key
  unsigned long key;
  std::function<bool(Scene&)> after_key;  // back to where the key is pressed again
  int presses;
  unsigned long other_key = 0;  // pressed in turn with `key`
};

void record(benchmark::State& state, const std::vector<orvelant_test::KeyAnswer>& answers) {
  std::vector<double> times;
  std::vector<int> counts;
  for (const orvelant_test::KeyAnswer& a : answers) {
    times.push_back(a.final_ms);
    counts.push_back(a.pictures);
  }
  set_times(state, times);
  std::sort(counts.begin(), counts.end());
  state.counters["pictures_median"] = counts[counts.size() / 2];
  state.counters["pictures_max"] = counts.back();
  state.counters["pictures_min"] = counts.front();
}

void DesktopKeyPictures(benchmark::State& state, const KeyCase& key_case) {
  auto scene = reach_or_skip(state, key_case.screen);
  if (!scene) return;
  if (key_case.prepare && !key_case.prepare(*scene)) {
    state.SkipWithError("the screen to start from was not reached");
    return;
  }
  for (auto _ : state) {
    std::vector<orvelant_test::KeyAnswer> answers;
    for (int i = 0; i < key_case.presses; ++i) {
      std::this_thread::sleep_for(150ms);
      const auto a = orvelant_test::answer_to_key(
          scene->x(), scene->program(), i % 2 && key_case.other_key ? key_case.other_key : key_case.key, patience);
      if (!a) {
        state.SkipWithError("a key was not answered");
        return;
      }
      answers.push_back(*a);
      if (key_case.after_key && !key_case.after_key(*scene)) {
        state.SkipWithError("the screen to press the key again was not reached");
        return;
      }
    }
    record(state, answers);
  }
}

// The peak resident memory of the process (VmHWM), in MiB.
double peak_mib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// Down in the viewer until the marker stands on the last line (the way on
// to the game): a Down there shows nothing.
bool down_to_the_last_line(Scene& scene) {
  for (int i = 0; i < 400; ++i) {
    const std::size_t seen = scene.program().err_lines().size();
    scene.x().press(XK_Down);
    if (!scene.program().wait_for_line("presented (answering a key)", seen, 400ms)) return true;
  }
  return false;
}

void DesktopPeakRss(benchmark::State& state, ProgramScreen screen) {
  auto scene = reach_or_skip(state, screen);
  if (!scene) return;
  for (auto _ : state) {
    for (int round = 0; round < 30; ++round) {
      const bool ok = screen == ProgramScreen::bare_sdl || screen == ProgramScreen::bare_c
                          ? press_and_see(*scene, XK_Down, "bare: presented (answering a key)")
                          : press_and_see(*scene, XK_Return, "pelix: presented") && down_to_the_last_line(*scene) &&
                                press_and_see(*scene, XK_Return, "tombel: presented") &&
                                press_and_see(*scene, XK_Up, "tombel: presented (answering a key)") &&
                                press_and_see(*scene, XK_Return, "tombel: presented (answering a key)") &&
                                press_and_see(*scene, XK_Escape, "lumaro: presented");
      if (!ok) {
        state.SkipWithError(("round " + std::to_string(round) + " did not come round: " + scene->program().err())
                                .c_str());
        return;
      }
      std::this_thread::sleep_for(100ms);
      // The peak after the first round beside the one after the last shows
      // whether the rounds add up.
      if (round == 0) state.counters["first_round_peak_rss_mib"] = peak_mib(scene->program().pid());
    }
    state.SetIterationTime(1);
    state.counters["peak_rss_mib"] = peak_mib(scene->program().pid());
  }
}

bool down_to_the_window_bottom(Scene& scene) {
  for (int i = 0; i < 20; ++i)
    if (!press_and_see(scene, XK_Down, "presented (answering a key)")) return false;
  return true;
}

const bool registered = [] {
  const auto back_to_main = [](Scene& s) { return press_and_see(s, XK_Escape, "lumaro: presented"); };
  const auto into_viewer = [](Scene& s) { return press_and_see(s, XK_Return, "pelix: presented"); };
  const auto new_game = [](Scene& s) {
    std::string why;
    return s.restart(why);
  };
  static const std::pair<const char*, KeyCase> cases[] = {
      {"bare_sdl_window", {ProgramScreen::bare_sdl, nullptr, XK_Down, nullptr, 15}},
      {"viewer_down_at_bottom", {ProgramScreen::viewer, down_to_the_window_bottom, XK_Down, nullptr, 15}},
      {"viewer_esc_to_main", {ProgramScreen::main_screen, into_viewer, XK_Escape, into_viewer, 10}},
      {"game_pointer_right", {ProgramScreen::game, nullptr, XK_Right, nullptr, 15}},
      {"game_esc_to_menu", {ProgramScreen::game, nullptr, XK_Escape, new_game, 10}},
      {"main_screen_down_up", {ProgramScreen::main_screen, nullptr, XK_Down, nullptr, 20, XK_Up}},
      {"enter_to_viewer", {ProgramScreen::main_screen, nullptr, XK_Return, back_to_main, 10}},
  };
  for (const auto& [name, key_case] : cases)
    once(benchmark::RegisterBenchmark(("DesktopKeyPictures/" + std::string(name)).c_str(), DesktopKeyPictures,
                                      key_case),
         benchmark::kMillisecond);
  for (const auto& [name, screen] : {std::pair{"bare_sdl_window", ProgramScreen::bare_sdl},
                                     std::pair{"bare_c_window", ProgramScreen::bare_c},
                                     std::pair{"menu_viewer_game_30_rounds", ProgramScreen::main_screen}})
    once(benchmark::RegisterBenchmark(("DesktopPeakRss/" + std::string(name)).c_str(), DesktopPeakRss, screen),
         benchmark::kSecond);
  return true;
}();

}  // namespace
