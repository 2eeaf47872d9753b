// The character grid of the visible screen as UTF-8 lines. In graphics mode
// each 8x8 cell is recognised by its pattern of lit pixels: print_text paints
// the glyph in the text colour on colour 0, so "lit" is "not colour 0".
#include <string>
#include <unordered_map>
#include <utility>

#include "services/base/cp437.h"
#include "services/screen/display.h"

namespace svc {

namespace {

constexpr std::string_view unrecognised = "\u2592";

std::uint64_t glyph_pattern(int character) {
  std::uint64_t pattern = 0;
  for (int gy = 0; gy < 8; ++gy) pattern = (pattern << 8) | font8x8[character * 8 + gy];
  return pattern;
}

// Pattern -> character; where glyphs look alike the printable one wins.
const std::unordered_map<std::uint64_t, std::uint8_t>& glyphs_by_pattern() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<std::uint64_t, std::uint8_t>();
    for (int c = 32; c < 256; ++c) t->emplace(glyph_pattern(c), static_cast<std::uint8_t>(c));
    for (int c = 1; c < 32; ++c) t->emplace(glyph_pattern(c), static_cast<std::uint8_t>(c));
    return t;
  }();
  return *table;
}

// With graphic controls NUL shows as a blank, as on the screen.
std::string character_utf8(std::uint8_t character) {
  char byte = static_cast<char>(character);
  return cp437_to_utf8(std::string_view(&byte, 1), true);
}

void drop_trailing_blanks(std::string& line) {
  line.erase(line.find_last_not_of(' ') + 1);
}

std::string graphics_cell(const Page& page, int row, int column) {
  std::uint64_t pattern = 0;
  for (int gy = 0; gy < 8; ++gy) {
    const std::uint8_t* pixels = &page[static_cast<std::size_t>((row * 8 + gy) * screen_width + column * 8)];
    std::uint8_t bits = 0;
    for (int gx = 0; gx < 8; ++gx)
      if (pixels[gx] != 0) bits = static_cast<std::uint8_t>(bits | (0x80 >> gx));
    pattern = (pattern << 8) | bits;
  }
  if (pattern == 0) return " ";
  const auto& table = glyphs_by_pattern();
  auto found = table.find(pattern);
  return found == table.end() ? std::string(unrecognised) : character_utf8(found->second);
}

}  // namespace

std::vector<std::string> visible_text_grid() {
  const Display& d = display();
  std::vector<std::string> lines;
  if (d.graphics) {
    const Page& page = d.pages[static_cast<std::size_t>(d.visible_page)];
    for (int row = 0; row < graphics_rows; ++row) {
      std::string line;
      for (int column = 0; column < graphics_columns; ++column) line += graphics_cell(page, row, column);
      drop_trailing_blanks(line);
      lines.push_back(std::move(line));
    }
  } else {
    for (int row = 0; row < text_rows; ++row) {
      std::string line;
      for (int column = 0; column < text_columns; ++column)
        line += character_utf8(d.text_screen[static_cast<std::size_t>(row * text_columns + column)].character);
      drop_trailing_blanks(line);
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace svc
