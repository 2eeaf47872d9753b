/*
 * Builds the stage on which a desktop benchmark runs: an X server, a temporary folder with a
 * copied installation, and one program started in it. Scene::reach sets these up in that order and
 * then presses whatever keys lead to the wanted screen, while launch holds the part that restart
 * repeats. Apart from quiet scenes, progress is followed through the lines the program writes to
 * its error output, which press_until and launch wait for. The free functions at the end turn
 * failures and measured times into benchmark results.
 */
#include "bench/desktop_scene.h"

#include <X11/keysym.h>
#include <stdlib.h>

#include <algorithm>
#include <numeric>
#include <span>
#include <thread>

#include "hosts/window/window_layout.h"
#include "tests/support/files.h"
#include "tests/support/hand_over.h"

namespace desktop_bench {
namespace {

using namespace std::chrono_literals;
using orvelant_test::WindowProgram;
using orvelant_test::XSession;
namespace fs = std::filesystem;

}  // namespace

// Takes the number after the last " at "; atoll stops at the first non-digit, so "bare: presented
// at 1500 us" gives 1500. A line without " at " gives 0.
std::int64_t time_of(const std::string& line) {
  const auto at = line.rfind(" at ");
  return at == std::string::npos ? 0 : std::atoll(line.c_str() + at + 4);
}

std::unique_ptr<Scene> Scene::reach(ProgramScreen screen, bool quiet, std::string& why_not) {
  std::unique_ptr<Scene> scene(new Scene());
  scene->screen_ = screen;
  scene->quiet_ = quiet;
  // From here on a failing step just returns nullptr: the destructor runs on the half-built scene
  // and clears away what exists so far.
  scene->x_ = XSession::start(XSession::bare, why_not);
  if (!scene->x_) return nullptr;
  char folder_template[] = "/tmp/orvelant-bench-XXXXXX";
  if (!mkdtemp(folder_template)) return nullptr;
  scene->folder_ = folder_template;
  const fs::path install = scene->folder_ / "kurs";
  orvelant_test::copy_installation(install);
  const int progress = screen == ProgramScreen::end_of_game ? 2 : 1;
  // This one screen starts without COMMON.TMP, since it has to come through the title and
  // introduction first.
  if (screen != ProgramScreen::main_after_melody)
    orvelant_test::write_bytes(install / "COMMON.TMP", orvelant_test::common_bytes("EST", progress, progress, progress));
  orvelant_test::write_bytes(install / "ZEIT.TMP", orvelant_test::black_strip_bytes());
  if (!scene->launch(why_not)) return nullptr;
  // Key 0 means that the program already starts on the wanted screen and nothing is pressed.
  const auto key = screen == ProgramScreen::viewer ? XK_Return : screen == ProgramScreen::quit_question ? XK_Escape : 0;
  const char* shown = screen == ProgramScreen::viewer ? "pelix: presented" : "presented (answering a key)";
  // A quiet program gives no line to wait for, so press_until would only run out its patience
  // here.
  if (key && quiet) {
    scene->x_->press(key);
    std::this_thread::sleep_for(2s);
  } else if (key && !scene->press_until(key, shown)) {
    why_not = std::string("no \"") + shown + "\" after the key";
    return nullptr;
  }
  if (screen == ProgramScreen::main_after_melody) {
    // Space ends the title and each pause of the credits; the song has
    // ended well before the main screen has waited long enough.
    for (int i = 0; i < 30; ++i) {
      // Thirty presses 1.5 s apart take about 45 s in all.
      scene->x_->press(XK_space);
      std::this_thread::sleep_for(1500ms);
    }
  }
  std::this_thread::sleep_for(1s);  // what starting up costs is not waiting
  return scene;
}

bool Scene::launch(std::string& why_not) {
  const std::vector<std::string> tail = {"LPT1", (folder_ / "kurs").string() + "/"};
  const bool bare = screen_ == ProgramScreen::bare_sdl || screen_ == ProgramScreen::bare_same_work ||
                    screen_ == ProgramScreen::bare_c;
  const std::string program = screen_ == ProgramScreen::bare_c ? "bare_c_window"
                              : bare                           ? "bare_sdl_window"
                              : screen_ == ProgramScreen::game ? "tombel"
                                                               : "lumaro";
  // The C window is told the size the others work out for a first window
  // on this screen, which without a window manager is all of it.
  const svc::host::Area size = svc::host::default_window_size(XSession::screen_width, XSession::screen_height);
  const std::vector<std::string> arguments =
      !bare                                      ? tail
      : screen_ == ProgramScreen::bare_same_work ? std::vector<std::string>{"--shimmer"}
      : screen_ == ProgramScreen::bare_c ? std::vector<std::string>{std::to_string(size.width), std::to_string(size.height)}
                                         : std::vector<std::string>{};
  run_ = std::make_unique<WindowProgram>(
      *x_, program, arguments,
      folder_,
      quiet_ ? std::vector<std::string>{"ORVELANT_HOST_TIMING="} : std::vector<std::string>{});
  window_ = x_->window_of(run_->pid(), patience);
  // Both bare programs begin their lines with "bare", whatever the executable is called.
  const std::string name = bare ? "bare" : program;
  if (!window_ || (!quiet_ && !run_->wait_for_line(name + ": presented", 0, patience))) {
    why_not = program + " showed no window: " + run_->err();
    return false;
  }
  x_->point_at(window_);
  if (quiet_) std::this_thread::sleep_for(2s);
  return true;
}

bool Scene::restart(std::string& why_not) {
  // The old program has to go first: assigning the new one in launch would otherwise destroy it
  // only after its successor had started.
  run_.reset();
  return launch(why_not);
}

Scene::~Scene() {
  // The program goes before the server it was started on, and before the folder it works in.
  run_.reset();
  x_.reset();
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::optional<std::string> Scene::press_until(unsigned long keysym, const std::string& text, std::int64_t* pressed) {
  // Counted before the press, so an earlier line with the same text is not taken for the answer
  // and a quick answer is not missed.
  const std::size_t seen = run_->err_lines().size();
  const std::int64_t at = x_->press(keysym);
  if (pressed) *pressed = at;
  const auto line = run_->wait_for_line(text, seen, patience);
  if (!line) return std::nullopt;
  return run_->err_lines()[*line];
}

// On failure the result is null and the caller must return before its timing loop.
std::unique_ptr<Scene> reach_or_skip(benchmark::State& state, ProgramScreen screen, bool quiet) {
  std::string why;
  auto scene = Scene::reach(screen, quiet, why);
  if (!scene) state.SkipWithError(why.c_str());
  return scene;
}

// The list must not be empty. The sum is divided by 1000 because the iteration time is in seconds;
// with 30 times the median is the sixteenth smallest, index 15.
void set_times(benchmark::State& state, std::vector<double> milliseconds) {
  state.SetIterationTime(std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / 1000);
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["max_ms"] = milliseconds.back();
  state.counters["min_ms"] = milliseconds.front();
}

// One iteration is enough because the cases repeat their key presses or rounds themselves.
benchmark::internal::Benchmark* once(benchmark::internal::Benchmark* case_, benchmark::TimeUnit unit) {
  return case_->Iterations(1)->UseManualTime()->Unit(unit);
}

}  // namespace desktop_bench
