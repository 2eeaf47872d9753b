// The browsing loop: the text window, the line marker, the label row and the
// time bar, and the keys that move between the lines and the documents.
#include <array>
#include <string>

#include "services/screen.h"
#include "services/system.h"
#include "viewer/screen_layout.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

// Right ends of the marker's nine pixel rows: a small triangle pointing right.
constexpr std::array<int, 9> marker_row_ends = {1, 2, 3, 4, 5, 4, 3, 2, 1};

// Line i of a table; a number outside the table is an index error.
template <class Table>
auto& line_of(Table& table, int i) {
  if (i < 0 || i > max_lines) svc::fail(svc::message::index_out_of_range);
  return table[static_cast<std::size_t>(i)];
}

int wait_for_key() {
  for (;;) {
    const std::string key = svc::poll_key();
    const int code = key.empty() ? 0 : static_cast<unsigned char>(key.back());
    if (code >= 1) return code;
  }
}

void show_first_window(Viewer& v) {
  for (int i = 1; i <= window_rows; ++i) {
    svc::statement([&] { svc::locate(i, window_column); });
    svc::statement([&] { svc::set_text_colour(line_of(v.chapter_lines, i).colour); });
    svc::statement([&] { svc::print_text(line_of(v.texts[0], i), svc::newline); });
  }
}

// The strip left of the text window where the line marker stands; a switch of
// document wipes it, and the marker is drawn anew at its saved row.
void erase_marker_column() {
  const svc::StepBox& b = marker_strip;
  svc::statement([&] { svc::draw_line(b.x1, b.y1, b.x2, b.y2, 0, svc::Shape::filled_box); });
}

void show_help(Viewer& v) {
  if (v.document == 0) {
    erase_marker_column();
    v.saved_text_view = {v.shown_line_count, v.cursor_line, v.previous_cursor_line,
                         v.cursor_row,       v.window_top,  v.window_bottom};
    v.shown_line_count = v.help_line_count;
    v.cursor_line = 1;
    v.previous_cursor_line = 0;
    v.cursor_row = 1;
    v.previous_cursor_row = 0;
    v.window_top = 1;
    v.window_bottom = window_rows;
    v.redraw_pending = 1;
  }
  v.document = 1;
  show_document_labels(1);
}

void show_text(Viewer& v) {
  if (v.document == 1) {
    erase_marker_column();
    const SavedTextView& saved = v.saved_text_view;
    v.shown_line_count = saved.shown_line_count;
    v.cursor_line = saved.cursor_line;
    v.previous_cursor_line = saved.previous_cursor_line;
    v.cursor_row = saved.cursor_row;
    v.window_top = saved.window_top;
    v.window_bottom = saved.window_bottom;
    v.previous_cursor_row = 0;
    v.redraw_pending = 1;
  }
  v.document = 0;
  show_document_labels(0);
}

// All 17 rows, written over without clearing. One key is read and dropped
// per row, so keys typed during a scroll do not pile up.
void rewrite_window(Viewer& v) {
  v.redraw_pending = 0;
  for (int k = 0; k < window_rows; ++k) {
    const int i = v.window_top + k;
    svc::statement([&] { svc::locate(k + 1, window_column); });
    svc::statement([&] { svc::set_text_colour(v.document == 0 ? line_of(v.chapter_lines, i).colour : 7); });
    svc::statement([&] { svc::print_text(line_of(v.texts[static_cast<std::size_t>(v.document)], i), svc::newline); });
    svc::statement([] { svc::poll_key(); });
  }
}

void show_label_and_time(const Viewer& v) {
  svc::statement([] { svc::locate(label_row, 1); });
  svc::statement([] { svc::set_text_colour(7); });
  svc::statement([&] { svc::print_text(label_row_text(line_of(v.chapter_lines, v.cursor_line).label), svc::no_newline); });
  int t = 0;
  svc::statement([&] { t = line_of(v.chapter_lines, v.cursor_line).time_position; });
  svc::statement([&] { svc::draw_line(0, time_band_top, t, time_band_bottom, 1, svc::Shape::filled_box); });
  svc::statement([&] { svc::draw_line(321, time_band_top, t + 1, time_band_bottom, 0, svc::Shape::filled_box); });
}

void move_marker(const Viewer& v) {
  const int old_top = row_height * (v.previous_cursor_row - 1);
  svc::statement([&] { svc::draw_line(1, old_top, 5, old_top + 9, 0, svc::Shape::filled_box); });
  const int top = row_height * (v.cursor_row - 1);
  for (int j = 1; j <= 9; ++j) {
    const int y = top + j - 1;
    svc::statement([&] {
      svc::draw_line(1, y, marker_row_ends[static_cast<std::size_t>(j - 1)], y,
                     v.marker_colours[static_cast<std::size_t>(j)]);
    });
  }
}

}  // namespace

std::string label_row_text(const std::string& label) {
  if (label.size() > label_row_length) svc::fail(svc::message::illegal_call);
  return label + std::string(label_row_length - label.size(), ' ');
}

void browse(Viewer& v) {
  v.shown_line_count = v.chapter_line_count;
  show_first_window(v);
  tell_browsing(v);
  for (;;) {
    const int key = wait_for_key();
    v.previous_window_top = v.window_top;
    v.previous_cursor_line = v.cursor_line;
    v.previous_cursor_row = v.cursor_row;
    const int previous_document = v.document;

    switch (key) {
      case svc::key::esc:
        v.quit_requested = 1;
        break;
      case svc::key::up:
        --v.cursor_line;
        break;
      case svc::key::down:
        ++v.cursor_line;
        break;
      case svc::key::enter: {
        // The Enter test looks at the chapter line of the same number, in
        // either document.
        bool enter_line = false;
        svc::statement([&] { enter_line = line_of(v.chapter_lines, v.cursor_line).colour == enter_colour; });
        if (enter_line) {
          leave_to_game(v);
          return;
        }
        break;
      }
      case svc::key::f1:
        show_help(v);
        break;
      case svc::key::f2:
        show_text(v);
        break;
      case svc::key::f3:
        print_document(v);
        break;
      default:
        break;
    }

    if (v.cursor_line < 1) v.cursor_line = 1;
    if (v.cursor_line > v.shown_line_count) v.cursor_line = v.shown_line_count;
    if (v.cursor_line < v.window_top) {
      --v.window_top;
      --v.window_bottom;
    }
    if (v.cursor_line > v.window_bottom) {
      ++v.window_top;
      ++v.window_bottom;
    }
    v.cursor_row = v.cursor_line - v.window_top + 1;

    if (v.window_top != v.previous_window_top || v.redraw_pending == 1) rewrite_window(v);
    if (v.cursor_line != v.previous_cursor_line && v.document == 0) show_label_and_time(v);
    if (v.cursor_row != v.previous_cursor_row) move_marker(v);
    if (v.cursor_line != v.previous_cursor_line || v.window_top != v.previous_window_top ||
        v.document != previous_document)
      tell_browsing(v);
    if (v.quit_requested == 1) {
      leave_to_menu(v);
      return;
    }
  }
}

}  // namespace viewer
