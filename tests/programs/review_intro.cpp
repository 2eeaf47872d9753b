// The introduction run in the real menu program against the installed texts
// and against small background pictures: the titles of the installed texts
// stay inside their boxes and their lines inside the window, long lines wrap,
// and the map fills and reveals behave as the picture makes them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/image_array.h"
#include "hosts/interface/host.h"
#include "hosts/null/null_host.h"
#include "menu/intro_tables.h"
#include "menu_fixture.h"
#include "services/screen.h"

namespace menu_test {
namespace {

constexpr int screen_width = 320, screen_height = 200;

// A fresh start: the title stands 7 s, the labels are revealed in 2 s, the
// melody holds the program about 14.8 s, then the first pause lasts 3 s and
// screen 1 is revealed in 2 s; its pause lasts from about 28.9 s to 31.9 s.
constexpr double after_first_reveal = 12.0;
constexpr double in_second_pause = 30.4;

// --- The installed texts -------------------------------------------------

// The items of an installed text file (code page 437, one item a line here:
// the title unquoted, every other line quoted), as UTF-8.
std::vector<std::string> items_of(const std::string& bytes) {
  std::vector<std::string> items;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    items.push_back(svc::cp437_to_utf8(line));
  }
  return items;
}

// Columns 1 to 5 of a window row in a text grid: the frame, no characters.
const std::string frame_cells = "\u2592\u2592\u2592\u2592\u2592";

std::string time_of_step(int step) { return std::to_string((step - 1) * intro_step_seconds + 1.0); }

using ReviewIntro = MenuRun;

TEST_F(ReviewIntro, InstalledTitlesStayInsideTheirBoxAndLinesInsideTheWindow) {
  // Each installed text is shown as the first text of the demonstration.
  const std::vector<std::string> names = {"SINN.TXT", "STARTMEN.TXT", "SPIEL.TXT", "TEXTBET.TXT"};
  std::vector<std::string> files;
  for (const auto& name : names) files.push_back(read_bytes(folder / name));
  for (std::size_t f = 0; f < names.size(); ++f) {
    SCOPED_TRACE(names[f]);
    const std::vector<std::string> items = items_of(files[f]);
    const int n = static_cast<int>(items.size());
    ASSERT_GE(n, 17);
    write_bytes(folder / "SINN.TXT", files[f]);
    write_common("EST", 0, 0, 0);
    // Steps 1 and 16 and the last one show every item at least once.
    const std::vector<int> steps = {1, 16, n - 1};
    std::vector<std::string> script = {"0.5 snap @title.png"};
    for (int s : steps) script.push_back(time_of_step(s) + " text @step" + std::to_string(s) + ".txt");
    script.push_back(time_of_step(n - 1) + " quit");
    const Result r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    // The box's outline on its top row gives its left and right edge; no
    // pixel of the title (light cyan) lies on or beyond them.
    const Picture p = read_png(out("title.png"));
    int x1 = screen_width, x2 = -1;
    for (int x = 0; x < screen_width; ++x)
      if (p.at(x, 14) == 13) {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
      }
    ASSERT_LT(x1, x2);
    int title_pixels = 0;
    for (int y = 16; y < 24; ++y)
      for (int x = 0; x < screen_width; ++x)
        if (p.at(x, y) == 11) {
          ++title_pixels;
          EXPECT_TRUE(x > x1 && x < x2) << "title pixel at x " << x << " outside the box " << x1 << ".." << x2;
        }
    EXPECT_GT(title_pixels, 0);

    // Every window row holds its item from column 6 and the frame left of it
    // (cells of plain pixels show as shading), so no line ran over into the
    // next row.
    for (int s : steps) {
      SCOPED_TRACE("step " + std::to_string(s));
      const auto grid = read_lines(out("step" + std::to_string(s) + ".txt"));
      for (int k = 0; k < 15 && s + k <= n; ++k) {
        const std::string row = grid_row(grid, 6 + k);
        EXPECT_TRUE(from_column(row, 6).starts_with(items[static_cast<std::size_t>(s + k - 1)])) << "row " << 6 + k << ": " << row;
        EXPECT_TRUE(row.starts_with(frame_cells)) << "row " << 6 + k << ": " << row;
      }
    }
  }
}

TEST_F(ReviewIntro, ALineLongerThanTheWindowGoesOnFromColumnOneOfTheNextRow) {
  struct Case {
    int length;
    int rows;  // rows the long line takes from column 1
  };
  const Case cases[] = {{35, 0}, {36, 1}, {40, 1}, {45, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("line of " + std::to_string(c.length));
    std::string line;
    for (int i = 0; i < c.length; ++i) line += static_cast<char>('a' + i % 26);
    write_common("EST", 0, 0, 0);
    write_bytes(folder / "SINN.TXT", "Umbruch\r\n" + line + "\r\ndanach\r\n");
    const Result r = run({"0.5 text @window.txt", "1 quit"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("window.txt"));
    EXPECT_TRUE(from_column(grid_row(grid, 6), 6).starts_with("Umbruch"));
    if (c.rows == 0) {
      // It fills columns 6 to 40 exactly and the next item follows in row 8.
      EXPECT_TRUE(from_column(grid_row(grid, 7), 6).starts_with(line)) << grid_row(grid, 7);
      EXPECT_TRUE(from_column(grid_row(grid, 8), 6).starts_with("danach")) << grid_row(grid, 8);
      continue;
    }
    // Row 7 keeps only the frame; the line stands from column 1 of row 8 on,
    // 40 characters a row, and every later window row is one further down.
    EXPECT_TRUE(grid_row(grid, 7).starts_with(frame_cells)) << grid_row(grid, 7);
    EXPECT_EQ(from_column(grid_row(grid, 7), 6).substr(0, 30).find_first_not_of(' '), std::string::npos) << grid_row(grid, 7);
    for (int k = 0; k < c.rows; ++k)
      EXPECT_TRUE(grid_row(grid, 8 + k).starts_with(line.substr(static_cast<std::size_t>(40 * k), 40))) << grid_row(grid, 8 + k);
    EXPECT_TRUE(from_column(grid_row(grid, 8 + c.rows), 6).starts_with("danach")) << grid_row(grid, 8 + c.rows);
  }
}

// --- Background pictures -------------------------------------------------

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

TEST_F(ReviewIntro, ThePictureIsPaintedFromTheSeedsWithADarkGreyMargin) {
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

TEST_F(ReviewIntro, BadBackgroundPicturesAreFatal) {
  Canvas too_wide(321, 10, blue);
  std::string wrong_marker = three_countries(160, 160).file();
  wrong_marker[0] = '\xFE';
  const std::string truncated = three_countries(160, 160).file().substr(0, 1000);
  struct Case {
    const char* what;
    bool missing;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"missing", true, "", "Datei nicht gefunden"},
      {"wrong marker", false, wrong_marker, "Dateizugriffsmodus falsch"},
      {"shorter than its header says", false, truncated, "Dateizugriffsmodus falsch"},
      {"wider than the screen", false, too_wide.file(), "Funktionsaufruf unzul\u00e4ssig"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.missing) {
      fs::remove(folder / "START.BGR");
    } else {
      write_bytes(folder / "START.BGR", c.bytes);
    }
    const Result r = run({"9 text @report.txt", "10 key Enter", "11 key Enter", "12 key Enter"});
    EXPECT_EQ(r.exit_code, 255) << r.err;
    EXPECT_TRUE(any_line_contains(read_lines(out("report.txt")), c.message)) << c.message;
  }
}

// The lit pixels of "Estland" as the labels print it (row 6, column 8).
std::vector<std::pair<int, int>> estland_pixels() {
  svc::host::use_null_host();
  svc::set_graphics_mode();
  svc::set_pages(1, 0);
  svc::clear_screen();
  svc::locate(6, 8);
  svc::print_text("Estland", svc::newline);
  std::vector<std::pair<int, int>> lit;
  for (int y = 40; y < 48; ++y)
    for (int x = 56; x < 112; ++x)
      if (svc::get_pixel(x, y) != 0) lit.emplace_back(x, y);
  return lit;
}

TEST_F(ReviewIntro, LettersOffTheCountriesStayBlackAndLettersOnAnOutlineOpenIt) {
  const auto lit = estland_pixels();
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

// --- Order of the passes ---------------------------------------------------

// The lit pixels of one text of a credits screen, printed as the program does.
std::vector<std::pair<int, int>> lit_pixels_of(std::size_t screen, std::string_view text) {
  svc::host::use_null_host();
  svc::set_graphics_mode();
  svc::set_pages(1, 0);
  svc::clear_screen();
  std::vector<std::pair<int, int>> lit;
  for (int i = 0; i < menu::credits_screens[screen].text_count; ++i) {
    const auto& t = menu::credits_screens[screen].texts[static_cast<std::size_t>(i)];
    if (t.text != text) continue;
    svc::locate(t.row, t.column);
    svc::print_text(t.text, svc::newline);
    const int y0 = 8 * (t.row - 1), x0 = 8 * (t.column - 1);
    for (int y = y0; y < y0 + 8; ++y)
      for (int x = x0; x < x0 + 8 * static_cast<int>(t.text.size()); ++x)
        if (svc::get_pixel(x, y) != 0) lit.emplace_back(x, y);
  }
  return lit;
}

TEST_F(ReviewIntro, ScreenEightRevealsHalvikBeforePastor) {
  // Passes 1, 3, 2 shifted by one, 3: "In den" first, then "Halvik", then
  // "Pastor" one pixel to the right. Snapshots every 1/20 s from the pause of
  // screen 7 (a fresh start without keys: about 58.3 s to 61.3 s) to that of
  // screen 8.
  struct Word {
    std::string_view text;
    int shift;
    std::vector<std::pair<int, int>> pixels;
    int first_shown = -1;  // the snapshot in which most of it is black
  };
  std::vector<Word> words = {{"In den", 0, {}}, {"Halvik", 0, {}}, {"Pastor", 1, {}}};
  for (auto& w : words) w.pixels = lit_pixels_of(8, w.text);
  std::vector<std::string> script;
  const int snapshots = 140;
  for (int k = 0; k < snapshots; ++k) script.push_back(std::to_string(59.0 + k * 0.05) + " snap @o" + std::to_string(k) + ".png");
  script.push_back(std::to_string(59.0 + snapshots * 0.05) + " quit");
  const Result r = run(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Only the pixels that screen 7's letters leave coloured ("Halvik" shares
  // cells with "Bertholdo") tell when a word appears.
  const Picture before = read_png(out("o0.png"));
  for (auto& w : words) std::erase_if(w.pixels, [&](const auto& px) { return before.at(px.first + w.shift, px.second) == 0; });
  for (int k = 1; k < snapshots; ++k) {
    const Picture p = read_png(out("o" + std::to_string(k) + ".png"));
    for (auto& w : words) {
      ASSERT_FALSE(w.pixels.empty()) << w.text;
      std::size_t black = 0;
      for (const auto& [x, y] : w.pixels) black += p.at(x + w.shift, y) == 0;
      if (w.first_shown < 0 && 2 * black > w.pixels.size()) w.first_shown = k;
    }
  }
  for (const auto& w : words) EXPECT_GT(w.first_shown, 0) << w.text;
  EXPECT_LT(words[0].first_shown, words[1].first_shown);
  EXPECT_LT(words[1].first_shown, words[2].first_shown);
}

}  // namespace
}  // namespace menu_test
