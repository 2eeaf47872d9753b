// Leaving the viewer: Esc back to the menu program, Enter on an Enter line on
// to the game with the screen strip in ZEIT.TMP; COMMON.TMP as it was read.
#include <cstdint>
#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class ViewerLeave : public ViewerRun {};

constexpr std::size_t strip_file_size = 19657;
constexpr std::size_t strip_image_bytes = 4 + 60 * 4 * 40;

unsigned byte_at(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
unsigned word_at(const std::string& bytes, std::size_t at) { return byte_at(bytes, at) | byte_at(bytes, at + 1) << 8; }

// ZEIT.TMP: the header, the image array of the strip (0,140)-(319,199) equal
// to those rows of the screen, and zeros after it.
void expect_strip_of(const std::string& file, const Picture& screen) {
  ASSERT_EQ(file.size(), strip_file_size);
  EXPECT_EQ(byte_at(file, 0), 0xFDu);
  EXPECT_EQ(word_at(file, 5), 19650u);
  const std::string data = file.substr(7);
  EXPECT_EQ(word_at(data, 0), 320u);
  EXPECT_EQ(word_at(data, 2), 60u);
  int differing = 0;
  for (int row = 0; row < 60; ++row)
    for (int x = 0; x < 320; ++x) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        const std::size_t at = 4 + static_cast<std::size_t>(row * 160 + plane * 40 + x / 8);
        if (byte_at(data, at) & (0x80u >> (x % 8))) colour |= 1 << plane;
      }
      if (colour != screen.at(x, 140 + row)) ++differing;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(data.find_first_not_of('\0', strip_image_bytes), std::string::npos);
}

TEST_F(ViewerLeave, EscWritesTheHandOverFileBackAndStartsTheMenu) {
  struct Case {
    const char* name;
    std::string common;    // as the viewer finds it
    std::string expected;  // as it is left behind
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {"from the text", common_bytes("EST", 1, 1, 1), common_bytes("EST", 1, 1, 1), {"Down", "Esc"}},
      {"from the help", common_bytes("LIT", 2, 0, 1), common_bytes("LIT", 2, 0, 1), {"F1", "Down", "Esc"}},
      {"after printing", common_bytes("LET", 1, 2, 2), common_bytes("LET", 1, 2, 2), {"F3", "Esc"}},
      // Read as items, written back in the number form.
      {"another number form", "LET\r\n1\r\n  2\r\n1", common_bytes("LET", 1, 2, 1), {"Esc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(folder / "COMMON.TMP", c.common);
    KeyScript script;
    for (const char* key : c.keys) script.key(key);
    script.wait(2);
    const Result r = run(script.text("menu.txt").quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), c.expected);
    EXPECT_FALSE(fs::exists(folder / "ZEIT.TMP"));
    // The menu program runs in the viewer's place: its screen, not the key bar.
    const auto grid = read_lines(out("menu.txt"));
    ASSERT_FALSE(grid.empty());
    EXPECT_NE(cells(grid, 8, 32, 8), "Scrollen");
  }
}

TEST_F(ViewerLeave, EnterOnTheEnterLineSavesTheStripAndStartsTheGame) {
  write_common("EST", 1, 1, 1);
  write_chapter("EST1.TXT", 20);
  const Result r = run(KeyScript().key("Down", 20).snap("before.png").text("before.txt").key("Enter").text("game.txt").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The viewer's own Enter line shares the last line's label and time.
  EXPECT_EQ(cells(read_lines(out("before.txt")), 25, 1, 8), "Label 20");
  expect_strip_of(read_bytes(folder / "ZEIT.TMP"), read_png(out("before.png")));
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
  EXPECT_EQ(cells(read_lines(out("game.txt")), 1, 2, 18), "Zeitreise: Estland");
}

// In the help, Enter goes by the chapter line of the same number; the strip
// shows the chapter line that was current when the help was opened.
TEST_F(ViewerLeave, EnterInTheHelpOnTheEnterLinesNumber) {
  write_common("LIT", 1, 1, 1);
  write_chapter("LIT1.TXT", 3);  // line 4 is the Enter line
  const Result r = run(KeyScript().key("Down", 2).key("F1").key("Down", 2).key("Enter").snap("still.png").key("Down").snap("before.png").key("Enter").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Enter on help line 3 did nothing.
  EXPECT_TRUE(fs::exists(out("still.png")));
  const Picture before = read_png(out("before.png"));
  ASSERT_EQ(time_bar_row(before), time_bar_to(30));
  expect_strip_of(read_bytes(folder / "ZEIT.TMP"), before);
}

// Before a key has moved the current line, the strip holds the ruler only.
TEST_F(ViewerLeave, AnEnterLineAsTheFirstLine) {
  write_common("LET", 1, 2, 1);
  write_chapter("LET1.TXT", 2, {1});
  write_chapter("LET2.TXT", 1, {}, 3);
  const Result r = run(KeyScript().snap("first.png").key("Enter").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Picture first = read_png(out("first.png"));
  for (int x = 0; x < 320; ++x) {
    EXPECT_EQ(first.at(x, 165), 0);
    EXPECT_EQ(first.at(x, 195), 0);
  }
  expect_strip_of(read_bytes(folder / "ZEIT.TMP"), first);
}

}  // namespace
}  // namespace viewer_test
