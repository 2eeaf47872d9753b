// F3: the shown document as plain lines to the printer port, the page filled
// up with blank lines. Enter lines are left out.
#include <string>

#include "services/system.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

constexpr int page_lines = 64;
constexpr const char* divider = "  \xb3  ";

// A label made exactly 25 characters long. It passes through the padding to
// the label row's 40 characters first, so a longer label fails here too.
std::string printout_label(const std::string& label) { return label_row_text(label).substr(0, 25); }

}  // namespace

void print_document(Viewer& v) {
  // From the first printout on, a failing step is left out, for the rest of
  // the run: a printer that is off or missing just prints nothing.
  svc::set_skip_on_error(true);
  // Only to a device: a port that names none (a hand-written tail) must not
  // make the printout a file where the program was started.
  svc::statement([&] { svc::open_device_output(v.state.printer_port, 1); });
  const int n = v.shown_line_count;
  int printed_count = 0;
  for (int i = 1; i <= n; ++i) {
    const ChapterLine& chapter_line = v.chapter_lines[static_cast<std::size_t>(i)];
    if (chapter_line.colour == enter_colour) continue;
    // Counted even when building the line fails.
    ++printed_count;
    svc::statement([&] {
      svc::write_line(1, std::string(9, ' ') + printout_label(chapter_line.label) + divider +
                             v.texts[static_cast<std::size_t>(v.document)][static_cast<std::size_t>(i)]);
    });
  }
  const int fillers = page_lines - printed_count % page_lines - 2;
  for (int f = 0; f < fillers; ++f) svc::statement([] { svc::write_line(1, " "); });
  svc::statement([] { svc::close_file(1); });
}

}  // namespace viewer
