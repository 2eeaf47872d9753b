// The introductory texts of the demonstration: a grey rippled frame, the
// text's first line as a title in a box, a window of fifteen rows in the
// colours of a flag through which the text moves up every three seconds, and
// two running lines below. Each visit shows one text and names the next step.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/reader_text.h"
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {
namespace {

constexpr int frame_rectangles = 38;
constexpr int window_rows = 15;
constexpr int last_text = 4;
constexpr float step_seconds = 3;

// The two running lines below the window: where they stand, in which colour
// and width, and how often they move on by one character.
struct RunningLine {
  int row, column, colour, width;
  float period;
};
constexpr RunningLine marquee_line{22, 13, 12, 14, 0.11f};
constexpr RunningLine press_key_running_line{24, 10, 10, 20, 0.35f};

// Colours of window rows 1..15 for each of the three flags.
constexpr std::array<std::array<int, window_rows>, 3> flag_colour_rows = {{
    {9, 9, 9, 9, 9, 8, 8, 8, 8, 8, 15, 15, 15, 15, 15},
    {4, 4, 4, 4, 4, 4, 15, 15, 15, 4, 4, 4, 4, 4, 4},
    {14, 14, 14, 14, 14, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4},
}};

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

void draw_frame(const Menu& m) {
  int f = 0;
  for (int i = 1; i <= frame_rectangles; ++i) {
    if (++f > 6) f = 1;
    svc::draw_line(i, i, 320 - i, 200 - i, m.fade_colours[static_cast<std::size_t>(f)], svc::Shape::box);
  }
}

void choose_flag_colours(Menu& m) {
  svc::seed_random(-svc::seconds_since_midnight());
  const int r = static_cast<int>(svc::random_unit() * 3 + 1);
  for (int k = 0; k < window_rows; ++k)
    m.random_flag_data[static_cast<std::size_t>(k)] = static_cast<float>(flag_colour_rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(k)]);
}

void read_intro_text(Menu& m) {
  const std::string& name = m.text_file_names[static_cast<std::size_t>(m.intro_text_number)];
  svc::open_file(m.state.install_path + name, svc::FileMode::input, 2);
  choose_flag_colours(m);
  m.intro_line_count = 0;
  do {
    m.intro_line_count += 1;
    if (m.intro_line_count >= static_cast<float>(m.intro_text_lines.size()))
      svc::fail(svc::message::index_out_of_range);
    svc::read_item(2, m.intro_text_lines[static_cast<std::size_t>(m.intro_line_count)]);
  } while (!svc::at_end(2));
  svc::close_file(2);
}

// The title centred in a box; m is a real number, so an odd length puts the
// box half a cell off and locate rounds the column half to even.
void draw_title(const Menu& m) {
  const std::string s = trimmed(m.intro_text_lines[1]);
  const double n = static_cast<double>(s.size());
  const double col = 20 - n / 2;
  double x1, x2;
  if (static_cast<long>(n) % 2 == 0) {
    x1 = 8 * col - 9;
    x2 = 8 * col + 8 * n - 8;
  } else {
    x1 = 8 * col - 13;
    x2 = 8 * col + 8 * n - 12;
  }
  svc::draw_line(x1, 14, x2, 25, 0, svc::Shape::filled_box);
  svc::draw_line(x1, 14, x2, 25, 13, svc::Shape::box);
  svc::locate(3, col);
  svc::set_text_colour(11);
  svc::print_text(s, svc::newline);
}

// Advances a running line by one character, back to the first after the last.
void advance(float& position, std::size_t length) {
  position += 1;
  if (position > static_cast<float>(length)) position = 1;
}

// Moves a running line on by one character once its period has passed since
// its clock was last taken, and takes the clock anew.
void move_running_line(const RunningLine& line, const std::string& text, float& position, float& clock) {
  if (svc::seconds_since(clock) <= line.period) return;
  clock = svc::seconds_since_midnight();
  advance(position, text.size());
  svc::locate(line.row, line.column);
  svc::set_text_colour(line.colour);
  print_running_window(text, position, static_cast<float>(line.width));
}

// An entry of the text table, or nothing for rows that would lie past the
// table's end (a long file's last steps show its final lines and blank rows).
std::string_view window_line(const Menu& m, std::size_t index) {
  if (index >= m.intro_text_lines.size()) return {};
  return m.intro_text_lines[index];
}

void print_window(const Menu& m) {
  const auto p = static_cast<std::size_t>(m.scroll_step);
  svc::locate(6, svc::cursor_column());
  for (std::size_t k = 0; k < window_rows; ++k) {
    svc::locate(svc::cursor_row(), 6);
    svc::set_text_colour(m.random_flag_data[k]);
    svc::print_text(window_line(m, p + k), svc::newline);
  }
}

// The text of the paragraph that ends with line `last` (from line 2: line 1
// is the title), as a reader takes it.
std::string paragraph_ending_at(const Menu& m, int last) {
  int first = last;
  while (first > 2 && !trimmed(m.intro_text_lines[static_cast<std::size_t>(first - 1)]).empty()) --first;
  std::string text;
  for (int i = first; i <= last; ++i) formats::append_line(text, m.intro_text_lines[static_cast<std::size_t>(i)]);
  return text;
}

bool ends_paragraph(const Menu& m, int line) {
  const auto count = static_cast<int>(m.intro_line_count);
  if (line < 2 || line > count || trimmed(m.intro_text_lines[static_cast<std::size_t>(line)]).empty()) return false;
  return line == count || trimmed(m.intro_text_lines[static_cast<std::size_t>(line + 1)]).empty();
}

// Tells the text's title, and the paragraphs that have just come whole
// into the window.
void tell_demonstration(const Menu& m, std::vector<svc::StepText> paragraphs) {
  svc::StepView step{.name = "demonstration",
                     .keys = {{"Space", "Zum Men\x81"}},
                     .regions = {{.name = "screen", .box = svc::whole_screen, .keys = "Space"}},
                     .texts = {{"title", trimmed(m.intro_text_lines[1])}}};
  for (auto& paragraph : paragraphs) step.texts.push_back(std::move(paragraph));
  svc::tell_step(step);
}

// After a step of the window: each paragraph whose last line has come into
// it since the lines told so far (told_through) is told, once; one that
// moves up is not told again.
void tell_new_paragraphs(const Menu& m, int& told_through) {
  const int shown = std::min(static_cast<int>(m.scroll_step) + window_rows - 1, static_cast<int>(m.intro_line_count));
  std::vector<svc::StepText> paragraphs;
  for (int line = told_through + 1; line <= shown; ++line)
    if (ends_paragraph(m, line)) paragraphs.push_back({"paragraph", paragraph_ending_at(m, line)});
  told_through = std::max(told_through, shown);
  if (!paragraphs.empty()) tell_demonstration(m, std::move(paragraphs));
}

}  // namespace

