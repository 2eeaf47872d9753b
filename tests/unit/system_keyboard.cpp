// The keyboard queue and poll_key.
#include <gtest/gtest.h>

#include <string>

#include "services/system.h"
#include "services/system/keyboard.h"
#include "tests/unit/system_fake_host.h"

namespace {

namespace keyboard = svc::keyboard;

// Tests the queue between the host's keys and the program that reads them. Keys enter by push, or
// from the fake host during poll_key, and leave in the same order by pop or poll_key.
class Keyboard : public system_test::WithFakeHost {};

TEST_F(Keyboard, HoldsFifteenKeystrokesAndDropsTheRest) {
  // With 15 places, "a" to "o" stay and the later keys are lost; nothing older is pushed out.
  for (int i = 0; i < 20; ++i) keyboard::push(std::string(1, static_cast<char>('a' + i)));
  keyboard::push(keyboard::extended(svc::key::f1));  // dropped too: the buffer is full
  const auto pending = keyboard::pending();
  ASSERT_EQ(pending.size(), keyboard::capacity);
  for (std::size_t i = 0; i < pending.size(); ++i) EXPECT_EQ(pending[i], std::string(1, static_cast<char>('a' + i)));
  // Reading frees a place again.
  EXPECT_EQ(keyboard::pop(), "a");
  keyboard::push("z");
  EXPECT_EQ(keyboard::pending().back(), "z");
}

TEST_F(Keyboard, ExtendedKeyIsOneKeystroke) {
  keyboard::push(keyboard::extended(svc::key::down));
  keyboard::push("\r");
  // An extended key is a zero byte and a code. Without the length 2 the string would end at the
  // zero and be empty.
  EXPECT_EQ(keyboard::pop(), std::string("\0P", 2));
  EXPECT_EQ(keyboard::pop(), "\r");
  EXPECT_EQ(keyboard::pop(), "");
  EXPECT_TRUE(keyboard::empty());
}

TEST_F(Keyboard, PollKeyLetsTheHostTakeInKeysAndReturnsThemInOrder) {
  log_->keys_to_type = {"d", keyboard::extended(svc::key::f3)};
  keyboard::push("x");  // typed ahead before the first poll
  EXPECT_EQ(svc::poll_key(), "x");
  EXPECT_EQ(svc::poll_key(), "d");
  EXPECT_EQ(svc::poll_key(), std::string("\0=", 2));
  EXPECT_EQ(svc::poll_key(), "");
  // The host is asked on each call, even the first, when "x" was already waiting.
  EXPECT_EQ(log_->polls, 4);
}

TEST_F(Keyboard, ClearThrowsAwayWhatWasTypedAhead) {
  keyboard::push("a");
  keyboard::push("b");
  keyboard::clear();
  EXPECT_TRUE(keyboard::pending().empty());
  EXPECT_EQ(svc::poll_key(), "");
}

}  // namespace
