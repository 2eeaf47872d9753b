// The background map of the introduction: START.BGR on the visible page, the
// three countries painted in their colours, and the country names on the
// hidden page, from where play_credits reveals them onto the map.
#include "menu/intro_tables.h"
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {

Step show_background_map(Menu& m) {
  tell_introduction(m, nullptr);
  svc::load_image_file(m.state.install_path + "START.BGR", m.image_buffer);
  svc::set_pages(0, 0);
  svc::clear_screen();
  // A cleared page holds no dark grey, so this turns the whole page dark grey;
  // it stays as a margin where the picture is smaller than the screen.
  svc::flood_fill(1, 1, 8);
  svc::put_image(0, 0, m.image_buffer, svc::image_replace);
  paint_map(m);

  svc::set_pages(1, 0);
  svc::clear_screen();
  // Whatever the text colour is: only lit pixels of page 1 matter to the
  // reveal, and the program never leaves the colour at 0.
  print_credits_texts(credits_screens[0]);
  return Step::play_credits;
}

void paint_map(Menu&) {
  for (const auto& seed : map_seeds) svc::flood_fill(seed.x, seed.y, seed.fill, 15);
}

}  // namespace menu
