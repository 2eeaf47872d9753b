// What desktops do to a running program: the display goes away, the window
// or its client is removed from outside, the session sends a signal. Each
// ends the program at once and properly, never with a raw X error.
#include <X11/keysym.h>
#include <signal.h>

#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using orvelant_test::read_bytes;

// The installation folder's files and their contents.
std::map<std::string, std::string> folder_contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  // Directory order is unspecified, but the map sorts by file name, so two snapshots compare equal
  // whenever names and bytes match.
  for (const auto& entry : fs::directory_iterator(folder))
    contents[entry.path().filename().string()] = read_bytes(entry.path());
  return contents;
}

class DesktopFaults : public BareDesktop {
 protected:
  void SetUp() override {
    BareDesktop::SetUp();
    // A skip inside start_session returns only from that helper, so SetUp carries on with a null x
    // and must stop here before launch dereferences it.
    if (!x) return;
    write_return_state();
    run = launch("lumaro");
    // Taken once launch has seen the first picture, so what the start itself writes is not counted
    // as a change.
    before = folder_contents(files.install());
  }

  std::unique_ptr<WindowProgram> run;
  std::map<std::string, std::string> before;
};

TEST_F(DesktopFaults, DisplayGoingAwayEndsTheProgramWithOneLine) {
  x->end_server();
  const auto start = std::chrono::steady_clock::now();
  const auto code = run->wait(patience);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("seconds_to_end", std::to_string(took));
  // An empty result means the wait timed out; the assertion stops the test before *code is read.
  ASSERT_TRUE(code) << "still running after the display went away";
  EXPECT_EQ(*code, 1);
  EXPECT_EQ(messages(*run),
            std::vector<std::string>{"lumaro: Verbindung zum Bildschirm verloren (display connection lost)"})
      << run->err();
  EXPECT_EQ(folder_contents(files.install()), before);
}

TEST_F(DesktopFaults, ClientKilledFromOutsideEndsNormally) {
  x->kill_client(window);
  // A timeout fails here too, since an empty optional never equals 0.
  EXPECT_EQ(run->wait(patience), 0) << run->err();
  EXPECT_EQ(messages(*run), std::vector<std::string>{}) << run->err();
  EXPECT_EQ(folder_contents(files.install()), before);
}

TEST_F(DesktopFaults, WindowDestroyedFromOutsideEndsNormally) {
  x->destroy(window);
  EXPECT_EQ(run->wait(patience), 0) << run->err();
  EXPECT_EQ(messages(*run), std::vector<std::string>{}) << run->err();
  EXPECT_EQ(folder_contents(files.install()), before);
}

class StopSignal : public DesktopFaults, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignal, EndsTheProgramAsClosingTheWindowDoes) {
  run->signal(GetParam());
  EXPECT_EQ(run->wait(patience), 0) << run->err();
  // The process has already ended, so a wait of 0ms is enough to search the output it left, from
  // its first line.
  EXPECT_TRUE(run->wait_for_line("window closed at", 0, 0ms)) << run->err();
  EXPECT_EQ(messages(*run), std::vector<std::string>{}) << run->err();
  EXPECT_EQ(folder_contents(files.install()), before);
}

// sigabbrev_np drops the SIG prefix, so SIGTERM names its case TERM; it returns null for an
// unknown number, so each value listed must be a real signal.
INSTANTIATE_TEST_SUITE_P(, StopSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace window_test
