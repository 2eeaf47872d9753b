// The main screen's loop: the shimmering frame around the selected flag, the
// idle time-out, and what a key does to the selection.
#include "menu/main_screen_layout.h"
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {

Step selection_wait(Menu& m) {
  m.viewer_requested = 0;
  m.idle_start = svc::seconds_since_midnight();
  m.blink_start = svc::seconds_since_midnight();
  const std::string no_key(1, '\0');
  // Times are measured with seconds_since, so the shimmer and the time-out go
  // on when the clock passes midnight instead of stopping until the next key.
  for (;;) {
    if (m.pending_key > no_key) return Step::handle_menu_key;

    const std::string k = svc::poll_key();
    m.key_length = static_cast<float>(k.size());
    m.pending_key = k.empty() ? std::string() : k.substr(k.size() - 1);

    if (svc::seconds_since(m.blink_start) > 0.05f) {
      m.blink_start = svc::seconds_since_midnight();
      m.blink_step = m.blink_step + 1;
      if (m.blink_step == 2) {
        m.frame_colour = 8;
      } else if (m.blink_step == 3) {
        m.frame_colour = 7;
      } else if (m.blink_step == 4) {
        m.frame_colour = 15;
        m.blink_step = 1;
      }
      draw_flag_frame(m, static_cast<int>(m.selected_country), m.frame_colour);
    }

    if (svc::seconds_since(m.idle_start) > 30) return Step::show_intro_texts;
  }
}

Step handle_menu_key(Menu& m) {
  const char key = m.pending_key.empty() ? '\0' : m.pending_key.back();
  // Only a plain "d" or "D"; F10, whose scan code is the character "D", is
  // two characters long and just redraws.
  if ((key == 'd' || key == 'D') && m.key_length == 1) return Step::show_intro_texts;

  // The last character decides, so "P", "H", "M" and "K" move like the arrows.
  if (key == svc::key::down || key == svc::key::right) m.selected_country = m.selected_country + 1;
  if (key == svc::key::up || key == svc::key::left) m.selected_country = m.selected_country - 1;
  if (m.selected_country < 1) m.selected_country = 3;
  if (m.selected_country > 3) m.selected_country = 1;
  if (key == svc::key::enter) {
    m.leave_requested = 1;
    m.viewer_requested = 1;
  }

  m.map_origin_x = 105;
  m.map_origin_y = 70;
  m.island_shift = 20;
  const svc::StepBox& map = outline_map_clearing;
  svc::draw_line(map.x1, map.y1, map.x2, map.y2, 0, svc::Shape::filled_box);
  draw_country_outline(m);
  show_fact_sheet(m);
  tell_main_screen(m);
  return Step::finish_menu_key;
}

}  // namespace menu
