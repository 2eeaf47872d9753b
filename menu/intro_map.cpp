// The background map of the demonstration and its painted countries.
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {

Step show_background_map(Menu& m) {
  (void)m;
  return Step::enter_main_screen;
}

void paint_map(Menu& m) { (void)m; }

}  // namespace menu
