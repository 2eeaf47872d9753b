// Code page 437 <-> UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "services/base/cp437.h"

namespace {

// One code page byte and the UTF-8 text it must convert to and from; the byte is unsigned so that
// values from 0x80 up stay positive when a failure prints them.
struct Pair {
  unsigned char byte;
  const char* utf8;
};

TEST(Cp437, BytesAndTheirCharacters) {
  for (const Pair& p : {Pair{'A', "A"}, Pair{0x84, "ä"}, Pair{0x94, "ö"}, Pair{0x81, "ü"}, Pair{0x8E, "Ä"},
                        Pair{0x99, "Ö"}, Pair{0x9A, "Ü"}, Pair{0xE1, "ß"}, Pair{0xFD, "²"}, Pair{0xB3, "│"},
                        Pair{0xDB, "█"}, Pair{0xB1, "▒"}, Pair{0xE0, "α"}, Pair{0xFF, "\u00a0"}, Pair{0x9E, "₧"}}) {
    std::string byte(1, static_cast<char>(p.byte));
    EXPECT_EQ(svc::cp437_to_utf8(byte), p.utf8) << int(p.byte);
    EXPECT_EQ(svc::utf8_to_cp437(p.utf8), byte) << int(p.byte);
  }
}

TEST(Cp437, ControlBytesStayControlsUnlessGraphicsAreAsked) {
  EXPECT_EQ(svc::cp437_to_utf8("a\r\n\x18\x7f"), "a\r\n\x18\x7f");
  EXPECT_EQ(svc::cp437_to_utf8("\x01\x18\x19\x7f", true), "☺↑↓⌂");
  // The way back takes no flag: symbols and controls are different characters, yet both end at the
  // same byte, so ↑ and a raw 0x18 each give 0x18.
  EXPECT_EQ(svc::utf8_to_cp437("☺↑↓⌂"), "\x01\x18\x19\x7f");
  EXPECT_EQ(svc::utf8_to_cp437("a\r\n"), "a\r\n");
}

TEST(Cp437, EveryByteRoundTrips) {
  for (int b = 1; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(svc::utf8_to_cp437(svc::cp437_to_utf8(byte)), byte) << b;
    EXPECT_EQ(svc::utf8_to_cp437(svc::cp437_to_utf8(byte, true)), byte) << b;
  }
  // The upper half in one string also checks that neighbouring multi-byte characters are split at
  // the right places.
  std::string all;
  for (int b = 128; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(svc::utf8_to_cp437(svc::cp437_to_utf8(all)), all);
}

TEST(Cp437, CharactersWithoutAPlaceBecomeQuestionMarks) {
  // The literal is split after \xa2 because the hex escape would otherwise take the d as another
  // digit.
  EXPECT_EQ(svc::utf8_to_cp437("Łódź €"), "?\xa2" "d? ?");
  EXPECT_EQ(svc::utf8_to_cp437("😀"), "?");
}

TEST(Cp437, MalformedUtf8BecomesQuestionMarksWithoutSwallowingText) {
  EXPECT_EQ(svc::utf8_to_cp437("a\xff" "b"), "a?b");
  EXPECT_EQ(svc::utf8_to_cp437("a\xc3"), "a?");          // cut off at the end
  EXPECT_EQ(svc::utf8_to_cp437("\xe2\x94z"), "??z");     // cut off before a plain byte
  EXPECT_EQ(svc::utf8_to_cp437("\xc0\xaf"), "??");       // overlong forms
  // Three bytes of complete shape give one mark, while the two bytes of \xc0\xaf give one each.
  EXPECT_EQ(svc::utf8_to_cp437("\xe0\x81\x81x"), "?x");
  EXPECT_EQ(svc::utf8_to_cp437("\xed\xa0\x80"), "?");    // a surrogate
}

}  // namespace
