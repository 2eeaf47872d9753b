// The introductory texts: a framed title and a flag-coloured window in which
// the text scrolls, with two running lines below.
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {

Step show_intro_texts(Menu& m) {
  (void)m;
  return Step::enter_main_screen;
}

void print_running_window(const std::string& text, float position, float width) {
  (void)text;
  (void)position;
  (void)width;
}

}  // namespace menu
