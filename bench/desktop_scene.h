// A program of the desktop benchmarks waiting at one of its screens, in an
// X server of its own without a window manager, driven through XTEST and
// timed by its ORVELANT_HOST_TIMING lines.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/x_session.h"

namespace desktop_bench {

// bare_same_work: the bare window repainting the main screen's shimmering
// frame at each tick; bare_c: the bare window written in C.
// main_after_melody: a new game's title and introduction (with the folk
// song) led through with Space up to the main screen.
enum class ProgramScreen {
  bare_sdl, bare_same_work, bare_c, main_screen, main_after_melody, viewer, quit_question, end_of_game, game
};

inline constexpr auto patience = std::chrono::milliseconds(30000);

// The time in a timing line ("pelix: presented at 1798121279256673 us").
std::int64_t time_of(const std::string& line);

class Scene {
 public:
  // Without its timing lines (`quiet`, for measuring what the program costs
  // without them) the screen is taken to be there after a while.
  static std::unique_ptr<Scene> reach(ProgramScreen screen, bool quiet, std::string& why_not);
  ~Scene();

  // Presses the key; the line with `text` that follows, or nullopt.
  std::optional<std::string> press_until(unsigned long keysym, const std::string& text,
                                         std::int64_t* pressed = nullptr);
  // Starts the program anew in the same X server, at the screen it starts
  // with, once the one before has ended; false when it shows no picture.
  bool restart(std::string& why_not);

  orvelant_test::WindowProgram& program() { return *run_; }
  orvelant_test::XSession& x() { return *x_; }
  pid_t server() const { return x_->server(); }

 private:
  Scene() = default;
  bool launch(std::string& why_not);

  ProgramScreen screen_ = ProgramScreen::bare_sdl;
  bool quiet_ = false;
  std::unique_ptr<orvelant_test::XSession> x_;
  std::filesystem::path folder_;
  std::unique_ptr<orvelant_test::WindowProgram> run_;
  Window window_ = 0;
};

// The scene, or nothing after the benchmark was marked skipped with the reason.
std::unique_ptr<Scene> reach_or_skip(benchmark::State& state, ProgramScreen screen, bool quiet = false);

// Times in milliseconds as the iteration's time and its median, least and most.
void set_times(benchmark::State& state, std::vector<double> milliseconds);

// Each case runs once, timed by hand, in `unit`.
benchmark::internal::Benchmark* once(benchmark::internal::Benchmark* case_, benchmark::TimeUnit unit);

}  // namespace desktop_bench
