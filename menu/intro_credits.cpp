// The credits of the demonstration: areas of the map revealed one after
// another while the folk song plays.
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {

Step play_credits(Menu& m) {
  (void)m;
  return Step::enter_main_screen;
}

void reveal_area(Menu& m, int area, int shift) {
  (void)m;
  (void)area;
  (void)shift;
}

bool credits_pause(Menu& m) {
  (void)m;
  return true;
}

void erase_map_text(Menu& m) { (void)m; }

}  // namespace menu
