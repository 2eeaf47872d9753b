// Image files: the 7-byte header, the data, and every way a file is refused.
#include <array>
#include <cstdint>
#include <vector>

#include "tests/unit/files_fixture.h"

namespace {

using namespace files_test;  // fs, message, failure_of, read_bytes, write_bytes

// Checks saving and loading of image arrays against the exact bytes on disk. Files are either
// saved by the service or put together by hand from header() and some data, then loaded into
// arrays prefilled with this value, so each element the loader should leave alone can be
// recognised. The refusal tests also check that a failed load changes no element and that a failed
// save leaves an existing file as it was.
constexpr std::int16_t untouched = 0x7777;

// Puts the length low byte first: 19650 is 0x4CC2 and becomes C2 4C. The braces build the string
// from single characters, so the zero bytes are kept.
std::string header(std::uint16_t length, unsigned char marker = 0xFD) {
  return std::string{static_cast<char>(marker), 0x00, 0x10, 0x00, 0x00, static_cast<char>(length & 0xFF),
                     static_cast<char>(length >> 8)};
}

class ImageFiles : public files_test::TempFolder {};

TEST_F(ImageFiles, SavedArrayLoadsBackAndTheHeaderIsFixed) {
  // Length 10 covers five of the six elements, so 0x5A5A must not appear in the file.
  std::array<std::int16_t, 6> image = {9, 1, 0x1234, -1, 0x00FF, 0x5A5A};
  svc::save_image_file("BILD.BGR", image, 10);
  const std::string bytes = read_bytes(root() / "BILD.BGR");
  // Marker, segment 0x1000, offset 0x0000, length 10, then the bytes low first.
  EXPECT_EQ(bytes, header(10) + std::string("\x09\x00\x01\x00\x34\x12\xff\xff\xff\x00", 10));

  std::array<std::int16_t, 8> loaded;
  loaded.fill(untouched);
  // The lower-case name has to find the file saved in capitals.
  svc::load_image_file("bild.bgr", loaded);
  EXPECT_EQ(loaded, (std::array<std::int16_t, 8>{9, 1, 0x1234, -1, 0x00FF, untouched, untouched, untouched}));
}

TEST_F(ImageFiles, StripFileHasItsFixedSizeAndReplacesAnOldOne) {
  write_bytes(root() / "ZEIT.TMP", std::string(50000, 'a'));
  std::vector<std::int16_t> strip(9826, 0);
  strip[0] = 320;
  strip[1] = 60;
  svc::save_image_file("ZEIT.TMP", strip, 19650);
  // 7 header bytes and 19650 data bytes; nothing of the 50000 old bytes may remain.
  EXPECT_EQ(fs::file_size(root() / "ZEIT.TMP"), 19657u);
}

TEST_F(ImageFiles, OddLengthSetsOnlyTheLowByteOfTheLastElement) {
  write_bytes(root() / "ODD.BGR", header(3) + "\xaa\xbb\xcc");
  std::array<std::int16_t, 3> array;
  array.fill(untouched);
  svc::load_image_file("ODD.BGR", array);
  EXPECT_EQ(static_cast<std::uint16_t>(array[0]), 0xBBAA);
  // The third byte, CC, replaces the low half of 0x7777 and the high half stays 77.
  EXPECT_EQ(static_cast<std::uint16_t>(array[1]), 0x77CC);
  EXPECT_EQ(array[2], untouched);

  // Saving an odd length mirrors this: the low byte 03 of the second element is written and its
  // high byte 04 is not.
  std::array<std::int16_t, 2> odd_save = {0x0201, 0x0403};
  svc::save_image_file("ODD2.BGR", odd_save, 3);
  EXPECT_EQ(read_bytes(root() / "ODD2.BGR"), header(3) + "\x01\x02\x03");
}

TEST_F(ImageFiles, TruncatedImageKeepsTheRestOfTheBuffer) {
  // The length covers the size words and one row slice; bytes after 7 + L are never read.
  write_bytes(root() / "START.BGR", header(6) + std::string("\x08\x00\x02\x00\xf0\x0f", 6) + "EXTRA");
  // Six data bytes fill three elements, the last from F0 0F as 0x0FF0; elements 4 to 6 keep their
  // values.
  std::array<std::int16_t, 6> buffer = {1, 2, 3, 4, 5, 6};
  svc::load_image_file("START.BGR", buffer);
  EXPECT_EQ(buffer, (std::array<std::int16_t, 6>{8, 2, 0x0FF0, 4, 5, 6}));
}

TEST_F(ImageFiles, RefusedFilesLeaveTheArrayAlone) {
  struct Case {
    const char* name;
    std::string bytes;  // none: the file does not exist
    std::string_view failure;
    const char* path = "T.BGR";
  };
  // Each hand-made file breaks one rule. The last has all 10 bytes its header promises, so what
  // fails is the 8-byte capacity of the array.
  const Case cases[] = {
      {"missing file", "", message::file_not_found, "FEHLT.BGR"},
      {"missing folder", "", message::path_not_found, "NIRGENDS\\T.BGR"},
      {"device", "", message::device_unavailable, "LPT1"},
      {"wrong marker on a good image", header(8, 0xFE) + std::string(8, '\x01'), message::bad_file_mode},
      {"empty file", std::string(), message::bad_file_mode},
      {"short header", header(2).substr(0, 6), message::bad_file_mode},
      {"data shorter than L", header(8) + std::string(7, '\x01'), message::bad_file_mode},
      {"L over the capacity", header(10) + std::string(10, '\x01'), message::bad_file_mode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases with a path of their own must not find a file, so only the default name is written.
    if (std::string_view(c.path) == "T.BGR") write_bytes(root() / "T.BGR", c.bytes);
    std::array<std::int16_t, 4> array;  // 8 bytes of capacity
    array.fill(untouched);
    EXPECT_EQ(failure_of([&] { svc::load_image_file(c.path, array); }), c.failure);
    // Holds for short data too: seven of eight promised bytes must not end up in the array.
    EXPECT_EQ(array, (std::array<std::int16_t, 4>{untouched, untouched, untouched, untouched}));
  }
}

TEST_F(ImageFiles, SaveRefusesWhatDoesNotFitAndPathsThatDoNotExist) {
  write_bytes(root() / "ALT.BGR", "alt");
  std::array<std::int16_t, 4> array = {1, 2, 3, 4};
  struct Case {
    const char* path;
    long length;
    std::string_view failure;
  };
  // The array holds 8 bytes, so 9 is one too many.
  const Case cases[] = {
      {"ALT.BGR", 9, message::illegal_call},
      {"ALT.BGR", -1, message::illegal_call},
      {"ALT.BGR", 70000, message::illegal_call},
      {"NIRGENDS\\NEU.BGR", 8, message::path_not_found},
      {"E:\\NEU.BGR", 8, message::path_not_found},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + std::string(" ") + std::to_string(c.length));
    EXPECT_EQ(failure_of([&] { svc::save_image_file(c.path, array, c.length); }), c.failure);
  }
  // The length is refused before the old file is emptied.
  EXPECT_EQ(read_bytes(root() / "ALT.BGR"), "alt");
  // 80000 bytes of data, so the array is large enough and the limit met below is the 16-bit length
  // field, which ends at 65535. With the header that makes 65542 bytes.
  std::vector<std::int16_t> big(40000, 0);
  EXPECT_EQ(failure_of([&] { svc::save_image_file("BIG.BGR", big, 65536); }), message::illegal_call);
  svc::save_image_file("BIG.BGR", big, 65535);
  EXPECT_EQ(fs::file_size(root() / "BIG.BGR"), 65542u);
}

}  // namespace
