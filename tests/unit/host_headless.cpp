// The headless host on its own: the virtual clock and its fixed costs, events
// firing when the clock reaches them, the end of a script, snapshots, text
// grids, the tone log, and the timeline handed to the next program.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "hosts/common/carried_keys.h"
#include "hosts/headless/headless_host.h"
#include "hosts/interface/program_state.h"
#include "services/screen.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/keyboard.h"
#include "tests/unit/unit_fixture.h"

namespace svc::host {
namespace {

namespace fs = std::filesystem;

using unit_test::read_bytes;

class HeadlessHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keyboard::clear();
    reset_display();
    unsetenv(typed_keys_variable);
  }
  void TearDown() override {
    keyboard::clear();
  }

  std::unique_ptr<Host> host_with(const std::string& script, const std::string& clock = "10:00:00") {
    HeadlessSettings settings;
    settings.events = parse_script(script);
    settings.clock_start_us = *parse_clock(clock);
    settings.tones_log = folder / "tones.txt";
    return make_headless_host(std::move(settings));
  }

  unit_test::ScratchFolder scratch_{"orvelant-host"};
  fs::path folder = scratch_.path();
};

TEST_F(HeadlessHostTest, ClockMovesOnlyByFixedCosts) {
  auto host = host_with("1000 quit", "10:00:00");
  EXPECT_DOUBLE_EQ(host->now(), 36000.001);  // a reading costs 1 ms
  EXPECT_DOUBLE_EQ(host->now(), 36000.002);
  for (int i = 0; i < 8; ++i) host->poll();   // so does each poll
  EXPECT_DOUBLE_EQ(host->now(), 36000.011);
  host->wait(0.05);                            // a wait moves by exactly its length
  host->wait(0);
  host->wait(-3);
  host->present();
  EXPECT_DOUBLE_EQ(host->now(), 36000.062);
  host->wait(1.0 / 3.0);  // rounded to the microsecond
  EXPECT_DOUBLE_EQ(host->now(), 36000.062 + 0.333333 + 0.001);
}

TEST_F(HeadlessHostTest, ClockWrapsAtMidnight) {
  auto host = host_with("100000 quit", "23:59:59");
  host->wait(0.998);
  EXPECT_DOUBLE_EQ(host->now(), 86399.999);
  EXPECT_DOUBLE_EQ(host->now(), 0.0);
  host->wait(3600);
  EXPECT_DOUBLE_EQ(host->now(), 3600.001);
  // A whole virtual day later the clock reads the same.
  host->wait(86400);
  EXPECT_DOUBLE_EQ(host->now(), 3600.002);
}

TEST_F(HeadlessHostTest, KeysArriveWhenTheClockReachesThem) {
  auto host = host_with("0.010 key a\n0.010 key b\n0.011 key Enter\n0.5 key F1\n10 quit");
  for (int i = 0; i < 9; ++i) host->poll();
  EXPECT_TRUE(keyboard::empty());
  host->poll();  // 10 ms: both keys of that moment, in order
  EXPECT_EQ(keyboard::pending(), (std::vector<std::string>{"a", "b"}));
  host->now();  // 11 ms: a clock reading moves time as well
  EXPECT_EQ(keyboard::pending(), (std::vector<std::string>{"a", "b", "\r"}));
  keyboard::clear();
  host->wait(2);  // an event inside a wait fires on the way
  EXPECT_EQ(keyboard::pending(), std::vector<std::string>{keyboard::extended(key::f1)});
}

