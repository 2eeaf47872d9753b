// The main screen's fixed panel (flags, labels, demo hint) and the fact sheet
// of the selected country.
#include "formats/marked_line.h"
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {

float progress_sum(const Menu& m) {
  const auto& p = m.state.progress;
  return p[1] + p[2] + p[3];
}

void reset_progress(Menu& m) { m.state.progress[1] = m.state.progress[2] = m.state.progress[3] = 1; }

void draw_flag_frame(const Menu& m, int country, double colour) {
  const auto n = static_cast<std::size_t>(country);
  svc::draw_line(18, m.flag_frame_top.at(n) - 1, 102, m.flag_frame_bottom.at(n) + 1, colour, svc::Shape::box);
}

Step enter_main_screen(Menu& m) {
  // The Down key placed here selects country 1 on the loop's first pass.
  m.selected_country = 0;
  m.pending_key = std::string(1, svc::key::down);
  svc::set_pages(0, 0);
  svc::clear_screen();
  if (progress_sum(m) == 6) {
    if (show_end_of_game_screen(m)) return Step::end_menu_program;
  }
  draw_fact_sheet_panel(m);
  return Step::selection_wait;
}

void draw_fact_sheet_panel(Menu& m) {
  struct Box {
    int x1, y1, x2, y2, colour;
  };
  // Per flag: three stripes, then a dark grey outline around the whole flag.
  constexpr Box flags[3][4] = {
      {{20, 18, 100, 33, 1}, {20, 34, 100, 48, 0}, {20, 49, 100, 63, 15}, {20, 18, 100, 63, 8}},
      {{20, 78, 100, 96, 4}, {20, 97, 100, 105, 15}, {20, 106, 100, 123, 4}, {20, 78, 100, 123, 8}},
      {{20, 138, 100, 153, 14}, {20, 154, 100, 168, 2}, {20, 169, 100, 183, 4}, {20, 138, 100, 183, 8}},
  };
  for (const auto& flag : flags) {
    for (int stripe = 0; stripe < 3; ++stripe) {
      const Box& b = flag[stripe];
      svc::draw_line(b.x1, b.y1, b.x2, b.y2, b.colour, svc::Shape::filled_box);
    }
    const Box& b = flag[3];
    svc::draw_line(b.x1, b.y1, b.x2, b.y2, b.colour, svc::Shape::box);
  }

  m.blink_step = 1;
  m.frame_colour = 0;

  struct Label {
    int row;
    const char* text;
  };
  constexpr Label labels[] = {
      {4, "Fl\x84" "che     :"}, {5, "Einwohner  :"}, {6, "Hauptstadt :"}, {8, "Amtssprache:"},
      {9, "W\x84hrung    :"},   {10, "Staatsform :"}, {12, "Oberhaupt  :"},
  };
  svc::set_text_colour(15);
  for (const auto& label : labels) {
    svc::locate(label.row, 15);
    svc::print_text(label.text, svc::newline);
  }

  // Without a line end, so that row 25 does not scroll the screen.
  svc::set_text_colour(12);
  svc::locate(25, 1);
  svc::print_text("'D': Demo", svc::no_newline);
  svc::set_text_colour(15);
}

void show_fact_sheet(Menu& m) {
  for (int country = 1; country <= 3; ++country)
    draw_flag_frame(m, country, country == m.selected_country ? 15 : 0);
  const int country = static_cast<int>(m.selected_country);
  for (int row = 1; row <= 12; ++row) {
    svc::locate(row, 28);
    formats::print_marked_line(m.fact_sheet_rows.at(country)[row]);
  }
}

}  // namespace menu
