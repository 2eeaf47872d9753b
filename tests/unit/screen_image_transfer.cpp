// get_image and put_image on the active page: the planar layout, round trips
// at widths 1, 9 and 320, padding bits, all five modes and the refusals.
#include <random>
#include <string>
#include <vector>

#include "formats/image_array.h"
#include "screen_fixture.h"
#include "unit_fixture.h"

namespace {

using namespace screen_test;

using ImageTransfer = GraphicsScreen;

// Moves rectangles between the active page and arrays of 16-bit words and checks both sides. An
// array starts with width and height; then each row holds one slice per colour plane, padded to
// whole bytes. Some tests compare these words directly, others put the image back and look at the
// pixels inside and around it. The refusal tests also check that a failed call has left the page
// or the array as it was.
std::int16_t word(unsigned low, unsigned high) { return static_cast<std::int16_t>(low | (high << 8)); }

// Nine pixels need two bytes per plane, so each slice is one word here and the image takes 2 + 2 *
// 4 = 10 elements. In row 1 pixel 1 sets 0x40 in all planes; pixel 2 adds 0x20 in planes 1 and 2,
// which gives 0x60.
TEST_F(ImageTransfer, GetImageWritesPlanesRowByRowLowByteFirst) {
  svc::set_pixel(10, 20, 1);   // row 0, pixel 0: plane 0
  svc::set_pixel(18, 20, 8);   // row 0, pixel 8: plane 3, second byte bit 7
  svc::set_pixel(11, 21, 15);  // row 1, pixel 1: all planes, bit 6
  svc::set_pixel(12, 21, 6);   // row 1, pixel 2: planes 1 and 2, bit 5
  // The array is longer than the image and filled with a pattern, so that a write past the tenth
  // element shows.
  std::vector<std::int16_t> array(40, 0x5555);
  svc::get_image(10, 20, 18, 21, array);
  const std::vector<std::int16_t> expected = {
      9, 2,
      word(0x80, 0x00), word(0x00, 0x00), word(0x00, 0x00), word(0x00, 0x80),  // row 0, planes 0-3
      word(0x40, 0x00), word(0x60, 0x00), word(0x60, 0x00), word(0x40, 0x00)};  // row 1
  EXPECT_EQ(std::vector<std::int16_t>(array.begin(), array.begin() + 10), expected);
  for (std::size_t k = 10; k < array.size(); ++k) EXPECT_EQ(array[k], 0x5555) << "element after the image " << k;
}

TEST_F(ImageTransfer, GetImageTakesCornersInEitherOrder) {
  svc::set_pixel(10, 20, 1);
  std::vector<std::int16_t> a(10), b(10);
  svc::get_image(10, 20, 18, 21, a);
  svc::get_image(18, 21, 10, 20, b);
  EXPECT_EQ(a, b);
}

TEST_F(ImageTransfer, PaddingBitsAreZeroOnGet) {
  fill_page(15);
  std::vector<std::int16_t> array(2 + 4);  // 9 x 1: four slices of two bytes
  svc::get_image(0, 0, 8, 0, array);
  // The first eight pixels give 0xFF in the low byte and the ninth gives bit 7 of the high byte;
  // its other seven bits are padding. Without the cast the element would be negative and never
  // equal 0x80FF.
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(static_cast<std::uint16_t>(array[2 + plane]), 0x80FF) << plane;
}

TEST_F(ImageTransfer, PaddingBitsAreIgnoredOnPut) {
  fill_page(2);
  // All bits are set, also the seven padding bits of each slice; if they were drawn, pixel 109
  // would turn 15.
  std::vector<std::int16_t> array = {9, 1, word(0xFF, 0xFF), word(0xFF, 0xFF), word(0xFF, 0xFF), word(0xFF, 0xFF)};
  svc::put_image(100, 50, array, svc::image_replace);
  for (int x = 100; x < 109; ++x) EXPECT_EQ(pixel(x, 50), 15) << x;
  EXPECT_EQ(pixel(109, 50), 2);
  EXPECT_EQ(pixel(99, 50), 2);
  EXPECT_EQ(pixel(100, 51), 2);
}

struct RoundTrip {
  const char* name;
  int x, y, width, height;
};

class ImageRoundTrip : public GraphicsScreen, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ImageRoundTrip, PutBackInReplaceModeRestoresThePixels) {
  const RoundTrip& c = GetParam();
  // The seed comes from the size, so each case gets the same picture in every run.
  std::mt19937 random(static_cast<unsigned>(c.width * 1000 + c.height));
  std::uniform_int_distribution<int> colour(0, 15);
  auto& page = svc::display().pages[0];
  for (auto& p : page) p = static_cast<std::uint8_t>(colour(random));
  const svc::Page original = page;

