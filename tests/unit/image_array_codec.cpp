// The image array and image file layout without a screen: sizes, byte order
// within the 16-bit elements, row packing and the 7-byte file header.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "formats/image_array.h"

namespace {

// A slice is one row of one plane, a bit per pixel rounded up to whole bytes, so 9 pixels take 2.
// An array holds 4 bytes of size words and then four slices per row: 17x3 gives 4 + 3 * 4 * 3 =
// 40.
TEST(ImageArrayCodec, SizesOfSlicesAndArrays) {
  struct Case {
    std::size_t width, height, slice, bytes;
  };
  for (const Case& c : {Case{1, 1, 1, 8}, Case{8, 1, 1, 8}, Case{9, 1, 2, 12}, Case{320, 200, 40, 32004},
                        Case{320, 60, 40, 9604}, Case{17, 3, 3, 40}}) {
    EXPECT_EQ(formats::slice_bytes(c.width), c.slice) << c.width;
    EXPECT_EQ(formats::image_array_bytes(c.width, c.height), c.bytes) << c.width << "x" << c.height;
  }
}

TEST(ImageArrayCodec, ByteTwoKIsTheLowByteOfElementK) {
  // 0xABCD does not fit a signed 16-bit element, and without the cast the braces would reject it
  // as narrowing.
  std::vector<std::int16_t> array = {0x1234, static_cast<std::int16_t>(0xABCD)};
  EXPECT_EQ(formats::array_byte(array, 0), 0x34);
  EXPECT_EQ(formats::array_byte(array, 1), 0x12);
  EXPECT_EQ(formats::array_byte(array, 2), 0xCD);
  EXPECT_EQ(formats::array_byte(array, 3), 0xAB);
  // Setting one byte must keep its neighbour in the same element: 0x1234 becomes 0xFE34, and
  // 0xABCD becomes 0xAB01.
  formats::set_array_byte(array, 1, 0xFE);
  formats::set_array_byte(array, 2, 0x01);
  EXPECT_EQ(static_cast<std::uint16_t>(array[0]), 0xFE34);
  EXPECT_EQ(static_cast<std::uint16_t>(array[1]), 0xAB01);

  std::array<std::uint8_t, 3> bytes{};
  // The range starts at an odd byte and crosses into the next element, so a copy of whole elements
  // would not do.
  formats::read_array_bytes(array, 1, bytes);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{0xFE, 0x01, 0xAB}));
  const std::array<std::uint8_t, 2> in = {0x11, 0x22};
  formats::write_array_bytes(array, 1, in);
  EXPECT_EQ(static_cast<std::uint16_t>(array[0]), 0x1134);
  EXPECT_EQ(static_cast<std::uint16_t>(array[1]), 0xAB22);
}

TEST(ImageArrayCodec, SizeWordsAreUnsigned) {
  std::vector<std::int16_t> array(2);
  // 40000 is above 32767 and lies in the element as a negative number; reading it back must not
  // extend the sign.
  formats::set_image_size(array, {40000, 3});
  auto size = formats::image_size(array);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 40000u);
  EXPECT_EQ(size->height, 3u);
  // One element cannot hold both size words, so there is no size to return.
  EXPECT_FALSE(formats::image_size(std::vector<std::int16_t>{5}));
}

TEST(ImageArrayCodec, RowsPackIntoPlanesAndBack) {
  // 10 pixels: colours 0..9; row 1 of a two-row image.
  const std::vector<std::uint8_t> colours = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Ten pixels need 2 bytes a plane, so the array has 4 + 2 * 4 * 2 = 20 bytes. Filling it with
  // ones shows both what packing leaves alone and that it clears old bits, the unused six at the
  // end of each slice included.
  std::vector<std::int16_t> array(formats::image_array_bytes(10, 2) / 2, -1);
  // The width word still holds -1 here, so the ten pixels can be known only from the row passed
  // in.
  formats::pack_row(colours, 1, array);
  // Row 1 starts at byte 4 + 4*2: plane p bit x is bit p of colour x.
  const std::vector<std::uint8_t> expected = {
      0b01010101, 0b01000000,  // plane 0: 1,3,5,7,9
      0b00110011, 0b00000000,  // plane 1: 2,3,6,7
      0b00001111, 0b00000000,  // plane 2: 4,5,6,7
      0b00000000, 0b11000000}; // plane 3: 8,9
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(formats::array_byte(array, 12 + i), expected[i]) << i;
  EXPECT_EQ(array[0], -1);  // row 0 and the size words are not touched
  std::vector<std::uint8_t> back(10);
  formats::unpack_row(array, 1, back);
  EXPECT_EQ(back, colours);
}

TEST(ImageFileHeader, EncodesMarkerAndLittleEndianWords) {
  // 19650 is 0x4CC2, stored low byte first as C2 4C.
  auto bytes = formats::encode_image_file_header({0xA000, 0x0102, 19650});
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 7>{0xFD, 0x00, 0xA0, 0x02, 0x01, 0xC2, 0x4C}));
  auto back = formats::decode_image_file_header(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->segment, 0xA000);
  EXPECT_EQ(back->offset, 0x0102);
  EXPECT_EQ(back->length, 19650);
}

TEST(ImageFileHeader, RefusesAWrongMarkerOrAShortHeader) {
  // This header has its full seven bytes, so only the marker can cause the refusal; the next one
  // has the right marker and lacks one byte.
  const std::vector<std::uint8_t> wrong_marker = {0xFE, 0, 0, 0, 0, 4, 0};
  const std::vector<std::uint8_t> short_header = {0xFD, 0, 0, 0, 0, 4};
  EXPECT_FALSE(formats::decode_image_file_header(wrong_marker));
  EXPECT_FALSE(formats::decode_image_file_header(short_header));
  // The length word is unsigned up to 0xFFFF, and a byte after the seventh is ignored, so a header
  // can be read from the front of longer data.
  const std::vector<std::uint8_t> longest = {0xFD, 1, 2, 3, 4, 0xFF, 0xFF, 9};
  EXPECT_EQ(formats::decode_image_file_header(longest)->length, 65535);
}

}  // namespace
