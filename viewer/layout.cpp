// The parts of the viewer's screen that never change: key bar, document
// indicator and time ruler.
#include <array>

#include "services/screen.h"
#include "services/system.h"
#include "viewer/screen_layout.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

void draw_key_bar() {
  for (int row = 1; row <= 12; ++row) {
    const auto& entry = key_bar[static_cast<std::size_t>(row - 1)];
    svc::statement([&] { svc::locate(row, key_bar_column); });
    svc::statement([&] { svc::set_text_colour(entry.colour); });
    svc::statement([&] { svc::print_text(entry.text, svc::newline); });
  }
}

void draw_document_indicator() {
  const svc::StepBox& b = document_box;
  svc::statement([&] { svc::draw_line(b.x1, b.y1, b.x2, b.y2, document_box_colour, svc::Shape::box); });
  show_document_labels(0);
}

// Ticks every 40 pixels from x = 10 (light grey, long) and from x = 30 (dark
// grey, short) above and below the band y 161..169 of the time bar. Ticks at
// x = 330 lie beyond the edge and are clipped away.
void draw_time_ruler() {
  for (int x = 10; x <= 330; x += 40) {
    svc::statement([&] { svc::draw_line(x, time_ruler.y1, x, 160, 7); });
    svc::statement([&] { svc::draw_line(x, 170, x, time_ruler.y2, 7); });
  }
  for (int x = 30; x <= 330; x += 40) {
    svc::statement([&] { svc::draw_line(x, 152, x, 160, 8); });
    svc::statement([&] { svc::draw_line(x, 170, x, 178, 8); });
  }
  svc::statement([] { svc::draw_line(0, 160, 320, 160, 7); });
  svc::statement([] { svc::draw_line(0, 170, 320, 170, 7); });
}

}  // namespace

void show_document_labels(int document) {
  // The bright label in capitals names the document on screen.
  const bool help = document == 1;
  svc::statement([] { svc::locate(help_label_row, document_label_column); });
  svc::statement([&] { svc::set_text_colour(help ? 10 : 2); });
  svc::statement([&] { svc::print_text(help ? "HILFE" : "Hilfe", svc::newline); });
  svc::statement([] { svc::locate(text_label_row, document_label_column); });
  svc::statement([&] { svc::set_text_colour(help ? 2 : 10); });
  svc::statement([&] { svc::print_text(help ? "Text" : "TEXT", svc::newline); });
}

void draw_layout(Viewer&) {
  svc::set_graphics_mode();
  svc::clear_screen();
  draw_key_bar();
  draw_document_indicator();
  draw_time_ruler();
}

}  // namespace viewer
