// A second start on a folder whose presentation runs opens no second window:
// the running one comes to the front (it is the active window), the second
// process ends with 0 and says so, and the hand-over file stays the first
// one's. Killed with kill -9, the first leaves the folder free for the next
// start.
#include <X11/keysym.h>
#include <signal.h>

#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using SecondStart = EitherDesktop;

TEST_P(SecondStart, BringsTheRunningWindowToTheFrontAndEnds) {
  write_return_state();
  const std::string stored = orvelant_test::read_bytes(files.install() / "COMMON.TMP");
  auto first = launch("galpenix", {files.install().string()}, "lumaro");
  ASSERT_NE(window, 0u);
  const Window first_window = window;
  const auto active_becomes = [&](Window wanted) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (x->active_window() != wanted && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(20ms);
    return x->active_window() == wanted;
  };

  const struct {
    std::string program;
    std::vector<std::string> arguments;
  } starts[] = {
      {"galpenix", {"--new", files.install().string()}},  // would remove the first one's progress
      {"lumaro", files.install_tail()},
  };
  int n = 0;
  for (const auto& start : starts) {
    SCOPED_TRACE(start.program);
    ASSERT_TRUE(active_becomes(x->open_other_window()));
    const fs::path own_folder = files.dir() / ("second start " + std::to_string(++n));
    fs::create_directories(own_folder);
    WindowProgram second(*x, start.program, start.arguments, own_folder);
    EXPECT_EQ(second.wait(patience), 0) << second.err();
    EXPECT_NE(second.err().find("Die Pr\u00e4sentation l\u00e4uft schon."), std::string::npos) << second.err();
    EXPECT_TRUE(active_becomes(first_window));
    EXPECT_EQ(orvelant_test::read_bytes(files.install() / "COMMON.TMP"), stored);
  }
  EXPECT_FALSE(first->wait(0ms)) << "the first presentation still runs";

  first->signal(SIGKILL);
  EXPECT_EQ(first->wait(patience), 128 + SIGKILL);
  auto next = launch("galpenix", {files.install().string()}, "lumaro");
  ASSERT_NE(window, 0u);  // up and showing its picture
  next->signal(SIGTERM);
  EXPECT_EQ(next->wait(patience), 0) << next->err();
}

FOR_EITHER_DESKTOP(SecondStart);

}  // namespace
}  // namespace window_test