  std::size_t bytes = formats::image_array_bytes(static_cast<std::size_t>(c.width), static_cast<std::size_t>(c.height));
  // Exactly as many elements as the image needs, so this also shows that get_image asks for no
  // more.
  std::vector<std::int16_t> array(bytes / 2);
  svc::get_image(c.x, c.y, c.x + c.width - 1, c.y + c.height - 1, array);
  EXPECT_EQ(array[0], c.width);
  EXPECT_EQ(array[1], c.height);

  // The page is cleared so that the pixels can only come back from the array, and anything drawn
  // outside the rectangle is non-zero noise.
  fill_page(0);
  svc::put_image(c.x, c.y, array, svc::image_replace);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
      ASSERT_EQ(pixel(x, y), inside ? original[static_cast<std::size_t>(y * 320 + x)] : 0) << x << "," << y;
    }
}

// Several places end flush with the screen: 311 + 9 = 320 columns, 140 + 60 = 200 rows and 191 + 9
// = 200 rows.
INSTANTIATE_TEST_SUITE_P(Widths, ImageRoundTrip,
                         ::testing::Values(RoundTrip{"width 1", 5, 7, 1, 3}, RoundTrip{"width 9", 311, 0, 9, 4},
                                           RoundTrip{"width 320 strip", 0, 140, 320, 60},
                                           RoundTrip{"whole screen", 0, 0, 320, 200},
                                           RoundTrip{"odd place", 13, 191, 17, 9}),
                         [](const auto& info) { return case_name(info.param.name); });

TEST_F(ImageTransfer, WholeScreenTakes32004Bytes) {
  // 4 bytes for the size and 200 rows * 4 planes * 40 bytes make 32004 bytes, or 16002 elements.
  std::vector<std::int16_t> array(16002);
  svc::get_image(0, 0, 319, 199, array);
  std::vector<std::int16_t> short_by_one(16001);
  EXPECT_THROW(svc::get_image(0, 0, 319, 199, short_by_one), svc::FatalError);
}

struct ModeCase {
  const char* name;
  int mode;
  std::uint8_t screen, image, expected;
};

class PutModes : public GraphicsScreen, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PutModes, CombineEachPlane) {
  const ModeCase& c = GetParam();
  // The page first serves as the source of the image and is then repainted as the background that
  // the image is combined with.
  fill_page(c.image);
  std::vector<std::int16_t> array(formats::image_array_bytes(9, 2) / 2);
  svc::get_image(0, 0, 8, 1, array);
  fill_page(c.screen);
  svc::put_image(50, 60, array, c.mode);
  for (int y = 60; y < 62; ++y)
    for (int x = 50; x < 59; ++x) ASSERT_EQ(pixel(x, y), c.expected) << x << "," << y;
  EXPECT_EQ(pixel(59, 60), c.screen);
  EXPECT_EQ(pixel(50, 62), c.screen);
}

// A colour's four bits are its planes, so the expected values are plain bit operations. The
// inverted mode ignores the screen: 0b0110 becomes 0b1001, which is 9, and 0 becomes 15.
INSTANTIATE_TEST_SUITE_P(Modes, PutModes,
                         ::testing::Values(ModeCase{"or", svc::image_or, 0b1010, 0b0110, 0b1110},
                                           ModeCase{"and", svc::image_and, 0b1010, 0b0110, 0b0010},
                                           ModeCase{"inverted replace", svc::image_inverted, 0b1010, 0b0110, 9},
                                           ModeCase{"inverted replace of 0", svc::image_inverted, 3, 0, 15},
                                           ModeCase{"replace", svc::image_replace, 0b1010, 0b0110, 0b0110},
                                           ModeCase{"xor", svc::image_xor, 0b1010, 0b0110, 0b1100},
                                           ModeCase{"xor with itself", svc::image_xor, 7, 7, 0}),
                         [](const auto& info) { return case_name(info.param.name); });

