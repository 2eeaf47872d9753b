// The display adapter's state and the operations that switch modes, pages,
// the cursor and the text colour.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "services/screen.h"
#include "services/screen/display.h"
#include "services/screen/screen_internal.h"

namespace svc {

using namespace screen_detail;

namespace {

void clear_text_screen(Display& d) { d.text_screen.fill(TextCell{}); }

void start_up_state(Display& d);

// Half a megabyte, kept off the stack and never freed. Zeroed by calloc, the
// system's own zero pages stand for the black pages: a page never drawn on
// is never written, not even cleared, and takes no memory. (Display is an
// aggregate, so the zeroed memory holds one, all members zero.)
Display& the_display() {
  static Display* d = [] {
    void* memory = std::calloc(1, sizeof(Display));
    if (!memory) throw std::bad_alloc();
    auto* display = std::launder(static_cast<Display*>(memory));
    start_up_state(*display);
    return display;
  }();
  return *d;
}

void home_cursor(Display& d) {
  d.cursor_row = 1;
  d.cursor_column = 1;
  d.wrap_pending = false;
}

// What every mode switch does: all pages cleared, page 0 active and visible,
// the cursor at the home position.
void switch_mode(Display& d, bool graphics) {
  d.graphics = graphics;
  for (int i = 0; i < page_count; ++i)
    if (d.drawn_pages >> i & 1) d.pages[static_cast<std::size_t>(i)].fill(0);
  d.drawn_pages = 1;  // page 0 is active
  d.active_page = 0;
  d.visible_page = 0;
  home_cursor(d);
  changed_all(d);
}

// The text screen, empty, its cursor at 1,1.
void start_up_state(Display& d) {
  switch_mode(d, false);
  clear_text_screen(d);
  d.text_colour = 7;
  d.graphics_x = 0;
  d.graphics_y = 0;
}

}  // namespace

void ScreenArea::add(const ScreenArea& other) {
  if (whole || other.empty()) return;
  if (other.whole || empty()) {
    *this = other;
    return;
  }
  // The parts of both, leaving out one that lies in a part already there.
  std::array<Part, 2 * most_parts> all{};
  std::size_t count = 0;
  const auto take = [&](const Part& part) {
    for (std::size_t i = 0; i < count; ++i)
      if (all[i].x0 <= part.x0 && all[i].y0 <= part.y0 && all[i].x1 >= part.x1 && all[i].y1 >= part.y1) return;
    all[count++] = part;
  };
  for_each_part(take);
  other.for_each_part(take);
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
  part_count = count <= most_parts ? count : 0;
  std::copy_n(all.begin(), part_count, parts.begin());
}

void screen_detail::drawn(Display& d, int x0, int y0, int x1, int y1) {
  ++d.generation;  // never back to an earlier value: hosts compare it
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, screen_width - 1);
  y1 = std::min(y1, screen_height - 1);
  if (x0 <= x1 && y0 <= y1) d.changed.add({false, x0, y0, x1, y1});
}

void screen_detail::changed_all(Display& d) {
  ++d.generation;
  d.changed = {true};
}

ScreenArea take_changed_area() {
  ScreenArea area = the_display().changed;
  the_display().changed = {};
  return area;
}

Display& display() { return the_display(); }

void reset_display() { start_up_state(the_display()); }

void set_graphics_mode() {
  Display& d = the_display();
  switch_mode(d, true);
  d.text_colour = 15;
  d.graphics_x = screen_width / 2;  // the centre, as after a mode switch
  d.graphics_y = screen_height / 2;
}

void set_pages(double active, double visible) {
  Display& d = graphics_display();
  int a = checked_argument(active, 0, page_count - 1);
  int v = checked_argument(visible, 0, page_count - 1);
  d.active_page = a;
  d.visible_page = v;
  d.drawn_pages = static_cast<std::uint8_t>(d.drawn_pages | 1u << a);
  changed_all(d);
}

void clear_screen() {
  Display& d = the_display();
  if (d.graphics)
    active_page(d).fill(0);
  else
    clear_text_screen(d);
  home_cursor(d);
  changed_all(d);
}

void set_text_colour(double colour) { the_display().text_colour = checked_colour(colour); }

double text_colour() { return the_display().text_colour; }

void locate(double row, double column) {
  Display& d = the_display();
  int r = checked_argument(row, 1, d.graphics ? graphics_rows : text_rows);
  int c = checked_argument(column, 1, grid_columns(d));
  d.cursor_row = r;
  d.cursor_column = c;
  d.wrap_pending = false;
  ++d.generation;  // hosts may show the cursor
}

int cursor_row() { return the_display().cursor_row; }
int cursor_column() { return the_display().cursor_column; }

void copy_page(double source, double destination) {
  Display& d = graphics_display();
  int s = checked_argument(source, 0, page_count - 1);
  int t = checked_argument(destination, 0, page_count - 1);
  if (s != t) {
    d.pages[static_cast<std::size_t>(t)] = d.pages[static_cast<std::size_t>(s)];
    d.drawn_pages = static_cast<std::uint8_t>(d.drawn_pages | 1u << t);
  }
  changed_all(d);
}

extern const std::array<std::uint32_t, 16> palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace svc
