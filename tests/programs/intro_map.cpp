// The map introduction of a fresh start against small background pictures
// (START.BGR), run in the real menu program: the map is painted from the
// seeds with a dark grey margin, the labels' letters off the countries stay
// black and letters on an outline open it, and a bad picture is fatal.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "formats/image_array.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

// A fresh start: the title stands 7 s, the labels are revealed in 2 s, the
// melody holds the program about 14.8 s, then the first pause lasts 3 s and
// screen 1 is revealed in 2 s; its pause lasts from about 28.9 s to 31.9 s.
constexpr double after_first_reveal = 12.0;
constexpr double in_second_pause = 30.4;

using IntroMap = MenuRun;

// A picture of the four-plane mode, drawn with boxes, for START.BGR.
struct Canvas {
  int width, height;
  std::vector<std::uint8_t> pixels;

  Canvas(int w, int h, std::uint8_t colour) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), colour) {}
  void set(int x, int y, std::uint8_t colour) { pixels[static_cast<std::size_t>(y * width + x)] = colour; }
  void outline(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    for (int x = x1; x <= x2; ++x) set(x, y1, colour), set(x, y2, colour);
    for (int y = y1; y <= y2; ++y) set(x1, y, colour), set(x2, y, colour);
  }
  // The file: the 7-byte header and the image array's bytes.
  std::string file() const {
    const std::size_t bytes = formats::image_array_bytes(static_cast<std::size_t>(width), static_cast<std::size_t>(height));
    std::vector<std::int16_t> array(formats::elements_for_bytes(bytes));
    formats::set_image_size(array, {static_cast<std::size_t>(width), static_cast<std::size_t>(height)});
    for (int y = 0; y < height; ++y)
      formats::pack_row(std::span(pixels).subspan(static_cast<std::size_t>(y * width), static_cast<std::size_t>(width)),
                        static_cast<std::size_t>(y), array);
    formats::ImageFileHeader header;
    header.length = static_cast<std::uint16_t>(bytes);
    const auto head = formats::encode_image_file_header(header);
    std::vector<std::uint8_t> data(bytes);
    formats::read_array_bytes(array, 0, data);
    return std::string(head.begin(), head.end()) + std::string(data.begin(), data.end());
  }
};

constexpr std::uint8_t white = 15, blue = 1;

// Blue land with three closed white boxes around the seeds: the first five
// (Estonia) in one box, Latvia's and Lithuania's in a box each. The boxes
// keep clear of the labels' letters except where a case says otherwise.
Canvas three_countries(int width, int height, int estonia_right = 70) {
  Canvas c(width, height, blue);
  c.outline(20, 25, estonia_right, 60, white);
  c.outline(20, 90, 60, 110, white);
  c.outline(10, 118, 106, 148, white);
  return c;
}

TEST_F(IntroMap, ThePictureIsPaintedFromTheSeedsWithADarkGreyMargin) {
  struct Pixel {
    int x, y, colour;
  };
  struct Case {
    const char* what;
    Canvas picture;
    std::vector<Pixel> expected;
  };
  Canvas seed_on_white = three_countries(160, 160);
  seed_on_white.set(50, 130, white);
  Canvas open_latvia = three_countries(160, 160);
  for (int y = 95; y <= 97; ++y) open_latvia.set(60, y, blue);
  const Case cases[] = {
      {"a smaller picture",
       three_countries(160, 160),
       {{25, 30, 9}, {25, 95, 10}, {25, 140, 13}, {100, 100, blue}, {159, 159, blue}, {160, 100, 8}, {100, 160, 8},
        {319, 199, 8}}},
      // Lithuania's seed on a white pixel: its box stays as the picture has it.
      {"a seed on white", seed_on_white, {{25, 95, 10}, {25, 140, blue}, {50, 130, white}, {160, 100, 8}}},
      // A gap in Latvia's box: its fill runs over the land and the margin.
      {"an open region",
       open_latvia,
       {{25, 30, 9}, {25, 95, 10}, {25, 140, 13}, {100, 100, 10}, {160, 100, 10}, {319, 199, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes(folder / "START.BGR", c.picture.file());
    const Result r = run({std::to_string(after_first_reveal) + " snap @map.png", std::to_string(after_first_reveal) + " quit"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Picture p = read_png(out("map.png"));
    for (const Pixel& px : c.expected) EXPECT_EQ(p.at(px.x, px.y), px.colour) << "at " << px.x << "," << px.y;
  }
}

TEST_F(IntroMap, BadBackgroundPicturesAreFatal) {
  Canvas too_wide(321, 10, blue);
  std::string wrong_marker = three_countries(160, 160).file();
  wrong_marker[0] = '\xFE';
  const std::string truncated = three_countries(160, 160).file().substr(0, 1000);
  const BadFile cases[] = {
      {"missing", true, "", "Datei nicht gefunden"},
      {"wrong marker", false, wrong_marker, "Dateizugriffsmodus falsch"},
      {"shorter than its header says", false, truncated, "Dateizugriffsmodus falsch"},
      {"wider than the screen", false, too_wide.file(), "Funktionsaufruf unzul\u00e4ssig"},
  };
  for (const BadFile& c : cases) expect_fatal_report("START.BGR", c, 9);
}

TEST_F(IntroMap, LettersOffTheCountriesStayBlackAndLettersOnAnOutlineOpenIt) {
  // "Estland" as the labels print it.
  const auto lit = printed_pixels(6, 8, "Estland");
  ASSERT_FALSE(lit.empty());
  // Right edges for Estonia's box, right of its seed at x 60: one that no
  // letter pixel falls on, and one that a letter pixel opens.
  int clear_edge = -1, struck_edge = -1;
  for (int x = 61; x < 72; ++x) {
    bool struck = false;
    for (const auto& [px, py] : lit) struck = struck || px == x;
    if (struck && struck_edge < 0) struck_edge = x;
    if (!struck && clear_edge < 0) clear_edge = x;
  }
  ASSERT_GT(clear_edge, 0);
  ASSERT_GT(struck_edge, 0);

  struct Case {
    const char* what;
    int edge;
    int land_after_repaint;  // a pixel of the land far from every box
  };
  const Case cases[] = {{"closed outline", clear_edge, blue}, {"outline struck by a letter", struck_edge, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes(folder / "START.BGR", three_countries(screen_width, screen_height, c.edge).file());
    const Result r = run({std::to_string(in_second_pause) + " snap @second.png", std::to_string(in_second_pause) + " quit"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Picture p = read_png(out("second.png"));
    // The black fill and the repaint of the wipe stay in the closed box, or
    // run out through the opened outline over the whole land.
    EXPECT_EQ(p.at(200, 20), c.land_after_repaint);
    // Letters of "Estland" right of screen 1's "Von" (x 80 on) lay on the land:
    // the wipe repaints only the countries, so they are still black.
    if (c.land_after_repaint == blue) {
      int checked = 0;
      for (const auto& [px, py] : lit)
        if (px >= 80) {
          ++checked;
          EXPECT_EQ(p.at(px, py), 0) << px << "," << py;
        }
      EXPECT_GT(checked, 0);
    }
  }
}

}  // namespace
}  // namespace menu_test
