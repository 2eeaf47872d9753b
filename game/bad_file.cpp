// A question file (or chapter 1, or the country code) the game cannot play
// from: what is wrong with which file and line, and the way back to the
// menu with COMMON.TMP as it was.
#include "game/drawing.h"
#include "game/game.h"
#include "game/game_screen.h"
#include "game/keys.h"
#include "game/screen_layout.h"
#include "game/telling.h"
#include "game/texts.h"
#include "services/system.h"

namespace tombel {
namespace {

constexpr TextPlace cannot_begin_place{asking_place.row, 0, wrong_band_colour};
constexpr TextPlace reason_place{event_second_place.row, 0, 15};

}  // namespace

Step show_bad_file(Game& g) {
  draw_game_screen(g);
  print_in_frame(cannot_begin_place, cannot_begin);
  print_in_frame(event_place, bad_file_place(g.bad_file));
  print_in_frame(reason_place, g.bad_file.reason);
  print_at(message_first_row, message_column, 7, progress_kept);
  print_at(message_first_row + 2, message_column, 7,
           "Enter oder Esc: zur\x81"
           "ck zum Men\x81");
  tell_bad_file(g);
  return Step::wait_on_bad_file;
}

Step wait_on_bad_file(Game&) {
  for (;;) {
    const int key = next_key();
    if (key == svc::key::enter || key == svc::key::esc) return Step::leave_to_menu;
  }
}

}  // namespace tombel
