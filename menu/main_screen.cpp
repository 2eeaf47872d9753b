// The main screen's fixed panel (flags, labels, demo hint) and the fact sheet
// of the selected country.
#include "formats/marked_line.h"
#include "menu/main_screen_layout.h"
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
  svc::draw_line(flag_frame_left, m.flag_frame_top.at(n) - 1, flag_frame_right, m.flag_frame_bottom.at(n) + 1, colour,
                 svc::Shape::box);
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
  for (const FlagDrawing& flag : flag_drawings) {
    for (const ColouredBox& stripe : flag.stripes) draw_box(stripe, svc::Shape::filled_box);
    draw_box(flag.outline, svc::Shape::box);
  }

  m.blink_step = 1;
  m.frame_colour = 0;

  svc::set_text_colour(15);
  for (const FactLabel& label : fact_labels) {
    svc::locate(label.row, fact_label_column);
    svc::print_text(label.text, svc::newline);
  }

  // Without a line end, so that row 25 does not scroll the screen.
  svc::set_text_colour(12);
  svc::locate(demo_hint_row, demo_hint_column);
  svc::print_text(demo_hint, svc::no_newline);
  svc::set_text_colour(15);
}

void show_fact_sheet(Menu& m) {
  for (int country = 1; country <= 3; ++country)
    draw_flag_frame(m, country, country == m.selected_country ? 15 : 0);
  const int country = static_cast<int>(m.selected_country);
  for (int row = fact_sheet_first_row; row <= fact_sheet_last_row; ++row) {
    svc::locate(row, fact_sheet_column);
    formats::print_marked_line(m.fact_sheet_rows.at(country)[row]);
  }
}

}  // namespace menu
