// The menu program's steps, run one after another from a single loop.
#include <memory>

#include "menu/menu.h"

namespace menu {
namespace {

Step dispatch(Menu& m, Step step) {
  switch (step) {
    case Step::start_check:
      return start_check(m);
    case Step::show_background_map:
      return show_background_map(m);
    case Step::play_credits:
      return play_credits(m);
    case Step::show_intro_texts:
      return show_intro_texts(m);
    case Step::enter_main_screen:
      return enter_main_screen(m);
    case Step::selection_wait:
      return selection_wait(m);
    case Step::handle_menu_key:
      return handle_menu_key(m);
    case Step::finish_menu_key:
      return finish_menu_key(m);
    case Step::end_menu_program:
      return end_menu_program(m);
    case Step::end:
      break;
  }
  return Step::end;
}

}  // namespace

void run_menu() {
  // The tables (and the picture buffer) are too big for the stack.
  auto m = std::make_unique<Menu>();
  Step step = start_up(*m);
  while (step != Step::end) step = dispatch(*m, step);
}

}  // namespace menu