TEST_F(HeadlessHostTest, EventsOfOneTimeFireInTheScriptsOrder) {
  auto host = host_with("0.005 key a\n0.005 key b\n0.005 key c\n10 quit");
  for (int i = 0; i < 4; ++i) host->poll();
  EXPECT_TRUE(keyboard::empty());
  host->poll();
  EXPECT_EQ(keyboard::pending(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(HeadlessHostTest, QuitEndsTheProgramNormally) {
  auto host = host_with("0.002 quit");
  host->poll();
  EXPECT_THROW(host->poll(), ProgramEnd);
  auto waiting = host_with("5 quit");
  EXPECT_THROW(waiting->wait(60), ProgramEnd);
}

TEST_F(HeadlessHostTest, SixtySecondsAfterTheLastEventTheScriptEnds) {
  const struct {
    const char* script;
    double last_event;  // virtual seconds
  } cases[] = {{"", 0}, {"# only a comment\n", 0}, {"1 key a", 1}, {"1 key a\n2.5 key b", 2.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto host = host_with(c.script);
    host->wait(c.last_event + 59.999);
    ::testing::internal::CaptureStderr();
    try {
      host->wait(0.001);
      FAIL() << "still running 60 s after the last event";
    } catch (const HostExit& exit) {
      EXPECT_EQ(exit.code, 3);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "headless: script ended\n");
    keyboard::clear();
  }
}

TEST_F(HeadlessHostTest, ALongWaitEndsTheScriptExactlySixtySecondsAfterTheLastEvent) {
  auto host = host_with("1 key a");
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(host->wait(1000), HostExit);
  ::testing::internal::GetCapturedStderr();
  for (const auto& [name, value] : host->handover_environment()) {
    if (name == timeline_variable) {
      EXPECT_EQ(decode_timeline(value)->elapsed_us, 61'000'000);
    }
  }
}

TEST_F(HeadlessHostTest, SnapAndTextShowTheVisibleScreen) {
  const std::string snap = (folder / "s.png").string(), text = (folder / "t.txt").string();
  auto host = host_with("0.001 snap " + snap + "\n0.001 text " + text + "\n0.002 text " + text + "2\n9 quit");
  set_graphics_mode();
  draw_line(10, 20, 12, 20, 14);
  locate(2, 3);
  print_text("Hallo \x84", newline);
  host->poll();
  set_pages(1, 0);  // what a hidden page gets is not visible
  draw_line(0, 0, 319, 199, 4, Shape::filled_box);
  host->poll();

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, snap.c_str()));
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  auto colour = [&](int x, int y) {
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x));
    return unsigned{rgb[at]} << 16 | unsigned{rgb[at + 1]} << 8 | rgb[at + 2];
  };
  EXPECT_EQ(colour(11, 20), 0xFFFF55u);  // yellow, the palette's exact colour
  EXPECT_EQ(colour(13, 20), 0x000000u);
  EXPECT_EQ(colour(319, 199), 0x000000u);

  // 25 lines without trailing blanks, UTF-8; the cell with the yellow line
  // shows no glyph.
  const std::string grid = "\n  Hallo \xC3\xA4\n \xE2\x96\x92\n" + std::string(22, '\n');
  EXPECT_EQ(read_bytes(text), grid);
  EXPECT_EQ(read_bytes(text + "2"), grid);
}

TEST_F(HeadlessHostTest, TonesAreLoggedBackToBackFromTheSpeakersEnd) {
  auto host = host_with("100 quit", "10:00:00");
  host->wait(2);
  const Tone first[] = {{440, 0.21875}, {0, 0.03125}, {880, 0}};  // a tone of no length is left out
  const Tone second[] = {{261.6256, 0.5}};
  EXPECT_DOUBLE_EQ(host->queue_tones(first), 36002.0);   // an idle speaker starts now
  EXPECT_DOUBLE_EQ(host->queue_tones(second), 36002.25);  // after what is queued
  host->wait(10);
  EXPECT_DOUBLE_EQ(host->queue_tones(second), 36012.0);
  host->wait(1);
  EXPECT_EQ(read_bytes(folder / "tones.txt"),
            "2.000000,440.00,0.218750\n"
            "2.218750,0.00,0.031250\n"
            "2.250000,261.63,0.500000\n"
            "12.000000,261.63,0.500000\n");
}

// As a window's speaker falls silent at a hand-over and at the end, the log
// holds only what sounded: the entry sounding then ends there, the rest goes.
TEST_F(HeadlessHostTest, AHandOverAndTheEndCutTheQueuedTonesOff) {
  auto host = host_with("100 quit", "10:00:00");
  const Tone melody[] = {{440, 1}, {0, 1}, {880, 1}, {0, 1}};
  host->queue_tones(melody);
  host->wait(1.5);
  host->next_program();
  const Tone next[] = {{660, 0.25}};
  EXPECT_DOUBLE_EQ(host->queue_tones(next), 36001.5);  // the speaker is idle at once
  host->wait(1);
  const Tone last[] = {{550, 1}, {0, 1}};
  host->queue_tones(last);
  host->wait(0.5);
  host->shutdown();
  EXPECT_EQ(read_bytes(folder / "tones.txt"),
            "0.000000,440.00,1.000000\n"
            "1.000000,0.00,0.500000\n"
            "1.500000,660.00,0.250000\n"
            "2.500000,550.00,0.500000\n");
}

