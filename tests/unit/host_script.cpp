// The headless host's key script: what each kind of line means, which lines
// are refused (with their line number), and key names both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/headless_script.h"
#include "services/system/keyboard.h"

namespace svc::host {
namespace {

using Action = ScriptEvent::Action;

// Pairs a script line with the whole event it must give. Times are in microseconds, so 6.9 becomes
// 6'900'000 and 12.000001 becomes 12'000'001.
struct GoodLine {
  const char* line;
  ScriptEvent event;
};

class ScriptLine : public ::testing::TestWithParam<GoodLine> {};

// The size is asserted, not just expected, because events[0] may be read only when there is an
// event.
TEST_P(ScriptLine, ReadsAsOneEvent) {
  const auto events = parse_script(GetParam().line);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], GetParam().event);
}

// The time may have up to six decimals and may end in its point, as in "2.". A key becomes the
// string the keyboard delivers: one byte, or an extended code for function and arrow keys, and the
// two UTF-8 bytes of ä become the single byte 0x84. A # starts a comment only after a blank and
// not where the key itself is expected, so a#b.png stays whole while "# c" is dropped. Names of
// keys ignore case, single letters keep it.
const GoodLine good_lines[] = {
    {"1 key Enter", {1'000'000, Action::key, "\r"}},
    {"6.9 key d", {6'900'000, Action::key, "d"}},
    {"0.05 key J", {50'000, Action::key, "J"}},
    {"12.000001 key Esc", {12'000'001, Action::key, "\x1b"}},
    {"2. key Space", {2'000'000, Action::key, " "}},
    {"3 key Backspace", {3'000'000, Action::key, "\b"}},
    {"3 key enter", {3'000'000, Action::key, "\r"}},
    {"4 key F1", {4'000'000, Action::key, keyboard::extended(key::f1)}},
    {"4 key F10", {4'000'000, Action::key, keyboard::extended(key::f10)}},
    {"5 key Up", {5'000'000, Action::key, keyboard::extended(key::up)}},
    {"5 key Down", {5'000'000, Action::key, keyboard::extended(key::down)}},
    {"5 key Left", {5'000'000, Action::key, keyboard::extended(key::left)}},
    {"5 key Right", {5'000'000, Action::key, keyboard::extended(key::right)}},
    {"7 key \xC3\xA4", {7'000'000, Action::key, "\x84"}},  // ä
    {"7 key \xC3\x9F", {7'000'000, Action::key, "\xE1"}},  // ß
    {"7 key \xC3\x9C", {7'000'000, Action::key, "\x9A"}},  // Ü
    {"8 key #", {8'000'000, Action::key, "#"}},
    {"8 key # # the hash key itself", {8'000'000, Action::key, "#"}},
    {"  9\t key   Esc   # trailing comment\r", {9'000'000, Action::key, "\x1b"}},
    {"10 snap /tmp/a.png", {10'000'000, Action::snap, "/tmp/a.png"}},
    {"10 snap /tmp/with blank.png # c", {10'000'000, Action::snap, "/tmp/with blank.png"}},
    {"10 snap a#b.png", {10'000'000, Action::snap, "a#b.png"}},
    {"11 text grid.txt", {11'000'000, Action::text, "grid.txt"}},
    {"0 quit", {0, Action::quit, ""}},
    {"200.5 quit # end", {200'500'000, Action::quit, ""}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ScriptLine, ::testing::ValuesIn(good_lines));

class BadScriptLine : public ::testing::TestWithParam<const char*> {};

TEST_P(BadScriptLine, IsRefusedWithItsLineNumber) {
  // The comment, the blank line and the good key line come first, so the bad line is number 4 only
  // if skipped lines are counted too. The good line at 1 s is also what makes times below 1 s
  // refusable.
  const std::string script = std::string("# first line\n\n1 key Enter\n") + GetParam() + "\n5 quit\n";
  try {
    parse_script(script);
    FAIL() << "accepted: " << GetParam();
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line, 4);
    EXPECT_TRUE(std::string(error.what()).starts_with("line 4: ")) << error.what();
  }
}

// Seven decimals are finer than a microsecond, and 99999999999999 s would be about 1e20
// microseconds, beyond a signed 64-bit integer. "\xC3" is a UTF-8 character cut short, and "1 text
// # only a comment" has no file name left once the comment is gone.
INSTANTIATE_TEST_SUITE_P(Lines, BadScriptLine,
                         ::testing::Values("x key Enter", "-1 key Enter", "+1 key Enter", "1e3 key Enter",
                                           ".5 key Enter", "1.1234567 key Enter", "1,5 key Enter", "1 key Enterr",
                                           "1 key ab", "1 key", "1 key Enter Esc", "1 key \xE2\x82\xAC" /* € */,
                                           "1 key \xC3", "1 jump", "1", "1 snap", "1 text # only a comment",
                                           "1 quit now", "99999999999999 key a",
                                           // earlier than the line before: it would wait for nothing
                                           "0.999999 key a", "0 snap x.png", "0.5 quit"));

TEST(Script, SkipsBlankAndCommentLinesAndKeepsTheOrderOfEventsAtOneTime) {
  // The lines end in CR LF or LF, and the last has no line end at all but still counts.
  const auto events = parse_script("# a script\r\n\r\n   \n1 key a\n  # indented comment\n1 key b\n1 snap a.png\n3 quit");
  ASSERT_EQ(events.size(), 4u);
  // Events of one time fire in the order given.
  EXPECT_EQ(events[0].argument, "a");
  EXPECT_EQ(events[1].argument, "b");
  EXPECT_EQ(events[2].argument, "a.png");
  EXPECT_EQ(events[3].action, Action::quit);
  // A script without events is valid and gives an empty list, not an error.
  EXPECT_TRUE(parse_script("").empty());
  EXPECT_TRUE(parse_script("\n# nothing\n").empty());
}

TEST(Script, EveryKeyNameReadsBackAsTheSameKey) {
  std::vector<std::string> keys = {"\r", "\x1b", " ", "\b", "\t"};
  for (char code : {key::f1, key::f2, key::f3, key::f4, key::f5, key::f6, key::f7, key::f8, key::f9,
                    key::f10, key::home, key::up, key::page_up, key::left, key::right, key::end,
                    key::down, key::page_down, key::insert, key::del})
    keys.push_back(keyboard::extended(code));
  // The counter is an int because a char could never reach 256, so the loop would not end.
  for (int c = 33; c < 256; ++c)
    if (c != 127) keys.emplace_back(1, static_cast<char>(c));
  for (const auto& key : keys) {
    const auto name = key_name(key);
    // An extended key is told apart by its last byte; the cast through unsigned char keeps codes
    // from 128 up from printing as negative numbers.
    ASSERT_TRUE(name) << "no name for key code " << static_cast<int>(static_cast<unsigned char>(key.back()));
    EXPECT_EQ(parse_key_name(*name), key) << *name;
    // This takes the name through the whole line reader as well, where # (code 35) could be
    // mistaken for a comment.
    EXPECT_EQ(parse_script("1 key " + *name).at(0).argument, key) << *name;
  }
  // Control characters other than the named ones cannot be scripted.
  EXPECT_FALSE(key_name("\x01"));
  EXPECT_FALSE(key_name(keyboard::extended(1)));
}

// Clock times are microseconds since midnight: 10:00:00 is 36'000 s, so 36'000'000'000. Each field
// needs two digits and must be in range, so neither 24 hours nor a 60th second is accepted.
TEST(Script, ClockOfDay) {
  EXPECT_EQ(parse_clock("00:00:00"), 0);
  EXPECT_EQ(parse_clock("10:00:00"), 36'000'000'000LL);
  EXPECT_EQ(parse_clock("23:59:59"), 86'399'000'000LL);
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00", "12-00-00", "ab:cd:ef", ""})
    EXPECT_FALSE(parse_clock(bad)) << bad;
}

}  // namespace
}  // namespace svc::host
