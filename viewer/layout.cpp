// The parts of the viewer's screen that never change: key bar, document
// indicator and time ruler.
#include <array>

#include "services/screen.h"
#include "services/system.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

struct KeyBarRow {
  int colour;
  const char* text;
};

// Rows 1..12 from column 32; "   Enter:" and "Ausw\x84hlen" end in column 40.
constexpr std::array<KeyBarRow, 12> key_bar = {{
    {5, "   F1:"},
    {15, "Hilfe"},
    {13, "   F2:"},
    {15, "Text"},
    {5, "   F3:"},
    {15, "Drucken"},
    {13, "   \x18,\x19:"},
    {7, "Scrollen"},
    {5, "   Enter:"},
    {7, "Ausw\x84hlen"},
    {13, "   Esc:"},
    {7, "Beenden"},
}};

void draw_key_bar() {
  for (int row = 1; row <= 12; ++row) {
    const auto& entry = key_bar[static_cast<std::size_t>(row - 1)];
    svc::statement([&] { svc::locate(row, 32); });
    svc::statement([&] { svc::set_text_colour(entry.colour); });
    svc::statement([&] { svc::print_text(entry.text, svc::newline); });
  }
}

void draw_document_indicator() {
  svc::statement([] { svc::draw_line(248, 100, 319, 130, 13, svc::Shape::box); });
  show_document_labels(0);
}

// Ticks every 40 pixels from x = 10 (light grey, long) and from x = 30 (dark
// grey, short) above and below the band y 161..169 of the time bar. Ticks at
// x = 330 lie beyond the edge and are clipped away.
void draw_time_ruler() {
  for (int x = 10; x <= 330; x += 40) {
    svc::statement([&] { svc::draw_line(x, 145, x, 160, 7); });
    svc::statement([&] { svc::draw_line(x, 170, x, 185, 7); });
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
  svc::statement([] { svc::locate(14, 34); });
  svc::statement([&] { svc::set_text_colour(help ? 10 : 2); });
  svc::statement([&] { svc::print_text(help ? "HILFE" : "Hilfe", svc::newline); });
  svc::statement([] { svc::locate(16, 34); });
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
