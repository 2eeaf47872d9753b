// What the browsing loop tells the host: the document on screen, the keys
// it takes there, where the text window, its lines, the key bar and the
// time bar stand, and the current line with its label for a reader.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "formats/reader_text.h"
#include "services/system.h"
#include "viewer/screen_layout.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

// The keys of the key bar a tap on its two rows presses (the arrows' rows
// are the text window's business, Enter's the Enter line's).
struct KeyBarKey {
  int first_row;
  const char* key;
};
constexpr KeyBarKey key_bar_keys[] = {{1, "F1"}, {3, "F2"}, {5, "F3"}, {11, "Esc"}};

bool is_enter_line(const Viewer& v, int line) {
  return line >= 1 && line <= max_lines && v.chapter_lines[static_cast<std::size_t>(line)].colour == enter_colour;
}

const std::string& text_of(const Viewer& v, int line) {
  return v.texts[static_cast<std::size_t>(v.document)][static_cast<std::size_t>(line)];
}

// The row of the window (1..17) a line of the document stands in.
int row_of(const Viewer& v, int line) { return line - v.window_top + 1; }

svc::StepBox window_row_box(int row) {
  return svc::text_cells(row, window_column, row, window_column + window_line_length - 1);
}

// The keys from the current line to another one in the window.
std::string keys_to_line(const Viewer& v, int line) {
  std::string keys;
  for (int i = v.cursor_line; i != line; i += line > v.cursor_line ? 1 : -1)
    keys += (keys.empty() ? "" : " ") + std::string(line > v.cursor_line ? "Down" : "Up");
  return keys;
}

std::string current_line_text(const Viewer& v) {
  std::string text = formats::reader_text(text_of(v, v.cursor_line));
  return "Zeile " + std::to_string(v.cursor_line) + " von " + std::to_string(v.shown_line_count) + ": " +
         (text.empty() ? "leer" : text);
}

std::vector<svc::StepKey> browsing_keys(const Viewer& v) {
  std::vector<svc::StepKey> keys = {{"Up", "Zeile"}, {"Down", "Zeile"}};
  // The Enter test looks at the chapter line of the same number in either document.
  if (is_enter_line(v, v.cursor_line)) keys.push_back({"Enter", "Spiel"});
  if (v.document == 0) {
    keys.push_back({"F1", "Hilfe"});
  } else {
    keys.push_back({"F2", "Text"});
  }
  keys.push_back({"F3", "Drucken"});
  keys.push_back({"Esc", "Zur\x81" "ck"});
  return keys;
}

std::vector<svc::StepRegion> browsing_regions(const Viewer& v) {
  std::vector<svc::StepRegion> regions;
  const int last_shown = std::min(v.window_top + window_rows - 1, v.shown_line_count);
  // An Enter line in the window: a tap walks there and presses Enter.
  if (v.document == 0) {
    for (int line = v.window_top; line <= last_shown; ++line) {
      if (!is_enter_line(v, line)) continue;
      const std::string walk = keys_to_line(v, line);
      regions.push_back({.name = "enter_line",
                         .box = window_row_box(row_of(v, line)),
                         .text = formats::reader_text(text_of(v, line)),
                         .keys = walk.empty() ? "Enter" : walk + " Enter"});
    }
  }
  regions.push_back({.name = "current_line",
                     .box = window_row_box(row_of(v, v.cursor_line)),
                     .text = current_line_text(v)});
  // The window with the marker's strip: a tap on a line makes it current.
  regions.push_back({.name = "text_window",
                     .box = {marker_strip.x1, 0, window_row_box(1).x2, row_height * window_rows - 1},
                     .scale = {.axis = 'y',
                               .unit = row_height,
                               .at = row_height * (row_of(v, v.cursor_line) - 1),
                               .less = "Up",
                               .more = "Down"}});
  for (const KeyBarKey& k : key_bar_keys) {
    // The key's row, then what it does.
    const auto& key_row = key_bar[static_cast<std::size_t>(k.first_row - 1)];
    const auto& does_row = key_bar[static_cast<std::size_t>(k.first_row)];
    regions.push_back({.name = std::string("key_") + k.key,
                       .box = svc::text_cells(k.first_row, key_bar_column, k.first_row + 1, key_bar_last_column),
                       .text = formats::reader_text(key_row.text) + " " + formats::reader_text(does_row.text),
                       .keys = k.key});
  }
  if (v.document == 0) {
    const std::string& label = v.chapter_lines[static_cast<std::size_t>(v.cursor_line)].label;
    regions.push_back({.name = "label_row",
                       .box = svc::text_cells(label_row, 1, label_row, label_row_length),
                       .text = formats::reader_text(label)});
    regions.push_back({.name = "time_bar", .box = time_ruler, .text = "Zeitleiste"});
  }
  return regions;
}

}  // namespace

void tell_browsing(const Viewer& v) {
  svc::StepView step{.name = v.document == 0 ? "chapter_text" : "help",
                     .keys = browsing_keys(v),
                     .regions = browsing_regions(v),
                     .texts = {{"document", v.document == 0 ? "Text" : "Hilfe"},
                               {"current_line", current_line_text(v)}}};
  if (v.document == 0)
    step.texts.push_back(
        {"label", formats::reader_text(v.chapter_lines[static_cast<std::size_t>(v.cursor_line)].label)});
  svc::tell_step(step);
}

}  // namespace viewer
