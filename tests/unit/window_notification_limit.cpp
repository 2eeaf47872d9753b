// A desktop notification whose helper hangs (notify-send waiting for a
// notification service that never answers) is stopped five seconds after it
// began, not sooner and not later, and the window's wait wakes for that.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "hosts/window/window_announcements.h"
#include "tests/unit/unit_fixture.h"

namespace svc::host {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(WindowNotifications, AHangingHelperIsStoppedFiveSecondsAfterItBegan) {
  const unit_test::ScratchFolder bin("orvelant-notify");
  {
    std::ofstream program(bin / "notify-send");
    program << "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 600\n";
  }
  std::filesystem::permissions(bin / "notify-send", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string searched = bin.path().string() + ":" + (path ? path : "/usr/bin:/bin");
  const unit_test::ClearedVariables saved{"PATH"};
  ::setenv("PATH", searched.c_str(), 1);

  Announcements announcements;
  const Clock::time_point shown = Clock::now();
  announcements.show(nullptr, "Ausdruck gespeichert", "");
  const Clock::time_point limit = announcements.next_tick();
  // From the helper's start, which follows `shown` by as long as starting it
  // takes on a busy machine.
  EXPECT_GE(limit - shown, 5s);
  EXPECT_LE(limit - shown, 6s);

  std::string pid;
  for (const auto until = Clock::now() + 10s; pid.empty() && Clock::now() < until; std::this_thread::sleep_for(10ms))
    pid = unit_test::read_bytes(bin / "notify-send.pid");
  ASSERT_FALSE(pid.empty()) << "the helper never started";
  const pid_t helper = std::stoi(pid);

  std::this_thread::sleep_until(limit - 300ms);
  announcements.tick(nullptr);
  EXPECT_EQ(::kill(helper, 0), 0) << "stopped before its time";
  std::this_thread::sleep_until(limit + 50ms);
  announcements.tick(nullptr);
  EXPECT_NE(::kill(helper, 0), 0) << "still running after its time";
  EXPECT_EQ(announcements.next_tick(), Clock::time_point::max());
  if (::kill(helper, 0) == 0) ::kill(helper, SIGKILL);
}

}  // namespace
}  // namespace svc::host