TEST_F(HeadlessHostTest, TheNextProgramContinuesTheTimelineScriptAndTypedKeys) {
  const std::string script = "0.003 key a\n0.003 key b\n0.004 key c\n0.006 key d\n100 quit";
  auto first = host_with(script);
  for (int i = 0; i < 3; ++i) first->poll();
  keyboard::pop();  // "a" was read; "b" is still typed ahead
  const Tone tone[] = {{440, 1}};
  first->queue_tones(tone);
  const auto entries = first->handover_environment();
  first->shutdown();

  HeadlessSettings settings;
  settings.events = parse_script(script);
  settings.tones_log = folder / "tones.txt";
  for (const auto& [name, value] : entries) {
    if (name == timeline_variable) settings.timeline = *decode_timeline(value);
    if (name == typed_keys_variable) setenv(name.c_str(), value.c_str(), 1);
  }
  keyboard::clear();  // a new process starts with an empty queue
  EXPECT_EQ(settings.timeline.elapsed_us, 3000);
  EXPECT_EQ(settings.timeline.next_event, 2u);
  auto second = make_headless_host(std::move(settings));
  EXPECT_EQ(keyboard::pending(), std::vector<std::string>{"b"});
  EXPECT_DOUBLE_EQ(second->now(), 36000.004);  // on from where the first stopped
  EXPECT_EQ(keyboard::pending(), (std::vector<std::string>{"b", "c"}));
  // The first program's tone ended with its process.
  EXPECT_DOUBLE_EQ(second->queue_tones(tone), 36000.004);
  EXPECT_EQ(read_bytes(folder / "tones.txt"), "");  // it had not begun (it would have at 0.003)
  unsetenv(typed_keys_variable);
}

TEST(HeadlessTimeline, SurvivesItsTextFormExactly) {
  const HeadlessTimeline timelines[] = {{}, {3000, 2, 1000, 0.1}, {86'400'000'000LL * 3, 41, 7, 1.0 / 3.0}};
  for (const auto& t : timelines) EXPECT_EQ(decode_timeline(encode_timeline(t)), t);
  for (const char* bad : {"", "1 2 3", "x 2 3 0", "-5 0 0 0", "1 2 3 4z"}) EXPECT_FALSE(decode_timeline(bad)) << bad;
}

TEST(CarriedKeys, SurviveTheirTextForm) {
  const std::vector<std::string> keys = {"a", "\r", keyboard::extended(key::f10), "\x84", " "};
  EXPECT_EQ(encode_keys(keys), "61,0d,0044,84,20");
  EXPECT_EQ(decode_keys(encode_keys(keys)), keys);
  EXPECT_TRUE(decode_keys("").empty());
  EXPECT_EQ(decode_keys("61,zz,62"), std::vector<std::string>{"a"});  // stops at damage
}

// Each call is a line at once, with the virtual time and the program; a
// program started after (a new host, as in a new process) adds its own.
TEST_F(HeadlessHostTest, EachToldStepIsALineOfTheStepLog) {
  HeadlessSettings settings;
  settings.events = parse_script("100 quit");
  settings.steps_log = folder / "steps.jsonl";
  auto host = make_headless_host(settings);
  set_program("LUMARO", 0, nullptr);
  host->wait(1.5);
  host->tell_step({.name = "title", .keys = {{"Space", "Weiter"}}});
  EXPECT_EQ(read_bytes(folder / "steps.jsonl"),
            R"({"t":1.500000,"program":"LUMARO","step":"title","question":false,)"
            R"("keys":[{"keys":"Space","label":"Weiter"}],"regions":[],"texts":[]})"
            "\n");
  host->tell_step({});
  host->shutdown();

  set_program("PELIX", 0, nullptr);
  auto next = make_headless_host(settings);
  next->tell_step({.name = "help"});
  const auto lines = orvelant_test::read_lines(folder / "steps.jsonl");
  set_program("", 0, nullptr);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"t":1.500000,"program":"LUMARO","step":"","question":false,"keys":[],"regions":[],"texts":[]})");
  EXPECT_TRUE(lines[2].starts_with(R"({"t":0.000000,"program":"PELIX","step":"help",)")) << lines[2];
}

}  // namespace
}  // namespace svc::host