struct PutRefusal {
  const char* name;
  double x, y;
  std::vector<std::int16_t> array;
  double mode;
};

class PutImageRefuses : public GraphicsScreen, public ::testing::WithParamInterface<PutRefusal> {};

TEST_P(PutImageRefuses, WithIllegalCallAndDrawsNothing) {
  const PutRefusal& c = GetParam();
  EXPECT_EQ(unit_test::failure_of([&] { svc::put_image(c.x, c.y, c.array, c.mode); }), svc::message::illegal_call);
  EXPECT_EQ(lit_area().count, 0);
}

// With -1 in every element all plane bits are set, so each pixel has colour 15; the first two
// elements are then overwritten with the size.
std::vector<std::int16_t> white(int width, int height) {
  std::vector<std::int16_t> a(formats::image_array_bytes(static_cast<std::size_t>(width), static_cast<std::size_t>(height)) / 2, -1);
  a[0] = static_cast<std::int16_t>(width);
  a[1] = static_cast<std::int16_t>(height);
  return a;
}

// Takes a copy and drops its last element, while the size words still claim the full image.
std::vector<std::int16_t> truncated(std::vector<std::int16_t> a) {
  a.pop_back();
  return a;
}

// The places miss the screen by a single pixel: 312 + 9 = 321 columns, 199 + 2 = 201 rows, or a
// start at -1. The truncated array lacks one element of 16002.
INSTANTIATE_TEST_SUITE_P(
    Cases, PutImageRefuses,
    ::testing::Values(PutRefusal{"past the right edge", 312, 0, white(9, 1), 3},
                      PutRefusal{"past the bottom", 0, 199, white(9, 2), 3},
                      PutRefusal{"left of the screen", -1, 0, white(9, 1), 3},
                      PutRefusal{"above the screen", 0, -1, white(9, 1), 3},
                      PutRefusal{"image larger than the array", 0, 0, truncated(white(320, 200)), 3},
                      PutRefusal{"size words claim more than the array", 0, 0, {320, 200, -1, -1, -1, -1}, 3},
                      PutRefusal{"no size words", 0, 0, {9}, 3},
                      PutRefusal{"mode 5", 0, 0, white(9, 1), 5},
                      PutRefusal{"mode -1", 0, 0, white(9, 1), -1}),
    [](const auto& info) { return case_name(info.param.name); });

// 311 + 9 = 320 and 198 + 2 = 200 touch both limits exactly; all 9 * 2 = 18 pixels are lit.
TEST_F(ImageTransfer, PutAtTheLastPlaceThatFits) {
  svc::put_image(311, 198, white(9, 2), svc::image_replace);
  EXPECT_EQ(pixel(319, 199), 15);
  EXPECT_EQ(lit_area().count, 18);
}

TEST_F(ImageTransfer, GetImageRefusesRectanglesOffTheScreenAndSmallArrays) {
  // More than the 16002 elements of a whole screen, so a refusal can only come from the rectangle.
  std::vector<std::int16_t> big(20000, 7);
  EXPECT_THROW(svc::get_image(0, 140, 320, 199, big), svc::FatalError);
  EXPECT_THROW(svc::get_image(-1, 0, 5, 5, big), svc::FatalError);
  EXPECT_THROW(svc::get_image(0, 190, 10, 200, big), svc::FatalError);
  // One element less than the ten that 9 x 2 pixels need.
  std::vector<std::int16_t> small(formats::image_array_bytes(9, 2) / 2 - 1, 7);
  EXPECT_THROW(svc::get_image(0, 0, 8, 1, small), svc::FatalError);
  for (auto e : small) EXPECT_EQ(e, 7);  // nothing written
  EXPECT_EQ(big[0], 7);
}

TEST_F(ImageTransfer, PutLeavesThePageOutsideAlone) {
  fill_page(5);
  auto array = white(16, 16);
  svc::put_image(100, 100, array, svc::image_and);  // AND with 15 changes nothing
  // Counts over the whole page, so it covers the pixels under the image as well as those around
  // it.
  EXPECT_EQ(lit_area([](int p) { return p != 5; }).count, 0);
}

}  // namespace
