// Loading the chapters of the selected country and the help text, once,
// before the first window is shown.
#include <string>

#include "services/system.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

// The viewer's own Enter line: the words and eight blanks, 30 characters.
constexpr const char* enter_line_text = "Dr\x81" "cken Sie hier ENTER        ";

// The next free line number of a table; the tables hold lines 1..3000.
int next_line(int& count) {
  if (count >= max_lines) svc::fail(svc::message::index_out_of_range);
  return ++count;
}

std::string chapter_file_name(const Viewer& v, int chapter) {
  return v.state.install_path + v.state.country_code + std::to_string(chapter) + ".TXT";
}

}  // namespace

void load_chapters(Viewer& v) {
  const float available = v.state.progress[static_cast<std::size_t>(v.country_number)];
  for (int chapter = 1; chapter <= available; ++chapter) {
    svc::open_file(chapter_file_name(v, chapter), svc::FileMode::input, 1);
    // A record is read before the end is tested, so a file yields at least
    // one line and a blank line after the last record reads past the end.
    do {
      const int i = next_line(v.chapter_line_count);
      ChapterLine& line = v.chapter_lines[static_cast<std::size_t>(i)];
      svc::read_item(1, line.colour);
      svc::read_item(1, line.time_position);
      svc::read_item(1, line.label);
      svc::read_item(1, v.texts[0][static_cast<std::size_t>(i)]);
    } while (!svc::at_end(1));
    svc::close_file(1);
  }
  // While only the first chapter is available, the way on to the game is a
  // line of the viewer's own, sharing the last line's label and time.
  if (available == 1) {
    const int last = v.chapter_line_count;
    const int i = next_line(v.chapter_line_count);
    ChapterLine& line = v.chapter_lines[static_cast<std::size_t>(i)];
    line.colour = enter_colour;
    line.time_position = v.chapter_lines[static_cast<std::size_t>(last)].time_position;
    line.label = v.chapter_lines[static_cast<std::size_t>(last)].label;
    v.texts[0][static_cast<std::size_t>(i)] = enter_line_text;
  }
}

void load_help(Viewer& v) {
  svc::open_file(v.state.install_path + "Hilfe.hlf", svc::FileMode::input, 1);
  do {
    const int i = next_line(v.help_line_count);
    svc::read_item(1, v.texts[1][static_cast<std::size_t>(i)]);
  } while (!svc::at_end(1));
  svc::close_file(1);
}

}  // namespace viewer
