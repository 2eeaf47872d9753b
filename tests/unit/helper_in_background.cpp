// A helper program started without waiting for it (the desktop's
// notifications): reaped once it has ended, killed with what it started once
// its time limit has passed, and a program that is not there fails nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "services/system/child_process.h"
#include "tests/unit/unit_fixture.h"

namespace svc {
namespace {

using namespace std::chrono_literals;

// Whether the process is gone (reaped, so not even a zombie is left).
bool gone(int pid) { return ::kill(pid, 0) != 0; }

TEST(HelperInBackground, IsReapedOnceItHasEnded) {
  BackgroundHelper helper("true", {"true"}, current_environment(), 10s);
  ASSERT_GT(helper.pid(), 0);
  const int pid = helper.pid();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!helper.done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(helper.done());
  EXPECT_TRUE(gone(pid));
}

// Whether the process no longer runs: gone, or a zombie left to its new parent.
bool not_running(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t state = line.rfind(") ");
  return state != std::string::npos && line[state + 2] == 'Z';
}

// What a loaded machine may take for a process to go once it has been
// killed: the test waits for it that long at most.
template <class Check>
bool within_patience(Check&& check) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!check() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  return check();
}

TEST(HelperInBackground, IsKilledWithWhatItStartedAfterItsTimeLimit) {
  // The shell waits for a sleep it started, which must go too.
  const unit_test::ScratchFolder folder("orvelant-helper");
  const std::string pid_file = (folder / "sleep.pid").string();
  const auto limit = 2s;
  BackgroundHelper helper("sh", {"sh", "-c", "sleep 60 & echo $! > \"$0\"; wait", pid_file}, current_environment(),
                          limit);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_GT(helper.pid(), 0);
  const int pid = helper.pid();
  EXPECT_FALSE(helper.done());  // still within its time
  std::string sleep_pid;
  EXPECT_TRUE(within_patience([&] { return !(sleep_pid = unit_test::read_bytes(pid_file)).empty(); }));
  ASSERT_FALSE(sleep_pid.empty()) << "the shell did not start its sleep";
  std::this_thread::sleep_until(started + limit);
  EXPECT_TRUE(helper.done());  // its time is up, so it is killed now
  EXPECT_TRUE(within_patience([&] { return gone(pid); }));
  EXPECT_TRUE(within_patience([&] { return not_running(std::stoi(sleep_pid)); }));
}

TEST(HelperInBackground, OneStillRunningAtTheEndIsKilled) {
  int pid = 0;
  {
    BackgroundHelper helper("sleep", {"sleep", "60"}, current_environment(), 60s);
    pid = helper.pid();
    ASSERT_GT(pid, 0);
  }
  EXPECT_TRUE(gone(pid));
}

TEST(HelperInBackground, AProgramThatIsNotThereFailsNothing) {
  BackgroundHelper helper("orvelant-no-such-helper", {"orvelant-no-such-helper"}, current_environment(), 1s);
  EXPECT_EQ(helper.pid(), 0);
  EXPECT_TRUE(helper.done());
}

}  // namespace
}  // namespace svc