Step show_intro_texts(Menu& m) {
  svc::set_pages(0, 0);
  svc::clear_screen();
  draw_frame(m);

  m.intro_text_number += 1;
  if (m.intro_text_number > last_text) {
    m.intro_text_number = 0;
    m.intro_repeat = 1;
    return Step::show_background_map;
  }
  read_intro_text(m);

  m.leave_requested = 0;
  m.scroll_step = 0;
  // Three seconds back, so that the first step comes at once.
  float t = svc::seconds_since_midnight() - step_seconds;
  draw_title(m);
  tell_demonstration(m, {});
  int told_through = 1;  // the title's line

  float t1 = svc::seconds_since_midnight();
  float t2 = svc::seconds_since_midnight();
  for (;;) {
    move_running_line(marquee_line, m.marquee_text, m.marquee_position, t1);
    move_running_line(press_key_running_line, m.press_key_line, m.press_key_position, t2);
    if (!svc::poll_key().empty()) {
      m.leave_requested = 0;
      return Step::enter_main_screen;
    }
    if (svc::seconds_since(t) > step_seconds) {
      m.scroll_step += 1;
      if (m.scroll_step == m.intro_line_count) return Step::show_intro_texts;
      print_window(m);
      tell_new_paragraphs(m, told_through);
      t = svc::seconds_since_midnight();
    }
  }
}

void print_running_window(const std::string& text, float position, float width) {
  const auto start = static_cast<std::size_t>(std::lround(position)) - 1;
  const auto w = static_cast<std::size_t>(std::lround(width));
  std::string shown = start < text.size() ? text.substr(start, w) : std::string();
  if (shown.size() < w) shown += text.substr(0, w - shown.size());
  svc::print_text(shown, svc::no_newline);
}

}  // namespace menu
