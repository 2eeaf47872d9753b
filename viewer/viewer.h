// The text viewer: its program-wide state and its steps.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "handover/handover.h"

namespace viewer {

inline constexpr int max_lines = 3000;
// The colour number that makes a chapter line an Enter line.
inline constexpr int enter_colour = 13;

struct ChapterLine {
  std::int16_t colour = 0;
  std::int16_t time_position = 0;
  std::string label;
};

struct SavedTextView {
  int shown_line_count = 0, cursor_line = 0, previous_cursor_line = 0, cursor_row = 0, window_top = 0,
      window_bottom = 0;
};

struct Viewer {
  handover::State state;  // printer_port, install_path, country_code, progress
  int country_number = 0;
  std::array<int, 10> marker_colours{};  // indices 1..9

  // Lines 1..3000 of both documents; index 0 stays empty.
  std::array<ChapterLine, max_lines + 1> chapter_lines{};
  // texts[0] the chapter text, texts[1] the help.
  std::array<std::array<std::string, max_lines + 1>, 2> texts{};
  int chapter_line_count = 0;
  int help_line_count = 0;

  // Browsing.
  int document = 0;
  int shown_line_count = 0;
  int cursor_line = 1;
  int window_top = 1;
  int window_bottom = 17;
  int cursor_row = 0;
  int previous_window_top = 0, previous_cursor_line = 0, previous_cursor_row = 0;
  int redraw_pending = 0;
  int quit_requested = 0;
  SavedTextView saved_text_view;

  std::array<std::int16_t, 9826> strip_buffer{};
};

// False when the program ends at that point (no COMMON.TMP).
bool start_up(Viewer& v);
void draw_layout(Viewer& v);
// The document indicator's labels: the bright one names document 0 (text) or 1 (help).
void show_document_labels(int document);
// A label padded with blanks to the 40 characters of the label row; a longer
// label cannot be padded and fails as an illegal function call. The printout
// takes its first 25 characters.
std::string label_row_text(const std::string& label);
void load_chapters(Viewer& v);
void load_help(Viewer& v);
// Returns only when leaving failed in skip-on-error mode; the program then ends.
void browse(Viewer& v);
// What the browsing loop shows the host, at its start and whenever the
// current line, the window or the document changes.
void tell_browsing(const Viewer& v);
void print_document(Viewer& v);
void leave_to_menu(Viewer& v);
void leave_to_game(Viewer& v);

void run_viewer();

}  // namespace viewer
