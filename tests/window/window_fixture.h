// A window test: an X server of its own (without a window manager, or with
// openbox), a fresh working folder with a copy of the installation, and the
// programs started in that display with their window.
#pragma once

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/hand_over.h"
#include "tests/support/headless_run.h"
#include "tests/support/x_session.h"

namespace window_test {

using namespace std::chrono_literals;
using orvelant_test::Geometry;
using orvelant_test::WindowProgram;
using orvelant_test::XSession;
namespace fs = std::filesystem;

// Long enough for a sanitised build on a busy two-core machine.
inline constexpr auto patience = std::chrono::milliseconds(30s);

// Where a fullscreen window is.
inline constexpr Geometry whole_display{0, 0, XSession::screen_width, XSession::screen_height};

inline const char* desktop_name(XSession::Desktop desktop) {
  return desktop == XSession::bare ? "WithoutWindowManager" : "WithWindowManager";
}

class WindowRun : public ::testing::Test {
 protected:
  // Skips the test when no X server can start here.
  void start_session(XSession::Desktop desktop,
                     XSession::Size screen = {XSession::screen_width, XSession::screen_height}) {
    std::string why;
    x = XSession::start(desktop, why, screen);
    if (!x) GTEST_SKIP() << "window tests need Xvfb (and openbox): " << why;
  }

  // COMMON.TMP of a return from the viewer: the menu starts at its main screen.
  void write_return_state() {
    orvelant_test::write_bytes(files.install() / "COMMON.TMP", orvelant_test::common_bytes("EST", 1, 1, 1));
  }

  // The program with the arguments, once the first picture of the program
  // `shown_by` (the one it becomes, or itself) is in its window.
  std::unique_ptr<WindowProgram> launch(const std::string& program, const std::vector<std::string>& arguments,
                                        const std::string& shown_by,
                                        const std::vector<std::string>& environment = {}) {
    auto run = std::make_unique<WindowProgram>(*x, program, arguments, files.dir(), environment);
    window = x->window_of(run->pid(), patience);
    EXPECT_NE(window, 0u) << "no window came up\n" << run->err();
    EXPECT_TRUE(run->wait_for_line(shown_by + ": presented", 0, patience)) << run->err();
    if (window) x->point_at(window);
    return run;
  }
  // The program with the usual tail.
  std::unique_ptr<WindowProgram> launch(const std::string& program, const std::vector<std::string>& environment = {}) {
    return launch(program, files.install_tail(), program, environment);
  }

  // The menu at its main screen (back from the viewer), its window where the
  // desktop put it (`place`).
  std::unique_ptr<WindowProgram> launch_main_screen(const std::vector<std::string>& environment = {}) {
    write_return_state();
    auto run = launch("lumaro", environment);
    if (window) place = settled_geometry();
    return run;
  }

  // Presses the key and waits for a line with `text` after line `after`: the
  // index of that line, or nullopt (a failure) when none comes.
  std::optional<std::size_t> press_until(WindowProgram& run, unsigned long keysym, const std::string& text,
                                         std::size_t after) {
    x->press(keysym);
    const auto line = run.wait_for_line(text, after, patience);
    EXPECT_TRUE(line) << "no \"" << text << "\" after the key\n" << run.err();
    return line;
  }

  // Esc, j (yes, quit) and Enter at the menu's main screen.
  void quit_from_main_screen() {
    x->press(XK_Escape);
    x->press(XK_j);
    x->press(XK_Return);
  }

  // The window's place and size once the desktop has stopped moving it.
  Geometry settled_geometry() {
    Geometry before = x->geometry(window);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
      std::this_thread::sleep_for(300ms);
      const Geometry now = x->geometry(window);
      if (now == before || std::chrono::steady_clock::now() > deadline) return now;
      before = now;
    }
  }

  // Standard error without the timing lines the tests wait for.
  static std::vector<std::string> messages(const WindowProgram& run) {
    std::vector<std::string> lines;
    for (const auto& line : run.err_lines())
      if (line.find(" us") == std::string::npos || line.find(" at ") == std::string::npos) lines.push_back(line);
    return lines;
  }

  orvelant_test::HeadlessRun files;
  std::unique_ptr<XSession> x;
  Window window = 0;
  Geometry place;
};

// Tests in a display without a window manager.
class BareDesktop : public WindowRun {
 protected:
  void SetUp() override { start_session(XSession::bare); }
};

// The same test with and without a window manager.
class EitherDesktop : public WindowRun, public ::testing::WithParamInterface<XSession::Desktop> {
 protected:
  void SetUp() override { start_session(GetParam()); }
};

#define FOR_EITHER_DESKTOP(suite)                                                                     \
  INSTANTIATE_TEST_SUITE_P(, suite, ::testing::Values(XSession::bare, XSession::with_window_manager), \
                           [](const auto& info) { return std::string(desktop_name(info.param)); })

}  // namespace window_test
