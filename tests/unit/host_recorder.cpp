// A recording by hand is a script the headless host replays: every key with
// its time and a snap line before it, continued by the next program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "hosts/common/headless_script.h"
#include "hosts/window/recorder.h"
#include "services/system/keyboard.h"
#include "tests/unit/unit_fixture.h"

namespace svc::host {
namespace {

namespace fs = std::filesystem;

using unit_test::read_bytes;

TEST(Recorder, WritesAScriptThatReplaysTheSameKeysAcrossTheChain) {
  const unit_test::ScratchFolder folder("orvelant-recorder");
  const std::string file = (folder / "run.txt").string(), base = (folder / "run").string();
  const std::string f1 = keyboard::extended(key::f1);
  {
    Recorder first(file, false, 0, "09:30:00");
    first.key(1.25, "\r");
    first.key(2.0004, "\x84");  // ä
    first.key(2.5, "\x01");     // Ctrl+A has no script name: left out
    EXPECT_EQ(first.snaps(), 2);
  }
  {
    Recorder next(file, true, 2, "09:30:05");  // the next program of the chain appends
    next.key(7, f1);
    next.key(8, " ");
  }
  EXPECT_EQ(read_bytes(file),
            "# recorded by hand; replay with ORVELANT_HOST=headless ORVELANT_CLOCK=09:30:00\n"
            "1.250 snap " + base + "-0001.png\n1.250 key Enter\n"
            "2.000 snap " + base + "-0002.png\n2.000 key \xC3\xA4\n"
            "7.000 snap " + base + "-0003.png\n7.000 key F1\n"
            "8.000 snap " + base + "-0004.png\n8.000 key Space\n");
  const auto events = parse_script(read_bytes(file));
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[1].argument, "\r");
  EXPECT_EQ(events[3].argument, "\x84");
  EXPECT_EQ(events[5].argument, f1);
  EXPECT_EQ(events[7].argument, " ");
  EXPECT_EQ(events[6].action, ScriptEvent::Action::snap);
  EXPECT_EQ(events[6].at_us, 8'000'000);
}

}  // namespace
}  // namespace svc::host
