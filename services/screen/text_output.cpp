// print_text: characters into the 8x8 cells of the graphics text grid, or
// into the 80x25 text screen, which is also echoed to standard output because
// that screen is the terminal the program was started from.
#include <algorithm>
#include <cstring>
#include <string>

#include "services/base/cp437.h"
#include "services/base/terminal_echo.h"
#include "services/screen.h"
#include "services/screen/display.h"
#include "services/screen/screen_internal.h"

namespace svc {

using namespace screen_detail;

namespace {

void scroll_up(Display& d) {
  if (d.graphics) {
    Page& page = active_page(d);
    constexpr std::size_t row_bytes = static_cast<std::size_t>(screen_width) * 8;
    std::memmove(page.data(), page.data() + row_bytes, page.size() - row_bytes);
    std::memset(page.data() + page.size() - row_bytes, 0, row_bytes);
  } else {
    auto& cells = d.text_screen;
    std::copy(cells.begin() + text_columns, cells.end(), cells.begin());
    std::fill(cells.end() - text_columns, cells.end(), TextCell{});
  }
}

// Column 1 of the next row, scrolling when that row would be below row 25.
void next_row(Display& d) {
  d.wrap_pending = false;
  d.cursor_column = 1;
  if (d.cursor_row < graphics_rows)
    ++d.cursor_row;
  else
    scroll_up(d);
  if (!d.graphics) echo_line_end_to_terminal();
}

void write_cell(Display& d, std::uint8_t character) {
  int row = d.cursor_row - 1;
  int column = d.cursor_column - 1;
  if (d.graphics) {
    Page& page = active_page(d);
    const std::uint8_t* glyph = &font8x8[character * 8];
    auto colour = static_cast<std::uint8_t>(d.text_colour);
    for (int gy = 0; gy < 8; ++gy) {
      std::uint8_t* line = &page[static_cast<std::size_t>((row * 8 + gy) * screen_width + column * 8)];
      for (int gx = 0; gx < 8; ++gx) line[gx] = (glyph[gy] & (0x80 >> gx)) ? colour : 0;
    }
  } else {
    d.text_screen[static_cast<std::size_t>(row * text_columns + column)] =
        TextCell{character, static_cast<std::uint8_t>(d.text_colour)};
    char byte = static_cast<char>(character);
    echo_to_terminal(cp437_to_utf8(std::string_view(&byte, 1), true));
  }
}

void put_character(Display& d, std::uint8_t character) {
  if (d.wrap_pending) next_row(d);
  write_cell(d, character);
  if (d.cursor_column < grid_columns(d))
    ++d.cursor_column;
  else
    d.wrap_pending = true;  // stays in the last column until something follows
}

}  // namespace

void print_text(std::string_view text, LineEnd end) {
  Display& d = display();
  if (!text.empty()) {
    long room = d.wrap_pending ? 0 : grid_columns(d) - d.cursor_column + 1;
    if (static_cast<long>(text.size()) > room && d.cursor_column != 1) next_row(d);
    for (char c : text) put_character(d, static_cast<std::uint8_t>(c));
  }
  if (end == newline) next_row(d);
  changed_all(d);  // the rows may have scrolled
}

}  // namespace svc
